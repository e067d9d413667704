// backend_sdl.cpp - the window backend: the framebuffer in an SDL2 window, its events
// translated for the pacer (backends/pacer.cpp), which paces the waits and pictures, and the
// speaker as a square wave on the audio device.
//
// The picture is the framebuffer enlarged by the largest whole factor that fits the
// window, centred on black; a window smaller than the framebuffer shows it reduced with its
// aspect kept. Whole factors keep every framebuffer pixel the same size on the screen.
// SDL itself is loaded when the first window or tone needs it (backends/sdl_api.h).
#include <dlfcn.h>
#include <link.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "backends/backend_sdl.h"

#include "backends/backend.h"
#include "backends/display_problem.h"
#include "backends/pacer.h"
#include "backends/sdl_api.h"
#include "backends/window_geometry.h"
#include "files/save.h"
#include "keys.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr double PresentBaseMs = 0.2;  // what a picture costs besides its pixels
constexpr int PollGapMs = 4;           // readings outside a wait pump events at most this often
// The longest sleep of an input wait: SDL's wait does not end on a signal, which the program
// then sees at the next wake-up.
constexpr int LongestSleepMs = 30;
constexpr int AudioRate = 44100;
constexpr int16_t ToneAmplitude = 4000;

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct WindowState {
    PlatformSettings settings;
    SDL_Window* window = nullptr;
    int surfaceW = 0;  // the window surface's size at the last picture, in pixels
    int surfaceH = 0;
    Letterbox box{};                // the picture's place in it
    std::vector<int> columnSource;  // the framebuffer column of each column of the box
    double msPerPixel = 0;          // what a picture costs per window pixel, 0 before it is known
    int picturesShown = 0;          // since the window opened
    int frameWidth = 0;
    int frameHeight = 0;
    bool videoReady = false;
    bool fullscreen = false;
    bool pointerVisible = false;
    std::vector<uint8_t> shown;  // the colour numbers the window shows, to draw only changes
    bool shownValid = false;
    std::vector<uint8_t> black;  // shown while the framebuffer is not yet of the window's size
    SDL_AudioDeviceID audio = 0;
    bool audioFailed = false;
    bool connectionLost = false;  // the X connection broke: SDL's video must not be called again
    bool lossSurvivable = false;  // Xlib was told not to end the process when it breaks
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
};

WindowState win;
std::atomic<int> toneHz{0};  // read by the audio thread
double tonePhase = 0.0;      // audio thread only

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Monotonic milliseconds since the backend started.
uint64_t NowMs() {
    auto elapsed = std::chrono::steady_clock::now() - win.startTime;
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Monotonic time since the backend started, in fractions of a millisecond.
double NowExactMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     win.startTime)
        .count();
}

// The colour numbers to show: the framebuffer, or black while it is not of the window's size
// (between modes).
const uint8_t* FrameToShow() {
    bool sameSize =
        SurfacePixels() && SurfaceWidth() == win.frameWidth && SurfaceHeight() == win.frameHeight;
    return sameSize ? SurfacePixels() : win.black.data();
}

