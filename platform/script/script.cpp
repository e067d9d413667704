// script.cpp - event scripts: parsing the whole text before anything runs, then playing it
// one event per wait call.
#include "script/script.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "backends/backend.h"
#include "input.h"
#include "keys.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

enum class Argument { Text, Point, KeyName, Milliseconds, File };

struct Command {
    const char* name;
    ScriptOp op;
    Argument argument;
    const char* usage;  // named in "missing argument: "
};

// Lines parsed between two looks at whether a signal asked the program to end.
constexpr int QuitCheckLines = 4096;

const Command commands[] = {
    {"key", ScriptOp::Key, Argument::KeyName, "key NAME"},
    {"type", ScriptOp::Type, Argument::Text, "type TEXT"},
    {"click", ScriptOp::Click, Argument::Point, "click X Y"},
    {"press", ScriptOp::Press, Argument::Point, "press X Y"},
    {"release", ScriptOp::Release, Argument::Point, "release X Y"},
    {"move", ScriptOp::Move, Argument::Point, "move X Y"},
    {"wait", ScriptOp::Wait, Argument::Milliseconds, "wait MS"},
    {"shot", ScriptOp::Shot, Argument::File, "shot FILE"},
    {"csv", ScriptOp::Csv, Argument::File, "csv FILE"},
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct ScriptState {
    ParsedScript parsed;
    size_t next = 0;              // index of the next line to take
    size_t typed = 0;             // characters of the current type line already given
    bool releasePending = false;  // a click pressed at the last wait, released at this one
    bool waiting = false;         // the current wait line has started
    uint64_t waitEnd = 0;         // the clock reading at which it is used up
};

constexpr uint64_t WaitStepMs = 10;  // the most one headless wait call moves the clock on

ScriptState script;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Sets the reason of a refused line; always false, for `return Refuse(...)`.
bool Refuse(std::string& reason, const std::string& text) {
    reason = text;
    return false;
}

// A whole number in [low, high], nothing else in the word.
bool ParseWhole(const std::string& word, long low, long high, long& value) {
    if (word.empty() || word.size() > 9) return false;
    size_t i = (word[0] == '-') ? 1 : 0;
    if (i == word.size()) return false;
    for (size_t k = i; k < word.size(); ++k)
        if (word[k] < '0' || word[k] > '9') return false;
    value = std::stol(word);
    return value >= low && value <= high;
}

// ParseWhole into an int, with the reason naming the value when it fails.
bool ParseNumber(const std::string& what, const std::string& word, int low, int high, int& value,
                 std::string& reason) {
    long parsed = 0;
    if (!ParseWhole(word, low, high, parsed))
        return Refuse(reason, what + " '" + ShownWord(word) + "' is not a whole number from " +
                                  std::to_string(low) + " to " + std::to_string(high));
    value = static_cast<int>(parsed);
    return true;
}

// Splits a line into words at blanks (the C locale's white space).
std::vector<std::string> SplitWords(const std::string& line) {
    static const char* const blanks = " \t\n\v\f\r";
    std::vector<std::string> words;
    for (size_t start = line.find_first_not_of(blanks); start != std::string::npos;) {
        const size_t end = line.find_first_of(blanks, start);
        words.push_back(line.substr(start, end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(blanks, end);
    }
    return words;
}

// True for the lines whose text is kept: type, shot and csv.
bool HasText(ScriptOp op) {
    return op == ScriptOp::Type || op == ScriptOp::Shot || op == ScriptOp::Csv;
}

// Notes where a line's text lies, from the start of the line; ParseScript makes that a
// place in the script's text.
void KeepText(size_t start, size_t length, ScriptLine& out) {
    out.value = static_cast<uint32_t>(start);
    out.textLength = static_cast<uint32_t>(length);
}

// The text of a type, shot or csv line.
std::string LineText(const ScriptLine& line) {
    return script.parsed.text.substr(line.value, line.textLength);
}

// The text of a type line is everything after the command and one blank.
bool ParseText(const std::string& line, ScriptLine& out, std::string& reason) {
    const size_t start = 5;
    if (line.size() <= start) return Refuse(reason, "missing argument: type TEXT");
    for (size_t i = start; i < line.size(); ++i)
        if (line[i] < 32 || line[i] > 126)
            return Refuse(reason, "type TEXT holds a character that is not printable");
    KeepText(start, line.size() - start, out);
    return true;
}

// The x and y of a point line, within the framebuffer.
bool ParsePoint(const std::vector<std::string>& words, int width, int height, ScriptLine& out,
                std::string& reason) {
    int x = 0, y = 0;
    if (!ParseNumber("x", words[1], 0, width - 1, x, reason) ||
        !ParseNumber("y", words[2], 0, height - 1, y, reason))
        return false;
    out.x = static_cast<int16_t>(x);
    out.y = static_cast<int16_t>(y);
    return true;
}

// The arguments of a command other than type: their count, then their values.
bool ParseArguments(const Command& command, const std::vector<std::string>& words, int width,
                    int height, ScriptLine& out, std::string& reason) {
    size_t wanted = command.argument == Argument::Point ? 3 : 2;
    if (words.size() < wanted)
        return Refuse(reason, std::string("missing argument: ") + command.usage);
    if (words.size() > wanted)
        return Refuse(reason, "extra argument '" + ShownWord(words[wanted]) + "'");
    switch (command.argument) {
        case Argument::Point:
            return ParsePoint(words, width, height, out, reason);
        case Argument::KeyName:
            return KeyNameCodes(words[1], out.codes) > 0 ||
                   Refuse(reason, "unknown key name '" + ShownWord(words[1]) + "'");
        case Argument::Milliseconds: {
            int ms = 0;
            if (!ParseNumber("wait", words[1], 0, MaxWaitMs, ms, reason)) return false;
            out.value = static_cast<uint32_t>(ms);
            return true;
        }
        default:
            return true;
    }
}

// Parses one line that is neither blank nor a comment; false with the reason.
bool ParseLine(const std::string& line, int width, int height, ScriptLine& out,
               std::string& reason) {
    std::vector<std::string> words = SplitWords(line);
    for (const Command& command : commands) {
        if (words[0] != command.name) continue;
        out.op = command.op;
        if (command.argument == Argument::Text) return ParseText(line, out, reason);
        if (!ParseArguments(command, words, width, height, out, reason)) return false;
        // The first place of the file word after the command: only blanks come before it.
        if (command.argument == Argument::File)
            KeepText(line.find(words[1], words[0].size()), words[1].size(), out);
        return true;
    }
    return Refuse(reason, "unknown command '" + ShownWord(words[0]) + "'");
}

// Gives the next character of a type line as a key; true when the line is done.
bool TypeNext(const ScriptLine& line) {
    uint8_t code = static_cast<uint8_t>(script.parsed.text[line.value + script.typed]);
    PushKeyCodes(&code, 1);
    return ++script.typed >= line.textLength;
}

// Writes a shot or csv file, or ends the program with status 2 when it cannot.
void WriteFileLine(const ScriptLine& line) {
    const std::string path = LineText(line);
    std::string reason;
    bool ok = line.op == ScriptOp::Shot ? WriteScreenPng(path, reason) : WriteCsvFile(path, reason);
    if (ok) return;
    const std::string message = "script line " + std::to_string(line.lineNumber) +
                                ": cannot write " + EscapedText(path) + ": " + reason + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
    EndProgram(ExitBadInput);
}

// Acts on a line that takes effect at once (a wait of 0 among them); false for an event line.
bool ActAtOnce(const ScriptLine& line) {
    switch (line.op) {
        case ScriptOp::Move:
            SetPointer(line.x, line.y);
            return true;
        case ScriptOp::Wait:
            return line.value == 0;
        case ScriptOp::Shot:
        case ScriptOp::Csv:
            WriteFileLine(line);
            return true;
        default:
            return false;
    }
}

// One wait call's share of a wait line, so that the program makes its passes while the time
// goes by: headless the virtual clock moves on by at most WaitStepMs, in the window the real
// time of the wait call counts. True when the line's time has passed.
bool WaitStep(const ScriptLine& line, const Backend& backend) {
    if (!script.waiting) {
        script.waiting = true;
        script.waitEnd = backend.clockMs() + line.value;
    }
    uint64_t now = backend.clockMs();
    if (CurrentSettings().headless && now < script.waitEnd) {
        backend.sleep(static_cast<int>(std::min(WaitStepMs, script.waitEnd - now)));
        now = backend.clockMs();
    }
    if (now < script.waitEnd) return false;
    script.waiting = false;
    return true;
}

// Plays one event line; true when the line is finished.
bool PlayEvent(const ScriptLine& line) {
    switch (line.op) {
        case ScriptOp::Wait:
            return WaitStep(line, ActiveBackend());
        case ScriptOp::Key:
            PushKeyCodes(line.codes, line.codes[0] == 0 ? 2 : 1);
            return true;
        case ScriptOp::Type:
            return TypeNext(line);
        case ScriptOp::Press:
            SetPointer(line.x, line.y);
            SetButtons(PointerButtons() | 1);
            return true;
        case ScriptOp::Release:
            SetPointer(line.x, line.y);
            SetButtons(PointerButtons() & ~1);
            return true;
        case ScriptOp::Click:
            SetPointer(line.x, line.y);
            SetButtons(PointerButtons() | 1);
            script.releasePending = true;
            return true;
        default:
            return true;
    }
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Parses line by line; blank lines and # comments are skipped, CR line ends and a UTF-8
// byte-order mark at the start (which editors may write) accepted.
// Size, line count and line length are bounded, so a hostile script cannot take much memory;
// the room of the lines is taken once, for as many as the text has, and the text itself
// keeps the texts of the lines.
bool ParseScript(std::string text, int width, int height, ParsedScript& out, std::string& error) {
    out = ParsedScript{};
    if (text.size() > MaxScriptBytes)
        return Refuse(error,
                      "script is larger than " + std::to_string(MaxScriptBytes >> 20) + " MiB");
    const size_t lineCount = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    out.lines.reserve(std::min(lineCount, static_cast<size_t>(MaxScriptLines)));
    const std::string byteOrderMark = "\xEF\xBB\xBF";
    const size_t start = text.compare(0, 3, byteOrderMark) == 0 ? 3 : 0;
    int number = 0;
    std::string reason;
    for (size_t at = start; reason.empty() && at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        // A line too long even without a CR is not copied whole: it is refused anyway.
        std::string line = text.substr(at, std::min(end - at, MaxScriptLineLength + 2));
        const size_t lineStart = at;
        at = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t\v\f\r");  // the blanks SplitWords skips
        ScriptLine parsed;
        parsed.lineNumber = number;
        if (number % QuitCheckLines == 0 && QuitRequested())
            reason = "interrupted";
        else if (number > MaxScriptLines)
            reason = "more than " + std::to_string(MaxScriptLines) + " lines";
        else if (line.size() > MaxScriptLineLength)
            reason = "line longer than " + std::to_string(MaxScriptLineLength) + " characters";
        else if (first != std::string::npos && line[first] != '#' &&
                 ParseLine(line.substr(first), width, height, parsed, reason)) {
            if (HasText(parsed.op)) parsed.value += static_cast<uint32_t>(lineStart + first);
            out.lines.push_back(parsed);
        }
    }
    if (reason.empty()) {
        out.text = std::move(text);
        return true;
    }
    out = ParsedScript{};
    return Refuse(error, "script line " + std::to_string(number) + ": " + reason);
}

// Refuses files over MaxScriptBytes so a hostile file cannot take unbounded memory.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& error) {
    const std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) return Refuse(error, "cannot read script " + ShownWord(path));
    std::string buffer;
    struct stat info {};
    if (fstat(fileno(in.get()), &info) == 0 && S_ISREG(info.st_mode))
        buffer.reserve(std::min(static_cast<size_t>(info.st_size), MaxScriptBytes) + 1);
    char chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0;) {
        if (QuitRequested()) return Refuse(error, "interrupted");
        if (buffer.size() + got > MaxScriptBytes)
            return Refuse(error, "script " + ShownWord(path) + " is larger than " +
                                     std::to_string(MaxScriptBytes >> 20) + " MiB");
        buffer.append(chunk, got);
    }
    if (std::ferror(in.get())) return Refuse(error, "cannot read script " + ShownWord(path));
    text = std::move(buffer);
    return true;
}

// A single printable character is itself; otherwise the key table's names and AltA-AltZ.
int KeyNameCodes(const std::string& name, uint8_t codes[2]) {
    if (name.size() == 1 && name[0] > 32 && name[0] < 127) {
        codes[0] = static_cast<uint8_t>(name[0]);
        return 1;
    }
    if (const TableKey* key = KeyNamed(name)) return TableKeyCodes(*key, false, codes);
    if (name.size() == 4 && name.compare(0, 3, "Alt") == 0 && name[3] >= 'A' && name[3] <= 'Z') {
        codes[0] = 0;
        codes[1] = LetterScanCodes[name[3] - 'A'];
        return 2;
    }
    return 0;
}

// Playing starts at the first line.
void LoadScript(ParsedScript parsed) {
    script = ScriptState{};
    script.parsed = std::move(parsed);
}

// Lines that act at once run until an event line, which gives one event and ends the step.
void ScriptStep() {
    if (script.releasePending) {
        script.releasePending = false;
        SetButtons(PointerButtons() & ~1);
        return;
    }
    while (script.next < script.parsed.lines.size()) {
        const ScriptLine& line = script.parsed.lines[script.next];
        if (ActAtOnce(line)) {
            ++script.next;
            continue;
        }
        if (PlayEvent(line)) {
            ++script.next;
            script.typed = 0;
        }
        return;
    }
    EndProgram(ExitScriptUsedUp);
}

// No script: the headless wait then ends the program at once.
void ResetScript() { script = ScriptState{}; }
