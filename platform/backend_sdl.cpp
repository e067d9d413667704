// backend_sdl.cpp - the window backend: the framebuffer in an SDL2 window, keys and mouse
// from its events, and the speaker as a square wave on the audio device.
//
// The picture is the framebuffer enlarged by the largest whole factor that fits the
// window, centred on black; a window smaller than the framebuffer shows it reduced with its
// aspect kept. Whole factors keep every framebuffer pixel the same size on the screen.
// SDL itself is loaded when the first window or tone needs it (platform/sdl_api.h).
#include <dlfcn.h>
#include <link.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "backend_sdl.h"

#include "backend.h"
#include "input.h"
#include "platform.h"
#include "platform_internal.h"
#include "sdl_api.h"
#include "window_geometry.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int WaitSliceMs = 10;     // longest sleep of one wait with nothing to do
constexpr int IdleSliceMs = 30;     // the same without a script: input wakes the wait at once
constexpr int PresentGapMs = 16;    // at most one picture per this many ms while drawing
constexpr int PollGapMs = 4;        // readings outside a wait pump events at most this often
constexpr int AudioRate = 44100;
constexpr int16_t ToneAmplitude = 4000;

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct WindowState {
    PlatformSettings settings;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int frameWidth = 0;
    int frameHeight = 0;
    bool videoReady = false;
    bool fullscreen = false;
    bool pointerVisible = false;
    bool mustPresent = false;  // the window was exposed or resized
    bool commandKeyDown = false;  // the last key press had Alt or Ctrl: its text is not a key
    int batchPresses = 0;      // buttons pressed in the batch of events being handled
    SDL_Event heldEvent{};     // a release kept for the next batch
    bool heldBack = false;
    std::vector<uint8_t> shown;  // the colour numbers the texture holds, to upload only changes
    bool shownValid = false;
    std::vector<uint8_t> black;  // shown while the framebuffer is not yet of the window's size
    uint64_t shownVersion = ~0ull;
    uint64_t lastPresentMs = 0;
    uint64_t lastPollMs = 0;
    SDL_AudioDeviceID audio = 0;
    bool audioFailed = false;
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point pauseEnd{};  // where the last pause ended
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
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// The rows that differ from what the texture holds, [top, bottom); top == bottom for none.
// A framebuffer of another size than the window's (between modes) shows as black.
void ChangedRows(const uint8_t* frame, int& top, int& bottom) {
    const size_t rowBytes = static_cast<size_t>(win.frameWidth);
    top = 0;
    bottom = win.frameHeight;
    if (!win.shownValid) return;
    while (top < bottom && std::memcmp(&frame[top * rowBytes], &win.shown[top * rowBytes], rowBytes) == 0) ++top;
    while (bottom > top && std::memcmp(&frame[(bottom - 1) * rowBytes], &win.shown[(bottom - 1) * rowBytes], rowBytes) == 0) --bottom;
}

// Copies the changed rows through the palette into the texture and shows it letterboxed.
void Present() {
    if (!win.renderer) return;
    bool sameSize = SurfacePixels() && SurfaceWidth() == win.frameWidth && SurfaceHeight() == win.frameHeight;
    const uint8_t* frame = sameSize ? SurfacePixels() : win.black.data();
    int top = 0, bottom = 0;
    ChangedRows(frame, top, bottom);
    SDL_Rect rows{0, top, win.frameWidth, bottom - top};
    void* texels = nullptr;
    int pitch = 0;
    if (bottom > top && Sdl.LockTexture(win.texture, &rows, &texels, &pitch) == 0) {
        uint32_t palette[16];
        for (int c = 0; c < 16; ++c) palette[c] = 0xFF000000u | SurfaceRGB(c);
        for (int y = top; y < bottom; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + (y - top) * pitch);
            for (int x = 0; x < win.frameWidth; ++x) row[x] = palette[frame[y * win.frameWidth + x] & 15];
        }
        Sdl.UnlockTexture(win.texture);
        std::memcpy(win.shown.data(), frame, win.shown.size());
        win.shownValid = true;
    }
    int outW = 0, outH = 0;
    Sdl.GetRendererOutputSize(win.renderer, &outW, &outH);
    Letterbox box = FitLetterbox(outW, outH, win.frameWidth, win.frameHeight);
    SDL_Rect target{box.x, box.y, box.w, box.h};
    Sdl.SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    Sdl.RenderClear(win.renderer);
    Sdl.RenderCopy(win.renderer, win.texture, nullptr, &target);
    Sdl.RenderPresent(win.renderer);
    win.shownVersion = SurfaceVersion();
    win.lastPresentMs = NowMs();
    win.mustPresent = false;
}

