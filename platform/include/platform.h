// platform.h - the platform layer as the toolkit sees it: starting and stopping with one of
// the backends (the SDL2 window, or the headless framebuffer driven by an event script) and
// running the program until its end (session.cpp); what the program gives it (its title, its
// answer to the save keys, its CSV) and the writer of its saves, the wait, pauses, the clock
// and the program's end (platform.cpp); keys and the mouse driver
// (input.cpp); the speaker, date, environment, console line and trace (console.cpp); the
// libraries loaded at run time (library.cpp); screenshots (png.cpp); the 16-colour raster
// surface (surface.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum ExitStatus : int {
    ExitNormal = 0,        // quit, or the window closed
    ExitFatal = 1,         // fatal error
    ExitBadInput = 2,      // bad command line or script
    ExitScriptUsedUp = 3,  // the script was used up and the program waited again
};

//------------------------------------------------------------------------------------
// Start, run and stop (session.cpp)
//------------------------------------------------------------------------------------
struct PlatformSettings {
    std::string adapter = "vga";  // vga, ega, ega64, mcga, cga, none
    bool mouse = true;            // false: the driver reset finds no mouse
    std::string date;             // YYYY-MM-DD seen as today; empty = the real date
    int scale = 0;                // window scale 1-8; 0 = the largest that fits
    bool fullscreen = false;
    bool headless = false;
    std::string scriptPath;  // event script; empty = none
    std::string
        scriptText;  // event script given directly (tests, fuzzing); used when scriptPath is empty
    std::string
        saveDir;  // where SaveNumberedFiles saves outside the page; empty = the current folder
};

constexpr int MaxWindowScale = 8;  // the largest whole factor the window enlarges by

// Why a date given as today (YYYY-MM-DD, a real day of the years 1000 to 9999) cannot be
// used, or "" when it can.
std::string DateProblem(const std::string& date);
// Why a window scale as typed (a whole number from 1 to MaxWindowScale) cannot be used, or "".
std::string ScaleProblem(const std::string& text);

// Checks the settings, parses the script and prepares the backend. On failure returns false
// with a one-line reason ("script line 3: unknown command 'kez'") and nothing has run; a
// quit requested while a long script is read or parsed stops it early.
bool PlatformStart(const PlatformSettings& settings, std::string& error);
// Closes the window, the audio and the graphics; safe to call more than once. The signal
// handlers stay until the program ends.
void PlatformStop();
// Back to the state at program start, for tests; the signal handlers of before come back.
void ResetPlatform();
// Makes SIGINT, SIGTERM and SIGHUP request the quit that the next wait carries out (status 0),
// and has SIGPIPE and SIGXFSZ ignored; the first thing the program does, so that they end it
// cleanly from the first moment. PlatformStart calls it too.
void CatchSignals();
// True once a signal or the window asked the program to end.
bool QuitRequested();

// Runs body until it returns or the program ends; the status of the way it ended (body's
// own result when it returns). An end closes graphics still open; PlatformStop closes the
// window and audio. Every caller that runs program code (the entry point, tests, fuzzers,
// benchmarks) runs it through here.
int RunUntilProgramEnd(const std::function<int()>& body);

//------------------------------------------------------------------------------------
// What the program gives the platform: its title, its answer to the save keys, its data as
// CSV; and the writer of its saves (platform.cpp)
//------------------------------------------------------------------------------------
// What the title of the window or the page may tell beyond the program's own screen.
struct TitleState {
    bool held = false;   // an animation is held (ShowAnimationPaused)
    std::string notice;  // a passing notice (ShowTitleNotice), empty when there is none
};
// The program's title for each state; asked whenever the state changes. Until it is given
// the title is empty.
void SetTitleText(std::function<std::string(const TitleState&)> text);
// The title says whether an animation is held (by the user) or not.
void ShowAnimationPaused(bool held);
constexpr int TitleNoticeMs = 3000;  // how long the title keeps a notice
// Gives the title a notice (what a save key did) for TitleNoticeMs.
void ShowTitleNotice(const std::string& notice);

// The save keys of the window and the page: Ctrl with S or E, and no other modifier.
enum SaveKey : int { SaveKeyPicture, SaveKeyData };
// What the program does on a save key, which the window and the page report here instead of
// as key codes: the toolkit never reads it as a key. A held key is reported once.
void SetSaveKeyHandler(std::function<void(SaveKey)> handler);