// Gives a new window surface all its memory pages in one call: the next picture writes every
// pixel, and taking the pages one fault at a time costs half as much again (15 ms more at
// scale 4 before the title shows). Where the kernel cannot, the pages still come by faults.
void ReservePixels(const SDL_Surface* target) {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(target->pixels) & ~(page - 1);
    const uintptr_t end = reinterpret_cast<uintptr_t>(target->pixels) +
                          static_cast<uintptr_t>(target->pitch) * target->h;
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

// The window surface; a new size means a new letterbox and every window pixel drawn again.
SDL_Surface* WindowSurface() {
    SDL_Surface* target = Sdl.GetWindowSurface(win.window);
    if (!target || (target->w == win.surfaceW && target->h == win.surfaceH)) return target;
    RepaintDisplay();
    ReservePixels(target);
    win.surfaceW = target->w;
    win.surfaceH = target->h;
    win.box = FitLetterbox(target->w, target->h, win.frameWidth, win.frameHeight);
    win.columnSource.resize(static_cast<size_t>(win.box.w));
    for (int x = 0; x < win.box.w; ++x)
        win.columnSource[x] = static_cast<int>(static_cast<long>(x) * win.frameWidth / win.box.w);
    return target;
}

// True when the next picture redraws the whole window: nothing shown yet, the window was
// exposed or resized.
bool WholePictureDue() { return RepaintAsked() || !win.shownValid; }

// Draws the framebuffer area into the window surface, enlarged (or reduced) through the
// letterbox; a window row that shows the same framebuffer row as the one above is a copy.
void DrawArea(SDL_Surface* target, const uint8_t* frame, const PixelArea& shown) {
    uint32_t palette[16];
    for (int c = 0; c < 16; ++c) {
        const uint32_t rgb = SurfaceRGB(c);
        palette[c] = Sdl.MapRGB(target->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
    }
    const int bytes = target->format->BytesPerPixel;
    const int x1 = shown.x - win.box.x, x2 = x1 + shown.w;  // columns within the box
    uint8_t* previous = nullptr;
    int previousSource = -1;
    for (int y = shown.y; y < shown.y + shown.h; ++y) {
        const int source =
            static_cast<int>(static_cast<long>(y - win.box.y) * win.frameHeight / win.box.h);
        uint8_t* row = static_cast<uint8_t*>(target->pixels) +
                       static_cast<size_t>(y) * target->pitch +
                       static_cast<size_t>(shown.x) * bytes;
        if (source == previousSource) {
            std::memcpy(row, previous, static_cast<size_t>(shown.w) * bytes);
            continue;
        }
        const uint8_t* colours = frame + static_cast<size_t>(source) * win.frameWidth;
        if (bytes == 4) {
            uint32_t* out = reinterpret_cast<uint32_t*>(row);
            for (int x = x1; x < x2; ++x) *out++ = palette[colours[win.columnSource[x]] & 15];
        } else {
            for (int x = x1; x < x2; ++x, row += bytes)
                std::memcpy(row, &palette[colours[win.columnSource[x]] & 15], bytes);
            row -= static_cast<size_t>(shown.w) * bytes;
        }
        previous = row;
        previousSource = source;
    }
}

// The window pixels the next picture draws: the whole picture (the window around it is then
// cleared), or where the framebuffer differs from what the window shows.
std::vector<SDL_Rect> PictureAreas(const uint8_t* frame, bool whole) {
    std::vector<PixelArea> areas{{0, 0, win.frameWidth, win.frameHeight}};
    if (!whole) ChangedAreas(frame, win.shown.data(), win.frameWidth, win.frameHeight, areas);
    std::vector<SDL_Rect> rects;
    for (const PixelArea& a : areas) {
        const PixelArea w = AreaInWindow(win.box, win.frameWidth, win.frameHeight, a);
        rects.push_back(SDL_Rect{w.x, w.y, w.w, w.h});
    }
    return rects;
}

// Window pixels of a list of areas.
double AreaPixels(const std::vector<SDL_Rect>& rects) {
    double pixels = 0;
    for (const SDL_Rect& r : rects) pixels += static_cast<double>(r.w) * r.h;
    return pixels;
}

// What showing the screen now would cost, from the cost per window pixel of the pictures
// shown so far: the pace leaves this much time for the picture before its deadline.
double PresentCostMs() {
    if (!win.window || !WindowSurface()) return 0;
    const std::vector<SDL_Rect> rects = PictureAreas(FrameToShow(), WholePictureDue());
    return rects.empty() ? 0 : PresentBaseMs + win.msPerPixel * AreaPixels(rects);
}

// What showing the whole window would cost: the last picture of a page may change all of it.
double WholePresentCostMs() {
    return PresentBaseMs + win.msPerPixel * static_cast<double>(win.surfaceW) * win.surfaceH;
}

// Blacks the window around the picture, the bands that the letterbox leaves on each side.
void ClearMargins(SDL_Surface* target) {
    const Letterbox& b = win.box;
    const SDL_Rect bands[] = {{0, 0, target->w, b.y},
                              {0, b.y + b.h, target->w, target->h - b.y - b.h},
                              {0, b.y, b.x, b.h},
                              {b.x + b.w, b.y, target->w - b.x - b.w, b.h}};
    const uint32_t black = Sdl.MapRGB(target->format, 0, 0, 0);
    for (const SDL_Rect& band : bands)
        if (band.w > 0 && band.h > 0) Sdl.FillRect(target, &band, black);
}

// Copies the changed areas of the framebuffer through the palette into the window surface
// and shows only those: a blinking cursor cell costs its own pixels, not the window's.
// Every picture refines the cost per pixel that the pace plans with.
bool WindowPresent() {
    if (!win.window) return false;
    const double start = NowExactMs();
    SDL_Surface* target = WindowSurface();
    if (!target) return false;
    const bool whole = WholePictureDue();
    const uint8_t* frame = FrameToShow();
    const std::vector<SDL_Rect> rects = PictureAreas(frame, whole);
    if (whole) ClearMargins(target);
    for (const SDL_Rect& r : rects) DrawArea(target, frame, PixelArea{r.x, r.y, r.w, r.h});
    if (whole)
        Sdl.UpdateWindowSurface(win.window);
    else if (!rects.empty())
        Sdl.UpdateWindowSurfaceRects(win.window, rects.data(), static_cast<int>(rects.size()));
    std::memcpy(win.shown.data(), frame, win.shown.size());
    win.shownValid = true;
    // Large pictures only: in small ones the cost besides the pixels dominates. The window's
    // first picture is no guide either: it pays for the window system's first use.
    const double pixels = AreaPixels(rects);
    if (win.picturesShown++ > 0 &&
        pixels >= static_cast<double>(win.surfaceW) * win.surfaceH / 16) {
        const double perPixel = std::max(0.0, NowExactMs() - start - PresentBaseMs) / pixels;
        win.msPerPixel = win.msPerPixel > 0 ? (3 * win.msPerPixel + perPixel) / 4 : perPixel;
    }
    return true;
}

// A window pixel of a mouse event as a framebuffer pixel in the event.
void PointAt(int wx, int wy, DisplayEvent& e) {
    int winW = 0, winH = 0;
    Sdl.GetWindowSize(win.window, &winW, &winH);
    if (!WindowSurface()) return;
    if (winW > 0 && winH > 0) {
        wx = wx * win.surfaceW / winW;
        wy = wy * win.surfaceH / winH;
    }
    WindowToFramebuffer(win.box, win.frameWidth, win.frameHeight, wx, wy, e.x, e.y);
}

// The driver's bit of an SDL button: 1 left, 2 right, 4 middle.
int ButtonBit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

// Full screen on the desktop's mode, or back to the window.
void ToggleFullscreen() {
    win.fullscreen = !win.fullscreen;
    Sdl.SetWindowFullscreen(win.window, win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RepaintDisplay();
}

// Ctrl with S or E, and no other modifier, is a save key, which the pacer hands to the
// program; false for any other key.
bool SaveKeyEvent(const SDL_KeyboardEvent& key, SDL_Keymod mod, DisplayEvent& e) {
    if (!(mod & KMOD_CTRL) || (mod & (KMOD_ALT | KMOD_SHIFT | KMOD_GUI))) return false;
    if (key.keysym.sym != SDLK_s && key.keysym.sym != SDLK_e) return false;
    e.kind = DisplayEventKind::SaveKey;
    e.save = key.keysym.sym == SDLK_s ? SaveKeyPicture : SaveKeyData;
    e.repeat = key.repeat != 0;
    return true;
}

// The text input that SDL queued right after a key press, from the same press: true with it
// taken from the queue in text, false when the next event is no text.
bool TakePressText(SDL_Event& text) {
    SDL_Event next;
    if (Sdl.PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0 ||
        next.type != SDL_TEXTINPUT)
        return false;
    return Sdl.PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) > 0;
}

// The codes of a press as a key event, whole or none.
void KeysEvent(std::vector<uint8_t> codes, DisplayEvent& e) {
    e.kind = DisplayEventKind::Keys;
    e.codes = std::move(codes);
}

// Alt+Enter toggles full screen here; the save keys are save keys; other presses are key
// codes, translated together with the text they typed.
void KeyDownEvent(const SDL_KeyboardEvent& key, DisplayEvent& e) {
    SDL_Event text{};
    const char* typed = TakePressText(text) ? text.text.text : "";
    SDL_Keymod mod = static_cast<SDL_Keymod>(key.keysym.mod);
    if ((mod & KMOD_ALT) && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)) {
        if (!key.repeat) ToggleFullscreen();
        return;
    }
    if (!SaveKeyEvent(key, mod, e))
        KeysEvent(TranslateKeyPress(key.keysym.sym, key.keysym.mod, typed), e);
}

// An SDL event as a display event; a closed window asks for the quit, an exposed or resized
// one for a whole picture.
void TranslateEvent(const SDL_Event& sdl, DisplayEvent& e) {
    switch (sdl.type) {
        case SDL_QUIT:
            RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (sdl.window.event == SDL_WINDOWEVENT_CLOSE)
                RequestQuit();
            else
                RepaintDisplay();
            break;
        case SDL_KEYDOWN:
            KeyDownEvent(sdl.key, e);
            break;
        case SDL_TEXTINPUT:
            KeysEvent(TranslateKeyPress(SDLK_UNKNOWN, 0, sdl.text.text), e);
            break;
        case SDL_MOUSEMOTION:
            e.kind = DisplayEventKind::Move;
            PointAt(sdl.motion.x, sdl.motion.y, e);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            e.kind = sdl.type == SDL_MOUSEBUTTONDOWN ? DisplayEventKind::Press
                                                     : DisplayEventKind::Release;
            e.button = ButtonBit(sdl.button.button);
            PointAt(sdl.button.x, sdl.button.y, e);
            break;
        default:
            break;
    }
}

// The next queued SDL event, translated.
bool WindowNextEvent(DisplayEvent& e) {
    SDL_Event sdl;
    if (Sdl.PeepEvents(&sdl, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) return false;
    e = DisplayEvent{};
    TranslateEvent(sdl, e);
    return true;
}

// Asks the window system once for everything pending: each ask costs system calls.
void WindowPumpEvents() { Sdl.PumpEvents(); }

// SDL's wait also pumps the window system's events.
bool WindowWaitForEvent(int ms) { return Sdl.WaitEventTimeout(nullptr, ms) != 0; }

// A plain sleep, for the time before a window or less than a millisecond.
void WindowSleepFor(double ms) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// The window's title.
void WindowSetTitle(const std::string& title) { Sdl.SetWindowTitle(win.window, title.c_str()); }

// True while the window is open.
bool WindowOpen() { return win.window != nullptr; }

// What the pacer asks of the window.
const DisplayDriver WindowDriver = {
    WindowOpen,       WindowPresent,      PresentCostMs,  WholePresentCostMs, WindowNextEvent,
    WindowPumpEvents, WindowWaitForEvent, WindowSleepFor, WindowSetTitle,     nullptr,
    nullptr,          NowExactMs,         PollGapMs,      LongestSleepMs,
};

// Fills the audio buffer with the square wave of the current tone, or silence.
void AudioCallback(void*, Uint8* stream, int length) {
    int16_t* samples = reinterpret_cast<int16_t*>(stream);
    int count = length / static_cast<int>(sizeof(int16_t));
    int hz = toneHz.load();
    for (int i = 0; i < count; ++i) {
        if (hz <= 0) {
            samples[i] = 0;
            continue;
        }
        tonePhase += static_cast<double>(hz) / AudioRate;
        if (tonePhase >= 1.0) tonePhase -= 1.0;
        samples[i] = tonePhase < 0.5 ? ToneAmplitude : static_cast<int16_t>(-ToneAmplitude);
    }
}

// Loads SDL on first use and, before each start of one of its parts, keeps SIGINT and
// SIGTERM the platform's (SDL_Quit forgets hints).
bool ReadySdl(std::string& reason) {
    if (!LoadSdl(reason)) return false;
    Sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return true;
}

// ALSA's error reports, which it prints on standard error by default; without a sound card
// they are many lines about a beep that is simply not heard.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Makes ALSA, which SDL loads for its audio, report nothing; the library is the one SDL will
// find already loaded. Without ALSA there is nothing to quiet.
void QuietAlsa() {
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(ErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
}

// Opens the audio device on the first tone; where none opens (no sound card) the tone stays
// silent and nothing is reported.
bool OpenAudio() {
    if (win.audio) return true;
    if (win.audioFailed) return false;
    QuietAlsa();
    SDL_AudioSpec want{}, have{};
    want.freq = AudioRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = AudioCallback;
    std::string reason;
    if (ReadySdl(reason) && Sdl.InitSubSystem(SDL_INIT_AUDIO) == 0)
        win.audio = Sdl.OpenAudioDevice(nullptr, 0, &want, &have, 0);
    win.audioFailed = win.audio == 0;
    return !win.audioFailed;
}

// False for SDL's stand-in drivers, which draw nowhere, unless SDL_VIDEODRIVER asked for one.
bool RealVideoDriver() {
    const char* driver = Sdl.GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!driver || (asked && strcasecmp(asked, driver) == 0)) return driver != nullptr;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// An X error means the window system took the window away (destroyed from outside, say):
// the program ends as if the window had been closed, instead of Xlib ending the process.
// Its two arguments are Xlib's Display* and XErrorEvent*, neither looked at; Xlib's header
// is not included because its names (KeyCode) clash with the console's.
int OnXError(void*, void*) {
    RequestQuit();
    return 0;
}

// Xlib calls this when the connection to the X server breaks (the window killed with xkill,
// the server gone). It notes the loss, which the next wait turns into the program's end with
// status 1 through its own shutdown. Where Xlib cannot be kept from ending the process
// itself, the line that explains the end is at least printed.
int OnXConnectionLost(void*) {
    win.connectionLost = true;
    ReportDisplayLost();
    if (!win.lossSurvivable) ReportDisplayLostNow();
    return 0;
}

// Called by Xlib instead of exit() after the handler above; returning leaves the connection
// marked broken, so that every later call on it returns at once.
void KeepRunningAfterConnectionLoss(void*, void*) {}

// libX11, loaded once for the life of the process; null where there is none.
void* X11Library() {
    static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    return x11;
}

// Installs the two handlers above in libX11 before SDL starts its video, so that SDL keeps
// them as the handlers to restore: errors still queued when SDL closes its display reach
// them too. Without libX11 there is nothing to do.
void CatchXErrors() {
    void* x11 = X11Library();
    if (!x11) return;
    using XErrorHandler = int (*)(void*, void*);
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"))) set(OnXError);
    using XIOErrorHandler = int (*)(void*);
    using SetIOHandler = XIOErrorHandler (*)(XIOErrorHandler);
    if (auto set = reinterpret_cast<SetIOHandler>(dlsym(x11, "XSetIOErrorHandler")))
        set(OnXConnectionLost);
}

// The part of SDL's SDL_SysWMinfo read here, in its layout: the X11 member starts with
// Xlib's Display*.
struct WindowSystemInfo {
    SDL_version version;
    int subsystem;
    union {
        void* x11Display;
        Uint8 dummy[64];
    } info;
};
constexpr int WindowSystemX11 = 2;  // SDL_SYSWM_X11

// Tells Xlib (1.8 and later) not to end the process when the connection of the window's
// display breaks; only X11 has such a connection.
void SurviveConnectionLoss(SDL_Window* window) {
    void* x11 = X11Library();
    if (!x11) return;
    using ExitHandler = void (*)(void*, void*);
    using SetExitHandler = void (*)(void*, ExitHandler, void*);
    auto set = reinterpret_cast<SetExitHandler>(dlsym(x11, "XSetIOErrorExitHandler"));
    WindowSystemInfo info{};
    SDL_VERSION(&info.version);
    if (!set || !Sdl.GetWindowWMInfo(window, reinterpret_cast<SDL_SysWMinfo*>(&info)) ||
        info.subsystem != WindowSystemX11 || !info.info.x11Display)
        return;
    set(info.info.x11Display, KeepRunningAfterConnectionLoss, nullptr);
    win.lossSurvivable = true;
}

// The compose sequences whose result is printable ASCII, the only text the program takes:
// the X library's input method reads these instead of the locale's table of thousands of
// sequences, which took a fifth of the window's start. Dead keys and a Compose key still
// give these characters; a sequence that made another character made nothing kept.
constexpr char AsciiComposeTable[] = R"(<dead_tilde> <space> : "~"
<dead_tilde> <dead_tilde> : "~"
<dead_acute> <space> : "'"
<dead_grave> <space> : "`"
<dead_grave> <dead_grave> : "`"
<dead_circumflex> <space> : "^"
<dead_circumflex> <dead_circumflex> : "^"
<dead_diaeresis> <space> : "\""
<dead_belowcomma> <space> : ","
<dead_belowcomma> <dead_belowcomma> : ","
<dead_currency> <S> : "$"
<dead_stroke> <space> : "/"
<dead_stroke> <dead_stroke> : "/"
<Multi_key> <minus> <space> : "~"
<Multi_key> <space> <minus> : "~"
<Multi_key> <greater> <space> : "^"
<Multi_key> <space> <greater> : "^"
<Multi_key> <plus> <plus> : "#"
<Multi_key> <A> <T> : "@"
<Multi_key> <parenleft> <parenleft> : "["
<Multi_key> <parenright> <parenright> : "]"
<Multi_key> <parenleft> <minus> : "{"
<Multi_key> <minus> <parenleft> : "{"
<Multi_key> <parenright> <minus> : "}"
<Multi_key> <minus> <parenright> : "}"
<Multi_key> <slash> <asciicircum> : "|"
<Multi_key> <asciicircum> <slash> : "|"
<Multi_key> <V> <L> : "|"
<Multi_key> <L> <V> : "|"
<Multi_key> <v> <l> : "|"
<Multi_key> <l> <v> : "|"
<Multi_key> <L> <T> : "<"
<Multi_key> <l> <t> : "<"
<Multi_key> <G> <T> : ">"
<Multi_key> <g> <t> : ">"
)";

// Gives the table above to the X library as XCOMPOSEFILE while SDL starts its video, which
// opens the input method, unless the user chose a table: XCOMPOSEFILE set, or ~/.XCompose.
// The descriptor to close once the video started, or -1.
int UseAsciiComposeTable() {
    const char* home = std::getenv("HOME");
    if (std::getenv("XCOMPOSEFILE") ||
        (home && access((std::string(home) + "/.XCompose").c_str(), F_OK) == 0))
        return -1;
    const int fd = memfd_create("compose", MFD_CLOEXEC);
    if (fd < 0) return -1;
    const ssize_t size = sizeof AsciiComposeTable - 1;
    if (write(fd, AsciiComposeTable, size) != size) {
        close(fd);
        return -1;
    }
    setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(fd)).c_str(), 1);
    return fd;
}

