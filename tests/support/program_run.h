// program_run.h - the whole program run in this process, as from the command line, with its
// exit status and, when wanted, what it wrote to standard output (the trace) and error.
#pragma once

#include <string>
#include <vector>

struct ProgramOutput {
    int status = -1;
    std::string out;  // the trace while a script drives the program
    std::string err;
};

// Runs the program with the arguments (the program name is put in front) and returns its
// exit status; the output goes where this process's output goes.
int RunProgram(const std::vector<std::string>& args);

// RunProgram with standard output and error captured.
ProgramOutput RunProgramCaptured(const std::vector<std::string>& args);

// Runs --headless --script FILE with the script text in a private file, then the options.
ProgramOutput RunScript(const std::string& script, const std::vector<std::string>& options = {});
