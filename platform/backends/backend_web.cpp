// backend_web.cpp - the web backend: the framebuffer on the page's canvas, keys and mouse
// from the page's events, the speaker through Web Audio, and the save keys' files as the
// browser's downloads (web/page.js holds the page's side).
//
// The program's blocking waits stay as they are: a wait or a pause suspends the program and
// lets the browser run (the one asynchronous import, pallorin_web_sleep of web/library.js),
// and the page's events are queued by page.js until the program takes them here.
// The picture is enlarged by the largest whole factor that fits the canvas, centred on black,
// as in the window.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "backends/backend.h"
#include "backends/web_keys.h"
#include "backends/window_geometry.h"
#include "files/save.h"
#include "input.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int WaitSliceMs = 10;   // longest sleep of one wait while a script plays
constexpr int IdleSliceMs = 30;   // without a script; a page event ends the sleep at once
constexpr int PresentGapMs = 16;  // at most one picture per this many ms while drawing
constexpr int KeyTextSize = 32;   // bytes of an event's key and code texts

// The kinds of page events, as page.js numbers them.
enum PageEventKind : int {
    PageNone = 0,
    PageKey = 1,
    PageMove = 2,
    PagePress = 3,
    PageRelease = 4,
    PageRepaint = 5,
};

// One page event: positions in canvas pixels, a button bit or the key's modifier bits.
struct PageEvent {
    int kind = PageNone;
    int numbers[3] = {};  // x, y (pointer), then a pointer's button bit or a key's modifiers
    char key[KeyTextSize] = {};
    char code[KeyTextSize] = {};
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
struct WebState {
    int frameWidth = 0;
    int frameHeight = 0;
    bool displayOpen = false;
    bool mustPresent = false;  // the canvas was resized or shown again
    int batchPresses = 0;      // buttons pressed in the batch of events being handled
    PageEvent held;            // a release kept for the next batch
    bool heldBack = false;
    std::vector<uint32_t> rgba;  // the picture in the canvas's byte order
    uint64_t shownVersion = ~0ull;
    double lastPresentMs = 0.0;
    double presentCostMs = 0.0;  // what drawing a picture took, on average
    double startMs = 0.0;
    int saves = 0;              // the downloads are numbered pallorin-001 up, per page
    std::string saveNotice;     // what the last save key did, in the page's title a while
    double titleResetMs = 0.0;  // when that notice goes again
    bool paused = false;        // an animation is held
};

WebState web;

//------------------------------------------------------------------------------------
// The page's side (web/page.js), reached through Module.page
//------------------------------------------------------------------------------------
// True when the page has a canvas for the program.
EM_JS(int, web_page_ready, (), { return Module.page && Module.page.ready() ? 1 : 0; });
// The canvas's size in device pixels, which follows the page's.
EM_JS(void, web_canvas_size, (int* width, int* height), {
    const size = Module.page.canvasSize();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});
// Draws a width x height picture of RGBA bytes into the box of the canvas, black around it.
EM_JS(void, web_present, (const uint32_t* rgba, int width, int height, int x, int y, int w, int h),
      {
          Module.page.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, x, y,
                              w, h);
      });
// The oldest queued page event into the record, or PageNone.
EM_JS(int, web_next_event, (int* numbers, char* key, char* code, int textSize), {
    const e = Module.page.nextEvent();
    if (!e) return 0;
    HEAP32[numbers >> 2] = e.x | 0;
    HEAP32[(numbers >> 2) + 1] = e.y | 0;
    HEAP32[(numbers >> 2) + 2] = e.n | 0;
    stringToUTF8(e.key || "", key, textSize);
    stringToUTF8(e.code || "", code, textSize);
    return e.kind;
});
EM_JS(void, web_tone, (int hz), {
    if (Module.page) Module.page.tone(hz);
});
EM_JS(void, web_show_pointer, (int visible), {
    if (Module.page) Module.page.showPointer(visible);
});
EM_JS(void, web_set_title, (const char* title), { document.title = UTF8ToString(title); });
// The page's count of the program's input waits, for tests that must know it waits.
EM_JS(void, web_count_wait, (), {
    if (Module.page) Module.page.countWait();
});
// Hands size bytes to the browser as a download of that name.
EM_JS(void, web_download, (const char* name, const char* bytes, int size),
      { Module.page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)); });
// The one asynchronous import: suspends the program for ms, or until a page event when
// wakeOnEvent is set, while the browser runs.
extern "C" void pallorin_web_sleep(int ms, int wakeOnEvent);

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Monotonic milliseconds since the backend started.
double NowMs() { return emscripten_get_now() - web.startMs; }

// The picture's box in the canvas.
Letterbox CanvasBox() {
    int canvasW = 0, canvasH = 0;
    web_canvas_size(&canvasW, &canvasH);
    return FitLetterbox(canvasW, canvasH, web.frameWidth, web.frameHeight);
}