// A file of a save: its extension (".png") and its bytes.
struct SavedFile {
    std::string extension;
    std::string bytes;
};
constexpr int MaxSaveNumber = 9999;
// Saves the files as one, each named prefix, a number NNN (001 up) and its extension. The
// window and the headless program write them into the settings' save folder at the first
// number that no prefix NNN.* there takes, never replacing a file and leaving none
// half-written; the page offers them as the browser's downloads, numbered per page. The
// first file's name, with the save folder in front unless it is the current one
// ("lesson/pic-003.png"), or false with the reason.
bool SaveNumberedFiles(const std::string& prefix, const std::vector<SavedFile>& files,
                       std::string& name, std::string& reason);

// Why a save folder cannot take the saves ("no such folder", "not a folder", "cannot be
// written (...)"), or "" when it can; "" for none given, the current folder.
std::string SaveFolderProblem(const std::string& folder);

// What a script's `csv FILE` line writes: the program's data as CSV.
void SetCsvText(std::function<std::string()> csv);

//------------------------------------------------------------------------------------
// The wait, pauses, the clock and the program's end (platform.cpp)
//------------------------------------------------------------------------------------
// The one wait call of every waiting loop: the window and the page handle their events, show
// the screen and, when nothing came, sleep until input comes (the window a few milliseconds
// at most); the headless backend takes the next script line.
void PlatformWait();
// An area of the screen that blinks (a text cursor's cell): from startMs of PlatformClockMs
// on it shows looks[0] for stepMs, then looks[1] for stepMs, and so on; each look is the
// area's colour numbers row by row.
struct ScreenBlink {
    int x = 0;
    int y = 0;
    int width = 0;  // 0 when the two looks do not differ
    int height = 0;
    uint64_t startMs = 0;
    uint64_t stepMs = 1;
    std::vector<uint8_t> looks[2];
};
// PlatformWait for a loop that draws the blink's look of the moment and waits for its next
// step at deadlineMs of PlatformClockMs: the window sleeps no longer than that, the page
// shows the steps by itself meanwhile and sleeps until input. Headless, the same as
// PlatformWait.
void PlatformWaitBlinking(const ScreenBlink& blink, uint64_t deadlineMs);
// Returns after about ms milliseconds (virtual time when headless).
void Pause(int ms);
// The pace of an animation, whose pictures are samples of the clock: returns at deadlineMs
// of PlatformClockMs (at once when it has passed, so that an overrun is made up by the
// pauses after it). On the way the window shows the screen when a picture is due and
// showing it still leaves time for the last picture, due at finalMs.
void PauseUntil(uint64_t deadlineMs, uint64_t finalMs);
// Returns once the screen shows what was drawn: at deadlineMs, or as soon after as showing
// it allows (headless, the clock moves on to deadlineMs).
void ShowBy(uint64_t deadlineMs);
// Milliseconds since the platform started (virtual when headless).
uint64_t PlatformClockMs();
// Whether anything can see the screen between two waits: the window and the page show every
// picture; headless, nothing does but a test's hook on the pauses. Drawing that the next
// wait's picture wholly covers may be left out where nothing sees it.
bool ScreenSeenBetweenWaits();

// Ends the program with the status from wherever it runs: RunUntilProgramEnd returns it.
[[noreturn]] void EndProgram(int status);
// True while an event script drives the program.
bool ScriptActive();

//------------------------------------------------------------------------------------
// Keyboard and mouse driver (input.cpp): 8-bit codes; a special key is 0 then a scan code
//------------------------------------------------------------------------------------
enum KeyCode : int {
    KeyBackspace = 8,
    KeyTab = 9,
    KeyEnter = 13,
    KeyEscape = 27,
    KeySpace = 32,
};
enum ScanCode : int {
    ScanShiftTab = 15,
    ScanF1 = 59,
    ScanF2,
    ScanF3,
    ScanF4,
    ScanF5,
    ScanF6,
    ScanF7,
    ScanF8,
    ScanF9,
    ScanF10,
    ScanHome = 71,
    ScanUp = 72,
    ScanPgUp = 73,
    ScanLeft = 75,
    ScanRight = 77,
    ScanEnd = 79,
    ScanDown = 80,
    ScanPgDn = 81,
    ScanIns = 82,
    ScanDel = 83,
};

// Waits until a code is buffered (one PlatformWait per pass) and returns it.
int ReadKeyCode();
// True when a code is waiting; consumes nothing, never waits, never takes a script line.
bool KeyWaiting();
// The next buffered code without taking it, or -1; never waits, never takes a script line.
int PeekKeyCode();
// Takes the first buffered key with this one-code value out of the buffer, wherever it
// stands; the keys before and after it stay in order. False when none is buffered. Like
// KeyWaiting it never waits and takes no script line.
bool TakeBufferedKey(int code);
// Whether TakeBufferedKey would find one; takes nothing.
bool KeyBuffered(int code);

