// program_run.cpp - the program in process, with its output streams caught in private files.
#include "support/program_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "shell.h"
#include "support/temp_dir.h"

namespace {

// Sends a descriptor (1 or 2) into a private file until Release, which reads the file back.
class Capture {
public:
    // Flushing first sends text still buffered to the old target instead of the file. The dup
    // keeps that target open so that Release can put it back.
    Capture(int fd, const std::string& name) : fd_(fd), path_(PrivateTempPath(name)) {
        Flush();
        saved_ = dup(fd_);
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // From here fd_ itself refers to the file, so the extra descriptor can be closed.
        dup2(file, fd_);
        close(file);
    }
    // Call it once per Capture: the descriptor is restored here, not in a destructor. The flush
    // must come before dup2, or the last buffered output would miss the file.
    std::string Release() {
        Flush();
        dup2(saved_, fd_);
        close(saved_);
        std::ifstream in(path_, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path_.c_str());
        return text;
    }

private:
    static void Flush() {
        std::cout.flush();
        std::cerr.flush();
        // A null argument flushes every open C output stream.
        std::fflush(nullptr);
    }
    int fd_;
    std::string path_;
    int saved_ = -1;
};

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"pallorin"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into words, which must not grow or change after this.
    for (std::string& w : words) argv.push_back(w.data());
    // Ends argv with a null as main receives it; the count passed on leaves it out.
    argv.push_back(nullptr);
    return RunPallorin(static_cast<int>(words.size()), argv.data());
}

ProgramOutput RunProgramCaptured(const std::vector<std::string>& args) {
    Capture out(1, "stdout.txt");
    Capture err(2, "stderr.txt");
    ProgramOutput result;
    result.status = RunProgram(args);
    result.err = err.Release();
    result.out = out.Release();
    return result;
}

ProgramOutput RunScript(const std::string& script, const std::vector<std::string>& options) {
    std::vector<std::string> args = {"--headless", "--script",
                                     WritePrivateFile("session.script", script)};
    args.insert(args.end(), options.begin(), options.end());
    return RunProgramCaptured(args);
}