// Copies the framebuffer through the palette and draws it letterboxed; a framebuffer of
// another size than the display's (between modes) shows as black.
void Present() {
    const double start = NowMs();
    const bool sameSize =
        SurfacePixels() && SurfaceWidth() == web.frameWidth && SurfaceHeight() == web.frameHeight;
    uint32_t palette[16];
    for (int c = 0; c < 16; ++c) {
        const uint32_t rgb = SurfaceRGB(c);  // 0xRRGGBB
        palette[c] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    const size_t count = web.rgba.size();
    for (size_t i = 0; i < count; ++i)
        web.rgba[i] = sameSize ? palette[SurfacePixels()[i] & 15] : 0xFF000000u;
    const Letterbox box = CanvasBox();
    web_present(web.rgba.data(), web.frameWidth, web.frameHeight, box.x, box.y, box.w, box.h);
    web.shownVersion = SurfaceVersion();
    web.lastPresentMs = NowMs();
    web.mustPresent = false;
    const double cost = web.lastPresentMs - start;
    web.presentCostMs = web.presentCostMs > 0 ? (3 * web.presentCostMs + cost) / 4 : cost;
}

// True when the framebuffer changed since it was last drawn, or the canvas needs it again.
bool ScreenChanged() { return web.mustPresent || SurfaceVersion() != web.shownVersion; }

// Shows the screen when it changed; throttled unless the program is about to wait.
void PresentIfChanged(bool beforeWaiting) {
    if (web.displayOpen && ScreenChanged() &&
        (beforeWaiting || NowMs() - web.lastPresentMs >= PresentGapMs))
        Present();
}

// A canvas pixel as a framebuffer pixel.
void MovePointer(int cx, int cy) {
    int fx = 0, fy = 0;
    WindowToFramebuffer(CanvasBox(), web.frameWidth, web.frameHeight, cx, cy, fx, fy);
    SetPointer(fx, fy);
}

// The page's title, as the window's.
void ShowTitle() { web_set_title(DisplayTitle(web.saveNotice, web.paused).c_str()); }

// Shows what a save key did in the title for a few seconds.
void ShowSaveNotice(const std::string& notice) {
    web.saveNotice = notice;
    web.titleResetMs = NowMs() + SaveNoticeMs;
    ShowTitle();
}

// The title without the notice once it has been shown long enough.
void ResetTitleWhenDue() {
    if (web.saveNotice.empty() || NowMs() < web.titleResetMs) return;
    web.saveNotice.clear();
    ShowTitle();
}

// The files of a save key as the browser's downloads: the page has no folder of its own.
void SaveAsDownloads(DomSaveKey key) {
    std::vector<SavedFile> files;
    std::string reason;
    const bool made =
        key == DomSavePicture ? PictureFiles(files, reason) : RunDataFiles(files, reason);
    if (!made) return ShowSaveNotice("Cannot save: " + reason);
    char stem[32];
    std::snprintf(stem, sizeof stem, "pallorin-%03d", ++web.saves);
    for (const SavedFile& f : files)
        web_download((stem + f.extension).c_str(), f.bytes.data(),
                     static_cast<int>(f.bytes.size()));
    ShowSaveNotice(std::string("Saved ") + stem + files[0].extension);
}

// Ctrl+S and Ctrl+E save, here in the backend as in the window, so that neither the toolkit
// nor the program sees them; a held save key saves once. Other keys become key codes.
void HandleKey(const PageEvent& e) {
    const int modifiers = e.numbers[2];
    const DomSaveKey save = SaveKeyOf(e.key, e.code, modifiers);
    if (save != DomNoSave) {
        if (!(modifiers & DomRepeat)) SaveAsDownloads(save);
        return;
    }
    uint8_t codes[2];
    PushKeyCodes(codes, TranslateDomKey(e.key, e.code, modifiers, codes));
}

// False for the release of a button pressed in the same batch: it waits for the next batch,
// so that a reading in between sees the button down and the click is not lost.
bool HandleEvent(const PageEvent& e) {
    switch (e.kind) {
        case PageKey:
            HandleKey(e);
            break;
        case PageMove:
            MovePointer(e.numbers[0], e.numbers[1]);
            break;
        case PagePress:
            MovePointer(e.numbers[0], e.numbers[1]);
            web.batchPresses |= e.numbers[2];
            SetButtons(PointerButtons() | e.numbers[2]);
            break;
        case PageRelease:
            if (web.batchPresses & e.numbers[2]) return false;
            MovePointer(e.numbers[0], e.numbers[1]);
            SetButtons(PointerButtons() & ~e.numbers[2]);
            break;
        case PageRepaint:
            web.mustPresent = true;
            break;
        default:
            break;
    }
    return true;
}

// The next event: the one held back from the last batch first.
bool NextEvent(PageEvent& e) {
    if (web.heldBack) {
        web.heldBack = false;
        e = web.held;
        return true;
    }
    e = PageEvent{};
    e.kind = web_next_event(e.numbers, e.key, e.code, KeyTextSize);
    return e.kind != PageNone;
}

// Handles the queued events; stops at a release that must wait for the next batch.
void HandleBatch() {
    if (!web.displayOpen) return;
    web.batchPresses = 0;
    PageEvent e;
    while (NextEvent(e)) {
        if (HandleEvent(e)) continue;
        web.held = e;
        web.heldBack = true;
        return;
    }
}

// Nothing opens yet: the canvas is the page's.
bool WebStart(const PlatformSettings&, std::string&) {
    web = WebState{};
    web.startMs = emscripten_get_now();
    return true;
}

// The tone stops; the canvas stays with the page.
void WebStop() {
    web_tone(0);
    web.displayOpen = false;
}

// The canvas takes a framebuffer of this size.
bool WebOpenDisplay(int width, int height, std::string& reason) {
    if (!web_page_ready()) return reason = "no page with a canvas to draw on", false;
    web.frameWidth = width;
    web.frameHeight = height;
    web.rgba.assign(static_cast<size_t>(width) * height, 0);
    web.displayOpen = true;
    web.heldBack = false;
    ShowTitle();
    Present();
    return true;
}

// The canvas goes black.
void WebCloseDisplay() {
    if (!web.displayOpen) return;
    std::fill(web.rgba.begin(), web.rgba.end(), 0xFF000000u);
    const Letterbox box = CanvasBox();
    web_present(web.rgba.data(), web.frameWidth, web.frameHeight, box.x, box.y, box.w, box.h);
    web.displayOpen = false;
}

// Lets the browser run until deadline (ms of the backend's clock), taking the page's events.
void SleepUntil(double deadline) {
    for (double left = deadline - NowMs(); left > 0; left = deadline - NowMs()) {
        pallorin_web_sleep(static_cast<int>(std::min<double>(std::ceil(left), WaitSliceMs)), 0);
        HandleBatch();
        ResetTitleWhenDue();
        CheckQuit();
    }
}

// Shows the screen, then lets the browser run until a page event comes or the slice ends.
void WebWait() {
    web_count_wait();
    ResetTitleWhenDue();
    PresentIfChanged(true);
    if (!web.heldBack) pallorin_web_sleep(ScriptActive() ? WaitSliceMs : IdleSliceMs, 1);
    HandleBatch();
    PresentIfChanged(false);
}

// Readings outside a wait take the events queued so far; the browser adds none while the
// program runs, so this costs nothing more.
void WebPoll() { HandleBatch(); }

// Real time, the browser running, the screen shown first (the message of a beep, say).
void WebSleep(int ms) {
    const double deadline = NowMs() + ms;
    HandleBatch();
    PresentIfChanged(true);
    SleepUntil(deadline);
}

// As in the window: a picture when one is due and both it and the last picture still fit
// before finalMs, drawn its cost before the deadline; a late page is made up by the pauses
// after it, which then return at once.
void WebPauseUntil(uint64_t deadlineMs, uint64_t finalMs) {
    HandleBatch();
    const double last = static_cast<double>(finalMs) - web.presentCostMs;
    const double deadline = std::min(static_cast<double>(deadlineMs), last), now = NowMs();
    if (web.displayOpen && now < last && ScreenChanged() &&
        now - web.lastPresentMs >= PresentGapMs && now + web.presentCostMs <= last) {
        SleepUntil(deadline - web.presentCostMs);
        Present();
    }
    SleepUntil(deadline);
}

// The picture is drawn its cost before the deadline; the browser shows it once the program
// next lets it run.
void WebShowBy(uint64_t deadlineMs) {
    HandleBatch();
    SleepUntil(static_cast<double>(deadlineMs) - web.presentCostMs);
    if (web.displayOpen && ScreenChanged()) Present();
}

// The page's title says whether the page is held, as the window's does.
void WebShowPaused(bool paused) {
    web.paused = paused;
    ShowTitle();
}

// Real time.
uint64_t WebClockMs() { return static_cast<uint64_t>(NowMs()); }

// A square wave through Web Audio; 0 stops it.
void WebTone(int hz) { web_tone(hz); }

// The page's pointer over the canvas stands for the driver's pointer.
void WebShowPointer(bool visible) { web_show_pointer(visible ? 1 : 0); }

}  // namespace

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The list of backend.h, on the page.
const Backend WebBackend = {
    WebStart, WebStop,        WebOpenDisplay, WebCloseDisplay, WebWait,
    WebPoll,  WebSleep,       WebPauseUntil,  WebShowBy,       WebClockMs,
    WebTone,  WebShowPointer, WebShowPaused,
};
