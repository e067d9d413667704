// script.h - internal to the platform: event scripts, parsed whole before anything runs and
// then played one event per wait call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

//------------------------------------------------------------------------------------
// Parsed script lines
//------------------------------------------------------------------------------------
enum class ScriptOp { Key, Type, Click, Press, Release, Move, Wait, Shot, Csv };

struct ScriptLine {
    ScriptOp op = ScriptOp::Key;
    int lineNumber = 0;  // 1-based line of the script text
    int x = 0;           // pointer pixel for click, press, release, move
    int y = 0;
    int ms = 0;                 // wait
    std::string text;           // type: the characters; shot, csv: the file
    uint8_t codes[2] = {0, 0};  // key: one code, or 0 and a scan code
    int codeCount = 0;
};

constexpr size_t MaxScriptBytes = 32u << 20;  // a script file larger than this is refused
constexpr size_t MaxScriptLineLength = 1024;  // characters of one line
constexpr int MaxScriptLines = 1000000;       // lines of one script, blank ones included
constexpr int MaxWaitMs = 3600000;            // one wait line at most an hour

// Parses a whole script for a framebuffer of width x height; on failure returns false with
// "script line N: " and the reason.
bool ParseScript(const std::string& text, int width, int height, std::vector<ScriptLine>& lines,
                 std::string& error);
// Reads a script file whole; false with a reason when it cannot be read or is too large.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);
// The codes of a key name ("a", "Enter", "F3", "AltX"); 0 codes for an unknown name.
int KeyNameCodes(const std::string& name, uint8_t codes[2]);

//------------------------------------------------------------------------------------
// Playing a script
//------------------------------------------------------------------------------------
// Makes the parsed lines the script that drives the program.
void LoadScript(std::vector<ScriptLine> lines);
// One wait call's share of the script: the lines that act at once, then one event step;
// a script used up ends the program with status 3.
void ScriptStep();
// Forgets the script.
void ResetScript();