// The PC mouse driver: function number in ax.
struct MouseRegisters {
    int ax;  // function: 0 reset, 1 show, 2 hide, 3 position and buttons; reset: non-zero = present
    int bx;  // button bits
    int cx;  // x, framebuffer pixels
    int dx;  // y, framebuffer pixels
};
void MouseDriver(MouseRegisters& regs);
int MouseShowCount();  // the driver's show/hide count: the pointer is visible while it is > 0

//------------------------------------------------------------------------------------
// Sound, date, environment, text console and trace (console.cpp)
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

// One trace line on standard output, only while a script drives the program.
void TraceLine(const std::string& line);

//------------------------------------------------------------------------------------
// Libraries loaded at run time (library.cpp)
//------------------------------------------------------------------------------------
// Loads the library once, for the life of the process, and lets bindAll fill the caller's
// record of its functions (with BindLibraryFunction); false with the reason when the library
// or one of its functions cannot be had. loaded turns true on success, and a library once
// loaded is not looked at again.
bool LoadLibrary(const char* library, bool& loaded,
                 bool (*bindAll)(void* handle, std::string& reason), std::string& reason);
// The address of a function of a loaded library; null, naming it in the reason unless one
// is already set, when the library lacks it.
void* LibraryFunction(void* handle, const char* library, const char* name, std::string& reason);
// Points slot, a function pointer of the function's own type, at the library's function.
template <typename Function>
bool BindLibraryFunction(void* handle, const char* library, Function& slot, const char* name,
                         std::string& reason) {
    slot = reinterpret_cast<Function>(LibraryFunction(handle, library, name, reason));
    return slot != nullptr;
}

//------------------------------------------------------------------------------------
// Screenshots (png.cpp)
//------------------------------------------------------------------------------------
// The framebuffer as the bytes of a 4-bit indexed PNG; false when it cannot be encoded.
bool ScreenPngBytes(std::string& bytes);
// Writes the framebuffer as a 4-bit indexed PNG, whole or not at all; false on failure,
// with the reason.
bool WriteScreenPng(const std::string& path, std::string& reason);
bool WriteScreenPng(const std::string& path);
// The framebuffer's top-left width x height pixels, for pictures smaller than the screen
// (the program's icon); colour 0 may be made transparent.
struct PngRegion {
    int width;
    int height;
    bool colourZeroTransparent;
};
// Writes the region as a 4-bit indexed PNG; false on failure or for a region larger than
// the framebuffer.
bool WriteRegionPng(const std::string& path, const PngRegion& region);
//------------------------------------------------------------------------------------
// The raster surface (surface.cpp): adapters and errors
//------------------------------------------------------------------------------------
enum AdapterClass : int16_t {
    AdapterDetect = 0,  // ask DetectAdapter
    AdapterCGA = 1,     // 640x200, 2 colours (mode 4)
    AdapterMCGA = 2,    // 640x480, 2 colours
    AdapterEGA = 3,     // 640x350, 16 colours
    AdapterEGA64 = 4,   // 640x350, 16 colours, 64 KB
    AdapterVGA = 9,     // 640x480, 16 colours
};

enum GraphicsErrorCode : int16_t {
    GraphicsOk = 0,
    GraphicsNotDetected = -2,   // no adapter found
    GraphicsNoDisplay = -3,     // the backend had no display for the mode; the text is its reason
    GraphicsInvalidMode = -10,  // mode not offered by the adapter class
    GraphicsBadArea = -11,      // drawing area off the screen or inverted
};

struct PixelPoint {
    int x;  // pixels
    int y;  // pixels
};

// Class and best mode of the emulated adapter; no adapter sets error -2 (and class -2).
// Modes: CGA 4 (640x200); MCGA 4 (640x200), 5 (640x480); EGA and EGA64 0 (640x200),
// 1 (640x350); VGA 0 (640x200), 1 (640x350), 2 (640x480). The best is the last.
void DetectAdapter(int16_t& adapterClass, int16_t& mode);
// Enters graphics mode for the class and mode (class 0 detects first) with a cleared screen
// and the default drawing state. The surface needs no driver files: the directory is
// accepted and not used.
void OpenGraphics(int16_t& adapterClass, int16_t& mode, const std::string& driverDirectory);
// The last error code, 0 for success; reading it resets it to 0.
int16_t LastGraphicsError();
// The text shown after "Graphics Error: " for a code.
std::string GraphicsErrorText(int16_t code);
// Back to the text mode in use before OpenGraphics.
void RestoreTextMode();
// True between OpenGraphics and RestoreTextMode.
bool GraphicsOpen();