// The environment as it was before UseAsciiComposeTable.
void EndAsciiComposeTable(int fd) {
    if (fd < 0) return;
    unsetenv("XCOMPOSEFILE");
    close(fd);
}

// The paths of the libraries loaded now.
std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* list) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(list)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// Marks the libraries that opening the window brought in (the GL driver among them) as never
// to be unloaded: an unloaded driver leaves its allocations unreachable, which leak checkers
// report, and the next window would load it all again.
void KeepLibrariesLoaded(const std::vector<std::string>& before) {
    for (const std::string& name : LoadedLibraries())
        if (std::find(before.begin(), before.end(), name) == before.end())
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The largest whole factor, up to MaxWindowScale, at which the framebuffer and the window's
// frame fit the usable desktop.
int DesktopScale(int width, int height) {
    SDL_Rect usable{};
    if (Sdl.GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return FittingScale(usable.w, usable.h, width, height, MaxWindowScale);
}

// Nothing opens yet, SDL itself included: the window comes with graphics, the audio with
// the first tone.
bool WindowStart(const PlatformSettings& settings, std::string&) {
    win = WindowState{};
    win.settings = settings;
    win.fullscreen = settings.fullscreen;
    StartPacer(WindowDriver);
    return true;
}

// Closes the window and SDL's video; safe when none is open. After a lost connection they
// are only forgotten: SDL would wait for ever for the server to confirm their end.
void WindowCloseDisplay() {
    if (!win.connectionLost) {
        if (win.window) Sdl.DestroyWindow(win.window);
        if (win.videoReady) Sdl.QuitSubSystem(SDL_INIT_VIDEO);
    }
    win.window = nullptr;
    win.surfaceW = win.surfaceH = 0;
    win.picturesShown = 0;
    win.videoReady = false;
}

// Window, audio and SDL itself.
void WindowStop() {
    WindowCloseDisplay();
    if (win.audio) Sdl.CloseAudioDevice(win.audio);
    win.audio = 0;
    toneHz = 0;
    if (SdlLoaded() && !win.connectionLost) Sdl.Quit();
}

// Creates the window and its surface; any failure, SDL's loading included, gives the reason.
bool WindowOpenDisplay(int width, int height, std::string& reason) {
    WindowCloseDisplay();
    CatchXErrors();
    if (!ReadySdl(reason)) return false;
    std::vector<std::string> librariesBefore = LoadedLibraries();
    const int composeTable = UseAsciiComposeTable();
    const bool started = Sdl.InitSubSystem(SDL_INIT_VIDEO) == 0;
    EndAsciiComposeTable(composeTable);
    if (!started) return reason = Sdl.GetError(), false;
    win.videoReady = true;
    if (!RealVideoDriver()) {
        reason = DisplayProblem();
        WindowCloseDisplay();
        return false;
    }
    win.frameWidth = width;
    win.frameHeight = height;
    win.shown.assign(static_cast<size_t>(width) * height, 0);
    win.black.assign(win.shown.size(), 0);
    win.shownValid = false;
    int scale = win.settings.scale > 0 ? win.settings.scale : DesktopScale(width, height);
    // The picture is drawn straight into the window's own surface, so that a change shows by
    // sending only its pixels. A 16-colour picture needs no GPU, and a GL driver behind the
    // surface costs a tenth of a second and tens of MB before the title shows; Wayland has
    // no surface of its own and gets SDL's choice.
    if (std::strcmp(Sdl.GetCurrentVideoDriver(), "wayland") != 0)
        Sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    win.window = Sdl.CreateWindow(CurrentTitle().c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, width * scale, height * scale, flags);
    if (!win.window || !WindowSurface()) {
        reason = Sdl.GetError();
        WindowCloseDisplay();
        return false;
    }
    SurviveConnectionLoss(win.window);
    KeepLibrariesLoaded(librariesBefore);
    Sdl.ShowCursor(win.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    Sdl.StartTextInput();
    PacerDisplayOpened();
    // No picture yet: the first wait or pause shows the first screen drawn, and a black one
    // before it would cost a second picture of the whole window.
    return true;
}

// Real time.
uint64_t WindowClockMs() { return NowMs(); }

// The device is stopped rather than closed between tones.
void WindowTone(int hz) {
    if (hz <= 0) {
        toneHz = 0;
        if (win.audio) Sdl.PauseAudioDevice(win.audio, 1);
        return;
    }
    if (!OpenAudio()) return;
    toneHz = hz;
    Sdl.PauseAudioDevice(win.audio, 0);
}

// The system pointer stands for the driver's pointer.
void WindowShowPointer(bool visible) {
    win.pointerVisible = visible;
    if (win.videoReady) Sdl.ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// The printable ASCII characters of a text, the only text the program takes.
std::vector<uint8_t> PrintableCodes(const char* text) {
    std::vector<uint8_t> codes;
    for (const char* p = text; *p; ++p)
        if (*p >= 32 && *p <= 126) codes.push_back(static_cast<uint8_t>(*p));
    return codes;
}

// The keys whose SDL keycode is their ASCII character rather than their USB usage with SDL's
// mask.
struct CharacterKey {
    SDL_Keycode key;
    SDL_Scancode usage;
};
const CharacterKey characterKeys[] = {
    {SDLK_RETURN, SDL_SCANCODE_RETURN},       {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE}, {SDLK_TAB, SDL_SCANCODE_TAB},
    {SDLK_DELETE, SDL_SCANCODE_DELETE},
};

// The key table's key of an SDL keycode, or null.
const TableKey* KeyOfSdlKeycode(int keycode, bool numLock) {
    if (keycode & SDLK_SCANCODE_MASK) return KeyOfUsage(keycode & ~SDLK_SCANCODE_MASK, numLock);
    for (const CharacterKey& k : characterKeys)
        if (k.key == keycode) return KeyOfUsage(k.usage, numLock);
    return nullptr;
}

// True when a press typed the key's own character, its capital for a letter: right Alt then
// shifted no level and is a plain Alt, as on a US keyboard.
bool TypedOwnCharacter(int keycode, const char* text) {
    if (!text[0] || text[1]) return false;
    const int c = static_cast<unsigned char>(text[0]);
    return c == keycode || (keycode >= SDLK_a && keycode <= SDLK_z && c == keycode - SDLK_a + 'A');
}

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The list of backend.h, in the window.
const Backend WindowBackend = {
    WindowStart, WindowStop,        WindowOpenDisplay, WindowCloseDisplay, PacedWait,
    PacedPoll,   PacedSleep,        PacedPauseUntil,   PacedShowBy,        WindowClockMs,
    WindowTone,  WindowShowPointer, PacedShowPaused,   PacedShowNotice,    SaveInSaveFolder,
};

// The PC's codes for what SDL calls the key, or else for the text it typed. AltGr, the
// level-3 shift of German, French or Spanish keyboards, types its characters (the @ of
// AltGr+Q on a German one): SDL calls it Mode, or right Alt when the layout makes that the
// level-3 shift, which only the text shows. Alt and Ctrl otherwise make command keys, whose
// text is no key.
std::vector<uint8_t> TranslateKeyPress(int keycode, int modifiers, const char* text) {
    const bool altGr = (modifiers & KMOD_MODE) || ((modifiers & KMOD_ALT) == KMOD_RALT && text[0] &&
                                                   !TypedOwnCharacter(keycode, text));
    const bool alt = (modifiers & KMOD_ALT) && !altGr, ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0, numLock = (modifiers & KMOD_NUM) != 0;
    const bool letter = keycode >= SDLK_a && keycode <= SDLK_z;
    if (letter && alt && !ctrl) return {0, LetterScanCodes[keycode - SDLK_a]};
    if (letter && ctrl && !alt) return {static_cast<uint8_t>(keycode - SDLK_a + 1)};
    if (const TableKey* key = KeyOfSdlKeycode(keycode, numLock)) {
        uint8_t codes[2];
        return std::vector<uint8_t>(codes, codes + TableKeyCodes(*key, shift, codes));
    }
    if (alt || ctrl) return {};
    return PrintableCodes(text);
}