// Shows the screen when it changed; throttled unless the program is about to wait.
void PresentIfChanged(bool beforeWaiting) {
    bool changed = win.mustPresent || SurfaceVersion() != win.shownVersion;
    if (changed && (beforeWaiting || NowMs() - win.lastPresentMs >= PresentGapMs)) Present();
}

// A window pixel of a mouse event as a framebuffer pixel.
void MovePointer(int wx, int wy) {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    Sdl.GetWindowSize(win.window, &winW, &winH);
    Sdl.GetRendererOutputSize(win.renderer, &outW, &outH);
    if (winW > 0 && winH > 0) {
        wx = wx * outW / winW;
        wy = wy * outH / winH;
    }
    Letterbox box = FitLetterbox(outW, outH, win.frameWidth, win.frameHeight);
    int fx = 0, fy = 0;
    WindowToFramebuffer(box, win.frameWidth, win.frameHeight, wx, wy, fx, fy);
    SetPointer(fx, fy);
}

// The driver's bit of an SDL button: 1 left, 2 right, 4 middle.
int ButtonBit(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
    }
}

// Full screen on the desktop's mode, or back to the window.
void ToggleFullscreen() {
    win.fullscreen = !win.fullscreen;
    Sdl.SetWindowFullscreen(win.window, win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    win.mustPresent = true;
}

// Alt+Enter toggles full screen; other presses become key codes.
void HandleKeyDown(const SDL_KeyboardEvent& key) {
    SDL_Keymod mod = static_cast<SDL_Keymod>(key.keysym.mod);
    win.commandKeyDown = (mod & (KMOD_ALT | KMOD_CTRL)) && !(mod & KMOD_MODE);
    if ((mod & KMOD_ALT) && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER)) {
        if (!key.repeat) ToggleFullscreen();
        return;
    }
    uint8_t codes[2];
    int count = TranslateKeyPress(key.keysym.sym, key.keysym.mod, codes);
    PushKeyCodes(codes, count);
}

// Printable ASCII from text input; after an Alt or Ctrl press the press gave the code.
void HandleText(const char* text) {
    if (win.commandKeyDown) return;
    for (const char* p = text; *p; ++p)
        if (*p >= 32 && *p <= 126) {
            uint8_t code = static_cast<uint8_t>(*p);
            PushKeyCodes(&code, 1);
        }
}

