// console.cpp - the console services: the speaker tone, today's date, the environment, text
// output before graphics, and the trace of a scripted run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "backends/backend.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
namespace {

// Day of the week of a Gregorian date, 0 Sunday (Sakamoto's method).
int DayOfWeek(int year, int month, int day) {
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// Frequencies outside what a speaker can make are brought into range; 0 or less is silence.
void StartTone(int hz) { ActiveBackend().tone(hz <= 0 ? 0 : std::clamp(hz, 20, 20000)); }

// Silence; safe when no tone sounds.
void StopTone() { ActiveBackend().tone(0); }

// The date of the settings (checked by PlatformStart), else the local date.
CalendarDate Today() {
    CalendarDate date{};
    const std::string& given = CurrentSettings().date;
    if (!given.empty()) {
        date.year = std::atoi(given.substr(0, 4).c_str());
        date.month = std::atoi(given.substr(5, 2).c_str());
        date.day = std::atoi(given.substr(8, 2).c_str());
    } else {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        date.year = local.tm_year + 1900;
        date.month = local.tm_mon + 1;
        date.day = local.tm_mday;
    }
    date.dayOfWeek = DayOfWeek(date.year, date.month, date.day);
    return date;
}

// Empty for a variable that is not set.
std::string EnvironmentVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

// Flushed, so the line is there even if the program ends right after. Written with the C
// library's streams, as the C++ ones cost every start of the program their set-up.
void ConsoleWriteLine(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Printable ASCII stays as it is; anything else becomes four characters.
std::string EscapedText(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 32 && c <= 126)
            shown += static_cast<char>(c);
        else
            shown += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    return shown;
}

// Cut between characters of the escaped word, never inside an escape.
std::string ShownWord(const std::string& word) {
    std::string shown;
    for (char c : word) {
        std::string piece = EscapedText(std::string(1, c));
        if (shown.size() + piece.size() > MaxShownWordLength) return shown + "...";
        shown += piece;
    }
    return shown;
}

// Flushed, so whoever reads the trace sees each line as it comes.
void TraceLine(const std::string& line) {
    if (ScriptActive()) ConsoleWriteLine(line);
}
