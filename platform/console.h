// console.h - what the program takes from the machine it runs on: key codes, a speaker tone,
// pauses, the clock, today's date, the environment, text before graphics and the mouse driver.
#pragma once

#include <cstdint>
#include <string>

//------------------------------------------------------------------------------------
// Keyboard: 8-bit codes; a special key is 0 followed by its scan code
//------------------------------------------------------------------------------------
enum KeyCode : int {
    KeyBackspace = 8, KeyTab = 9, KeyEnter = 13, KeyEscape = 27, KeySpace = 32,
};
enum ScanCode : int {
    ScanShiftTab = 15,
    ScanF1 = 59, ScanF2, ScanF3, ScanF4, ScanF5, ScanF6, ScanF7, ScanF8, ScanF9, ScanF10,
    ScanHome = 71, ScanUp = 72, ScanPgUp = 73, ScanLeft = 75, ScanRight = 77,
    ScanEnd = 79, ScanDown = 80, ScanPgDn = 81, ScanIns = 82, ScanDel = 83,
};

// Waits until a code is buffered (one PlatformWait per pass) and returns it.
int ReadKeyCode();
// True when a code is waiting; consumes nothing, never waits, never takes a script line.
bool KeyWaiting();
// The next buffered code without taking it, or -1; never waits, never takes a script line.
int PeekKeyCode();

//------------------------------------------------------------------------------------
// Waiting, pauses and the clock
//------------------------------------------------------------------------------------
// The one wait call of every waiting loop: the window backend handles its events, shows the
// screen and sleeps a few milliseconds when nothing came; the headless backend takes the
// next script line.
void PlatformWait();
// Returns after about ms milliseconds (virtual time when headless).
void Pause(int ms);
// Milliseconds since the platform started (virtual when headless).
uint64_t PlatformClockMs();

//------------------------------------------------------------------------------------
// Sound, date, environment, text console
//------------------------------------------------------------------------------------
void StartTone(int hz);
void StopTone();

struct CalendarDate {
    int year;       // full year, e.g. 1992
    int month;      // 1-12
    int day;        // 1-31
    int dayOfWeek;  // 0 Sunday - 6 Saturday
};
CalendarDate Today();

std::string EnvironmentVariable(const std::string& name);  // empty when not set
// One line of text on the console (standard output) while no graphics screen is open.
void ConsoleWriteLine(const std::string& text);

// Text for a message on the terminal: every byte outside printable ASCII shown as \xHH
// (\x1B, \x00), so that nothing read from a script or an option can act on the terminal.
std::string EscapedText(const std::string& text);
// A word that a message repeats: escaped, and cut after MaxShownWordLength characters
// with "..." after it.
constexpr size_t MaxShownWordLength = 40;
std::string ShownWord(const std::string& word);

//------------------------------------------------------------------------------------
// The PC mouse driver: function number in ax
//------------------------------------------------------------------------------------
struct MouseRegisters {
    int ax;  // function: 0 reset, 1 show, 2 hide, 3 position and buttons; reset: non-zero = present
    int bx;  // button bits
    int cx;  // x, framebuffer pixels
    int dx;  // y, framebuffer pixels
};
void MouseDriver(MouseRegisters& regs);
int MouseShowCount();  // the driver's show/hide count: the pointer is visible while it is > 0

//------------------------------------------------------------------------------------
// Trace and program end
//------------------------------------------------------------------------------------
// True while an event script drives the program.
bool ScriptActive();
// One trace line on standard output, only while a script drives the program.
void TraceLine(const std::string& line);

// Thrown by EndProgram and caught by the entry point: the status is the exit status.
struct ProgramEnd {
    int status;
};
// Ends the program: graphics, window and audio are closed by the entry point's handler.
[[noreturn]] void EndProgram(int status);