// False for the release of a button pressed in the same batch: it must wait for the next
// batch, so that a reading in between sees the button down and the click is not lost.
bool HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: RequestQuit(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) RequestQuit();
        else win.mustPresent = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: win.shownValid = false; win.mustPresent = true; break;
    case SDL_KEYDOWN: HandleKeyDown(e.key); break;
    case SDL_TEXTINPUT: HandleText(e.text.text); break;
    case SDL_MOUSEMOTION: MovePointer(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
        MovePointer(e.button.x, e.button.y);
        win.batchPresses |= ButtonBit(e.button.button);
        SetButtons(PointerButtons() | ButtonBit(e.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        if (win.batchPresses & ButtonBit(e.button.button)) return false;
        MovePointer(e.button.x, e.button.y);
        SetButtons(PointerButtons() & ~ButtonBit(e.button.button));
        break;
    default: break;
    }
    return true;
}

// Handles queued events, the one held back from the last batch first; stops at a release
// that must wait for the next batch.
void HandleBatch() {
    win.batchPresses = 0;
    SDL_Event e;
    if (win.heldBack) {
        win.heldBack = false;
        e = win.heldEvent;
    } else if (Sdl.PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) {
        return;
    }
    do {
        if (HandleEvent(e)) continue;
        win.heldEvent = e;
        win.heldBack = true;
        return;
    } while (Sdl.PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0);
}

// Handles every pending event, asking the window system once: each ask costs system calls.
void DrainEvents() {
    Sdl.PumpEvents();
    HandleBatch();
}

// Waits at most ms for an event (not at all when one is queued or held back) and handles
// the events then queued.
void WaitForEvents(int ms) {
    if (!win.heldBack && Sdl.WaitEventTimeout(nullptr, ms) == 0) return;
    HandleBatch();
}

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

// Opens the audio device on the first tone; where none opens the tone stays silent.
bool OpenAudio() {
    if (win.audio) return true;
    if (win.audioFailed) return false;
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

// Installs the handler above in libX11 before SDL starts its video, so that SDL keeps it as
// the handler to restore: errors still queued when SDL closes its display reach it too.
// The library stays loaded for the life of the process; without it there is nothing to do.
void CatchXErrors() {
    static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11) return;
    using XErrorHandler = int (*)(void*, void*);
    using SetHandler = XErrorHandler (*)(XErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetErrorHandler"))) set(OnXError);
}

// The paths of the libraries loaded now.
std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr([](dl_phdr_info* info, size_t, void* list) {
        if (info->dlpi_name && info->dlpi_name[0])
            static_cast<std::vector<std::string>*>(list)->push_back(info->dlpi_name);
        return 0;
    }, &names);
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

// The largest whole factor, up to MaxWindowScale, at which the framebuffer fits the usable desktop.
int FittingScale(int width, int height) {
    SDL_Rect usable{};
    if (Sdl.GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    return std::clamp(std::min(usable.w / width, usable.h / height), 1, MaxWindowScale);
}

// Nothing opens yet, SDL itself included: the window comes with graphics, the audio with
// the first tone.
bool WindowStart(const PlatformSettings& settings, std::string&) {
    win = WindowState{};
    win.settings = settings;
    win.fullscreen = settings.fullscreen;
    return true;
}

// Closes the window and SDL's video; safe when none is open.
void WindowCloseDisplay() {
    if (win.texture) Sdl.DestroyTexture(win.texture);
    if (win.renderer) Sdl.DestroyRenderer(win.renderer);
    if (win.window) Sdl.DestroyWindow(win.window);
    win.texture = nullptr;
    win.renderer = nullptr;
    win.window = nullptr;
    if (win.videoReady) Sdl.QuitSubSystem(SDL_INIT_VIDEO);
    win.videoReady = false;
}

// Window, audio and SDL itself.
void WindowStop() {
    WindowCloseDisplay();
    if (win.audio) Sdl.CloseAudioDevice(win.audio);
    win.audio = 0;
    toneHz = 0;
    if (SdlLoaded()) Sdl.Quit();
}

// Creates the window, renderer and texture; any failure, SDL's loading included, gives
// the reason.
bool WindowOpenDisplay(int width, int height, std::string& reason) {
    WindowCloseDisplay();
    CatchXErrors();
    if (!ReadySdl(reason)) return false;
    std::vector<std::string> librariesBefore = LoadedLibraries();
    if (Sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) return reason = Sdl.GetError(), false;
    win.videoReady = true;
    if (!RealVideoDriver()) {
        reason = "no display found to open a window on (DISPLAY and WAYLAND_DISPLAY unset?)";
        WindowCloseDisplay();
        return false;
    }
    win.frameWidth = width;
    win.frameHeight = height;
    win.shown.assign(static_cast<size_t>(width) * height, 0);
    win.black.assign(win.shown.size(), 0);
    win.shownValid = false;
    int scale = win.settings.scale > 0 ? win.settings.scale : FittingScale(width, height);
    // A 16-colour picture needs no GPU, and a GL driver costs a tenth of a second and tens of
    // MB before the title shows; SDL_RENDER_DRIVER in the environment still picks another.
    Sdl.SetHint(SDL_HINT_RENDER_DRIVER, "software");
    Sdl.SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | (win.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    win.window = Sdl.CreateWindow("Pallorin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width * scale, height * scale, flags);
    if (win.window) win.renderer = Sdl.CreateRenderer(win.window, -1, 0);
    if (win.window && !win.renderer) win.renderer = Sdl.CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (win.renderer)
        win.texture = Sdl.CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!win.texture) {
        reason = Sdl.GetError();
        WindowCloseDisplay();
        return false;
    }
    KeepLibrariesLoaded(librariesBefore);
    Sdl.ShowCursor(win.pointerVisible ? SDL_ENABLE : SDL_DISABLE);
    Sdl.StartTextInput();
    Present();
    return true;
}

// Shows the screen, then handles events or, when none is queued, sleeps on the queue briefly;
// longer without a script, since input ends the sleep and each wake-up costs SDL's X11 pump.
void WindowWait() {
    if (!win.window) {
        std::this_thread::sleep_for(std::chrono::milliseconds(WaitSliceMs));
        return;
    }
    PresentIfChanged(true);
    WaitForEvents(ScriptActive() ? WaitSliceMs : IdleSliceMs);
    PresentIfChanged(false);
    win.lastPollMs = NowMs();  // the readings right after this wait need not pump again
}

// Readings outside a wait keep the window answering during an animation, throttled; the
// screen is shown by the waits and pauses, where its cost is not added to the animation.
void WindowPoll() {
    if (!win.window || NowMs() - win.lastPollMs < PollGapMs) return;
    win.lastPollMs = NowMs();
    DrainEvents();
}

// Real time on the event queue, the screen shown first. A pause that follows the last one
// within its own length keeps the pace from that one's end, so that late wake-ups and the
// drawing between pauses do not add up over the 399 pauses of an animated page.
void WindowSleep(int ms) {
    using Clock = std::chrono::steady_clock;
    const Clock::duration length = std::chrono::milliseconds(ms);
    const Clock::time_point now = Clock::now();
    const Clock::time_point deadline = (now - win.pauseEnd < length ? win.pauseEnd : now) + length;
    win.pauseEnd = deadline;
    if (win.window) {
        DrainEvents();
        PresentIfChanged(false);
    }
    for (Clock::duration left = deadline - Clock::now(); left.count() > 0; left = deadline - Clock::now()) {
        const auto wholeMs = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
        if (win.window && wholeMs > 0) WaitForEvents(static_cast<int>(std::min<int64_t>(wholeMs, WaitSliceMs)));
        else std::this_thread::sleep_until(deadline);
        CheckQuit();
    }
}

// Real time.
uint64_t WindowClockMs() { return NowMs(); }

// The device is paused rather than closed between tones.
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

// Scan codes of the keys that give 0 and a scan code, the keypad's with NumLock off.
struct SpecialKey {
    SDL_Keycode key;
    uint8_t scan;
    bool keypad;
};

const SpecialKey specialKeys[] = {
    {SDLK_F1, ScanF1, false}, {SDLK_F2, ScanF2, false}, {SDLK_F3, ScanF3, false},
    {SDLK_F4, ScanF4, false}, {SDLK_F5, ScanF5, false}, {SDLK_F6, ScanF6, false},
    {SDLK_F7, ScanF7, false}, {SDLK_F8, ScanF8, false}, {SDLK_F9, ScanF9, false},
    {SDLK_F10, ScanF10, false}, {SDLK_HOME, ScanHome, false}, {SDLK_UP, ScanUp, false},
    {SDLK_PAGEUP, ScanPgUp, false}, {SDLK_LEFT, ScanLeft, false}, {SDLK_RIGHT, ScanRight, false},
    {SDLK_END, ScanEnd, false}, {SDLK_DOWN, ScanDown, false}, {SDLK_PAGEDOWN, ScanPgDn, false},
    {SDLK_INSERT, ScanIns, false}, {SDLK_DELETE, ScanDel, false},
    {SDLK_KP_7, ScanHome, true}, {SDLK_KP_8, ScanUp, true}, {SDLK_KP_9, ScanPgUp, true},
    {SDLK_KP_4, ScanLeft, true}, {SDLK_KP_6, ScanRight, true}, {SDLK_KP_1, ScanEnd, true},
    {SDLK_KP_2, ScanDown, true}, {SDLK_KP_3, ScanPgDn, true}, {SDLK_KP_0, ScanIns, true},
    {SDLK_KP_PERIOD, ScanDel, true},
};

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The list of backend.h, in the window.
const Backend WindowBackend = {
    WindowStart, WindowStop,  WindowOpenDisplay, WindowCloseDisplay, WindowWait,
    WindowPoll,  WindowSleep, WindowClockMs,     WindowTone,         WindowShowPointer,
};

// The PC's codes for what SDL calls the key; printable text comes from text input instead.
int TranslateKeyPress(int keycode, int modifiers, uint8_t codes[2]) {
    bool alt = (modifiers & KMOD_ALT) != 0, ctrl = (modifiers & KMOD_CTRL) != 0;
    bool shift = (modifiers & KMOD_SHIFT) != 0, numLock = (modifiers & KMOD_NUM) != 0;
    codes[0] = 0;
    int plain = 0;  // a one-code key
    switch (keycode) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: plain = KeyEnter; break;
    case SDLK_ESCAPE: plain = KeyEscape; break;
    case SDLK_BACKSPACE: plain = KeyBackspace; break;
    case SDLK_TAB: plain = shift ? 0 : KeyTab; break;
    default: break;
    }
    int scan = keycode == SDLK_TAB && shift ? ScanShiftTab : 0;
    for (const SpecialKey& k : specialKeys)
        if (k.key == keycode && !(k.keypad && numLock)) scan = k.scan;
    if (keycode >= SDLK_a && keycode <= SDLK_z && alt && !ctrl) scan = LetterScanCodes[keycode - SDLK_a];
    if (keycode >= SDLK_a && keycode <= SDLK_z && ctrl && !alt) plain = keycode - SDLK_a + 1;
    if (scan != 0) {
        codes[1] = static_cast<uint8_t>(scan);
        return 2;
    }
    codes[0] = static_cast<uint8_t>(plain);
    return plain != 0 ? 1 : 0;
}