//------------------------------------------------------------------------------------
// Drawing state
//------------------------------------------------------------------------------------
// Whole screen as clipped drawing area, pen (0,0), colour 15, solid fill 15, font 0
// horizontal size 1, anchor left/top.
void ResetDrawingState();
// Fills the drawing area with colour 0 and puts the pen at (0,0).
void ClearDrawingArea();
// Screen pixels, corners inclusive; an off-screen or inverted rectangle is refused with
// error -11 and the previous area stays.
void SetDrawingArea(int x1, int y1, int x2, int y2, bool clip);
int MaxPixelX();  // width - 1 of the mode
int MaxPixelY();  // height - 1 of the mode
void PixelAspect(int& xAspect, int& yAspect);

void SetDrawColour(int colour);  // colour numbers are taken modulo 16
int GetDrawColour();
void SetFill(int pattern, int colour);  // only pattern 1, solid; every pattern fills solid

//------------------------------------------------------------------------------------
// Lines, boxes, polygons, ellipses
//------------------------------------------------------------------------------------
void MovePen(int x, int y);
void DrawTo(int x, int y);                      // draws from the pen and moves it
void DrawLine(int x1, int y1, int x2, int y2);  // both end pixels; pen unchanged
// The two diagonals through (x, y), arm pixels each way from it: the pixels of the two
// lines DrawLine draws between the corners (x -+ arm, y -+ arm), clipped alike.
void DrawDiagonalCross(int x, int y, int arm);
void DrawRectangle(int x1, int y1, int x2, int y2);
void FillBox(int x1, int y1, int x2, int y2);  // fill setting, no outline
// A 3-D bar: filled front face outlined in the drawing colour, plus outlined side and
// (when top is true) top faces of the given depth.
void FillBoxWithDepth(int x1, int y1, int x2, int y2, int depth, bool top);
void DrawPolygon(int n, const PixelPoint* points);
void FillPolygon(int n, const PixelPoint* points);  // fill, then outline in the drawing colour
void DrawFilledEllipse(int x, int y, int xRadius, int yRadius);

//------------------------------------------------------------------------------------
// Text: font 0 is the 8x8 bitmap font for codes 32-126
//------------------------------------------------------------------------------------
constexpr int GlyphPixels = 8;  // a character's cell at size 1, across and down
enum TextDirection : int { TextHorizontal = 0, TextVertical = 1 };  // vertical reads upwards
enum TextAnchor : int {
    AnchorLeft = 0,
    AnchorBottom = 0,
    AnchorCentre = 1,
    AnchorRight = 2,
    AnchorTop = 2
};

// Size n draws each font pixel as an n x n block; sizes are kept within 1-10.
void SetTextFont(int font, int direction, int size);
// The anchor point is a pixel boundary: left/top start the text's box at it, right/bottom end
// the box just before it, centre starts it half the box (integer division) before it. For
// vertical text the anchors apply to the turned box, horizontal along x, vertical along y.
void SetTextAnchor(int horizontal, int vertical);
// Drawing colour, no background; codes outside 32-126 draw as a small box.
void DrawTextAt(int x, int y, const std::string& text);

//------------------------------------------------------------------------------------
// The framebuffer, for the backends and for tests
//------------------------------------------------------------------------------------
int SurfaceWidth();
int SurfaceHeight();
const uint8_t* SurfacePixels();   // SurfaceWidth() * SurfaceHeight() colour numbers
int SurfacePixel(int x, int y);   // screen pixel, -1 outside the framebuffer
uint32_t SurfaceRGB(int colour);  // 0xRRGGBB as the adapter shows the colour
uint64_t SurfaceVersion();        // grows whenever a pixel may have changed
// Why an adapter name is not one the surface emulates, or "" when it is.
std::string AdapterProblem(const std::string& name);
// Which adapter DetectAdapter finds: "vga", "ega", "ega64", "mcga", "cga" or "none".
bool SetEmulatedAdapter(const std::string& name);
// The framebuffer of the named adapter's best mode (640 x 480 for "none", which opens none);
// false for a name the surface does not emulate.
bool EmulatedFrameSize(const std::string& name, int& width, int& height);
// Back to the state at program start (no graphics, vga emulated).
void ResetSurface();
