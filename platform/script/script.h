// script.h - internal to the platform: event scripts, parsed whole before anything runs and
// then played one event per wait call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

//------------------------------------------------------------------------------------
// Parsed script lines
//------------------------------------------------------------------------------------
enum class ScriptOp : uint8_t { Key, Type, Click, Press, Release, Move, Wait, Shot, Csv };

constexpr size_t MaxScriptBytes = 32u << 20;  // a script file larger than this is refused
constexpr size_t MaxScriptLineLength = 1024;  // characters of one line
constexpr int MaxScriptLines = 1000000;       // lines of one script, blank ones included
constexpr int MaxWaitMs = 3600000;            // one wait line at most an hour

// One parsed line in 16 bytes, so that a script of a million lines takes 16 MB beside its
// text, which holds the texts of type, shot and csv lines.
struct ScriptLine {
    uint32_t lineNumber : 21 = 0;  // 1-based line of the script text
    uint32_t textLength : 11 = 0;  // type: the characters; shot, csv: the file
    uint32_t value = 0;            // wait: the milliseconds; type, shot, csv: where the text is
    int16_t x = 0;                 // pointer pixel for click, press, release, move
    int16_t y = 0;
    ScriptOp op = ScriptOp::Key;
    uint8_t codes[2] = {0, 0};  // key: one code, or 0 and a scan code
};
static_assert(sizeof(ScriptLine) <= 16);
static_assert(MaxScriptLines < (1 << 21) && MaxScriptLineLength < (1 << 11));

struct ParsedScript {
    std::vector<ScriptLine> lines;
    std::string text;  // the script's text
};

// Parses a whole script for a framebuffer of width x height; on failure returns false with
// "script line N: " and the reason.
bool ParseScript(std::string text, int width, int height, ParsedScript& script, std::string& error);
// Reads a script file whole; false with a reason when it cannot be read or is too large.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error);
// The codes of a key name ("a", "Enter", "F3", "AltX"); 0 codes for an unknown name.
int KeyNameCodes(const std::string& name, uint8_t codes[2]);

//------------------------------------------------------------------------------------
// Playing a script
//------------------------------------------------------------------------------------
// Makes the parsed lines the script that drives the program.
void LoadScript(ParsedScript parsed);
// One wait call's share of the script: the lines that act at once, then one event step;
// a script used up ends the program with status 3.
void ScriptStep();
// Forgets the script.
void ResetScript();
