// backend_web.cpp - the web backend: the framebuffer on the page's canvas, the page's events
// translated for the pacer (backends/pacer.cpp), which paces the waits and pictures as in the
// window, the speaker through Web Audio, and the program's saves as the browser's downloads
// (web/page.js holds the page's side).
//
// The program's blocking waits stay as they are: a wait or a pause suspends the program and
// lets the browser run (the one asynchronous import, pallorin_web_sleep of web/library.js),
// and the page's events are queued by page.js until the program takes them here.
// The picture is enlarged by the largest whole factor that fits the canvas, centred on black,
// as in the window.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backends/backend.h"
#include "backends/pacer.h"
#include "backends/web_keys.h"
#include "backends/window_geometry.h"
#include "files/save.h"
#include "platform.h"
#include "platform_internal.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
namespace {

constexpr int KeyTextSize = 32;        // bytes of an event's key and code texts
constexpr double PresentBaseMs = 0.3;  // what a picture costs besides its pixels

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
    std::vector<uint32_t> rgba;      // the picture in the canvas's byte order
    std::vector<uint32_t> area;      // a changed area enlarged, in the canvas's byte order
    std::vector<uint32_t> looks[2];  // a blink's two looks enlarged, in the canvas's byte order
    std::vector<uint8_t> shown;      // the colour numbers the canvas shows, to draw only changes
    bool shownValid = false;         // false after the canvas went black or another size
    int shownCanvasW = 0;            // the canvas's size at the last picture: a new size clears it
    int shownCanvasH = 0;
    double msPerPixel = 0.0;  // what a picture took per framebuffer pixel drawn, on average
    double startMs = 0.0;
    int saves = 0;  // the downloads are numbered from 001 up, per page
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
// Puts w x h RGBA pixels, enlarged already, into the canvas at (x, y).
EM_JS(void, web_put_area, (const uint32_t* rgba, int w, int h, int x, int y),
      { Module.page.putArea(HEAPU8.subarray(rgba, rgba + w * h * 4), w, h, x, y); });
// Shows a blink over the canvas while the program sleeps: its two looks (w x h RGBA pixels,
// enlarged already) at (x, y) of the canvas, the second in every second step of stepMs from
// startMs of the page's clock (performance.now()) on.
EM_JS(void, web_show_blink,
      (const uint32_t* look0, const uint32_t* look1, int w, int h, int x, int y, double startMs,
       double stepMs),
      {
          Module.page.showBlink(HEAPU8.slice(look0, look0 + w * h * 4),
                                HEAPU8.slice(look1, look1 + w * h * 4), w, h, x, y, startMs,
                                stepMs);
      });
// The blink is no longer the page's to show.
EM_JS(void, web_hide_blink, (), {
    if (Module.page) Module.page.hideBlink();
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
// The number of page events queued and not yet taken.
EM_JS(int, web_events_queued, (), { return Module.page.queuedEvents(); });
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

// The picture's box in the canvas, and the canvas's size.
Letterbox CanvasBox(int& canvasW, int& canvasH) {
    web_canvas_size(&canvasW, &canvasH);
    return FitLetterbox(canvasW, canvasH, web.frameWidth, web.frameHeight);
}

Letterbox CanvasBox() {
    int canvasW = 0, canvasH = 0;
    return CanvasBox(canvasW, canvasH);
}

// The adapter's colours in the canvas's byte order.
void CanvasPalette(uint32_t* palette) {
    for (int c = 0; c < 16; ++c) {
        const uint32_t rgb = SurfaceRGB(c);  // 0xRRGGBB
        palette[c] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
}

// The colour numbers of the area through the palette into the RGBA picture.
void ConvertArea(const uint8_t* frame, const uint32_t* palette, const PixelArea& area) {
    for (int y = area.y; y < area.y + area.h; ++y) {
        const size_t row = static_cast<size_t>(y) * web.frameWidth;
        for (size_t i = row + area.x; i < row + area.x + area.w; ++i)
            web.rgba[i] = palette[frame[i] & 15];
    }
}

// The area of rows of stride colour numbers enlarged by the whole factor k, through the
// palette, into out.
void EnlargeArea(const uint8_t* pixels, int stride, const uint32_t* palette, const PixelArea& area,
                 int k, std::vector<uint32_t>& enlarged) {
    const size_t width = static_cast<size_t>(area.w) * k;
    enlarged.resize(width * area.h * k);
    uint32_t* out = enlarged.data();
    for (int y = area.y; y < area.y + area.h; ++y) {
        const uint8_t* in = pixels + static_cast<size_t>(y) * stride + area.x;
        uint32_t* first = out;
        for (int x = 0; x < area.w; ++x)
            for (int n = 0; n < k; ++n) *out++ = palette[in[x] & 15];
        for (int n = 1; n < k; ++n, out += width) std::copy(first, first + width, out);
    }
}

// The whole factor by which the canvas shows the framebuffer, 0 when it does not (reduced,
// or not yet drawn at this size).
int WholeFactor(const Letterbox& box) {
    const int k = box.w / web.frameWidth;
    return k >= 1 && box.w == k * web.frameWidth && box.h == k * web.frameHeight ? k : 0;
}

// The areas that changed since the last picture, when only they are to be drawn: the canvas
// shows that picture enlarged by a whole factor and needs no repaint. False for the whole
// picture.
bool AreasToShow(const uint8_t* frame, const Letterbox& box, std::vector<PixelArea>& areas) {
    if (!frame || RepaintAsked() || !web.shownValid || WholeFactor(box) == 0) return false;
    ChangedAreas(frame, web.shown.data(), web.frameWidth, web.frameHeight, areas);
    return true;
}

// Framebuffer pixels of the areas.
double AreaPixels(const std::vector<PixelArea>& areas) {
    double pixels = 0;
    for (const PixelArea& a : areas) pixels += static_cast<double>(a.w) * a.h;
    return pixels;
}

// The changed areas alone, enlarged here and put straight into the canvas: a blinking cursor
// costs the page its cell, not a copy of the canvas.
void ShowAreas(const uint8_t* frame, const uint32_t* palette, const Letterbox& box,
               const std::vector<PixelArea>& areas) {
    const int k = WholeFactor(box);
    for (const PixelArea& area : areas) {
        EnlargeArea(frame, web.frameWidth, palette, area, k, web.area);
        web_put_area(web.area.data(), area.w * k, area.h * k, box.x + area.x * k,
                     box.y + area.y * k);
    }
}

// The framebuffer when it is of the display's size, else null (between modes).
const uint8_t* FrameToShow() {
    const bool sameSize =
        SurfacePixels() && SurfaceWidth() == web.frameWidth && SurfaceHeight() == web.frameHeight;
    return sameSize ? SurfacePixels() : nullptr;
}

// The picture's box; a canvas of a new size was cleared, so the next picture is whole.
Letterbox BoxForPicture() {
    int canvasW = 0, canvasH = 0;
    const Letterbox box = CanvasBox(canvasW, canvasH);
    if (canvasW != web.shownCanvasW || canvasH != web.shownCanvasH) web.shownValid = false;
    web.shownCanvasW = canvasW;
    web.shownCanvasH = canvasH;
    return box;
}

// Copies the framebuffer through the palette and draws it letterboxed, only what changed
// since the last picture when it can; a framebuffer of another size than the display's
// (between modes) shows as black.
bool WebPresent() {
    const double start = NowMs();
    const uint8_t* frame = FrameToShow();
    uint32_t palette[16];
    CanvasPalette(palette);
    const Letterbox box = BoxForPicture();
    std::vector<PixelArea> areas;
    double pixels = static_cast<double>(web.frameWidth) * web.frameHeight;
    if (AreasToShow(frame, box, areas)) {
        ShowAreas(frame, palette, box, areas);
        pixels = AreaPixels(areas);
    } else {
        if (frame)
            ConvertArea(frame, palette, PixelArea{0, 0, web.frameWidth, web.frameHeight});
        else
            std::fill(web.rgba.begin(), web.rgba.end(), 0xFF000000u);
        web_present(web.rgba.data(), web.frameWidth, web.frameHeight, box.x, box.y, box.w, box.h);
        web.shownValid = frame != nullptr;
    }
    if (frame) std::copy(frame, frame + web.shown.size(), web.shown.begin());
    if (pixels > 0) {
        const double perPixel = std::max(0.0, NowMs() - start - PresentBaseMs) / pixels;
        web.msPerPixel = web.msPerPixel > 0 ? (3 * web.msPerPixel + perPixel) / 4 : perPixel;
    }
    return true;
}

// The last picture of a page may change all of it.
double WebWholePresentCostMs() {
    return PresentBaseMs + web.msPerPixel * web.frameWidth * web.frameHeight;
}

// What the picture due now would cost, at the cost per pixel of the pictures so far.
double WebPresentCostMs() {
    int canvasW = 0, canvasH = 0;
    const Letterbox box = CanvasBox(canvasW, canvasH);
    std::vector<PixelArea> areas;
    const bool sameCanvas = canvasW == web.shownCanvasW && canvasH == web.shownCanvasH;
    if (sameCanvas && AreasToShow(FrameToShow(), box, areas))
        return areas.empty() ? 0 : PresentBaseMs + web.msPerPixel * AreaPixels(areas);
    return WebWholePresentCostMs();
}

// A canvas pixel of a pointer event as a framebuffer pixel in the event.
void PointAt(const PageEvent& page, DisplayEvent& e) {
    WindowToFramebuffer(CanvasBox(), web.frameWidth, web.frameHeight, page.numbers[0],
                        page.numbers[1], e.x, e.y);
}

// The save keys are save keys, as in the window; other keys become key codes.
void KeyEvent(const PageEvent& page, DisplayEvent& e) {
    const int modifiers = page.numbers[2];
    const DomSaveKey save = SaveKeyOf(page.key, page.code, modifiers);
    if (save != DomNoSave) {
        e.kind = DisplayEventKind::SaveKey;
        e.save = save == DomSavePicture ? SaveKeyPicture : SaveKeyData;
        e.repeat = (modifiers & DomRepeat) != 0;
        return;
    }
    uint8_t codes[2];
    e.kind = DisplayEventKind::Keys;
    e.codes.assign(codes, codes + TranslateDomKey(page.key, page.code, modifiers, codes));
}

// The oldest queued page event, translated; a repaint the pacer is told of at once.
bool WebNextEvent(DisplayEvent& e) {
    PageEvent page;
    page.kind = web_next_event(page.numbers, page.key, page.code, KeyTextSize);
    e = DisplayEvent{};
    switch (page.kind) {
        case PageNone:
            return false;
        case PageKey:
            KeyEvent(page, e);
            break;
        case PageRepaint:
            RepaintDisplay();
            break;
        default:
            e.kind = page.kind == PageMove    ? DisplayEventKind::Move
                     : page.kind == PagePress ? DisplayEventKind::Press
                                              : DisplayEventKind::Release;
            e.button = page.numbers[2];
            PointAt(page, e);
            break;
    }
    return true;
}

// The browser adds events only while the program lets it run: nothing to ask for.
void WebPumpEvents() {}

// Lets the browser run until a page event comes or ms pass (-1: until an event); an event
// queued already, while the program ran, is taken at once.
bool WebWaitForEvent(int ms) {
    if (web_events_queued() == 0) pallorin_web_sleep(ms, 1);
    return true;
}

// Lets the browser run for ms, rounded up to a whole millisecond.
void WebSleepFor(double ms) { pallorin_web_sleep(static_cast<int>(std::ceil(ms)), 0); }

// The page's title, as the window's.
void WebSetTitle(const std::string& title) { web_set_title(title.c_str()); }

// The page shows the blink with its looks enlarged as the canvas shows the picture, in step
// with the program's clock; a picture reduced to fit is left to the program's own steps.
bool WebShowBlink(const ScreenBlink* blink) {
    if (!blink) return web_hide_blink(), true;
    const Letterbox box = CanvasBox();
    const int k = WholeFactor(box);
    if (k == 0 || !web.shownValid) return false;
    if (blink->width == 0) return web_hide_blink(), true;  // nothing to see change
    uint32_t palette[16];
    CanvasPalette(palette);
    const PixelArea area{0, 0, blink->width, blink->height};
    for (int i = 0; i < 2; ++i)
        EnlargeArea(blink->looks[i].data(), blink->width, palette, area, k, web.looks[i]);
    web_show_blink(web.looks[0].data(), web.looks[1].data(), blink->width * k, blink->height * k,
                   box.x + blink->x * k, box.y + blink->y * k,
                   web.startMs + static_cast<double>(blink->startMs),
                   static_cast<double>(blink->stepMs));
    return true;
}

// True while the canvas shows the program.
bool WebOpen() { return web.displayOpen; }

// The page counts the program's input waits, for tests that must know it waits.
void WebWaitBegins() { web_count_wait(); }

// What the pacer asks of the page.
const DisplayDriver WebDriver = {
    WebOpen,
    WebPresent,
    WebPresentCostMs,
    WebWholePresentCostMs,
    WebNextEvent,
    WebPumpEvents,
    WebWaitForEvent,
    WebSleepFor,
    WebSetTitle,
    WebWaitBegins,
    WebShowBlink,
    NowMs,
    0,
    -1,  // a wait sleeps until an event or its deadline: no timer wakes the page meanwhile
};

// The files of a save as the browser's downloads: the page has no folder of its own.
bool WebSaveFiles(const std::string& prefix, const std::vector<SavedFile>& files, std::string& name,
                  std::string& reason) {
    if (files.empty()) return reason = "there is nothing to save", false;
    const std::string stem = NumberedStem(prefix, ++web.saves);
    for (const SavedFile& f : files)
        web_download((stem + f.extension).c_str(), f.bytes.data(),
                     static_cast<int>(f.bytes.size()));
    name = stem + files[0].extension;
    return true;
}

// Nothing opens yet: the canvas is the page's.
bool WebStart(const PlatformSettings&, std::string&) {
    web = WebState{};
    web.startMs = emscripten_get_now();
    StartPacer(WebDriver);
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
    web.shown.assign(web.rgba.size(), 0);
    web.shownValid = false;
    web.displayOpen = true;
    PacerDisplayOpened();
    ShowCurrentTitle();
    // No picture yet: the first wait or pause shows the first screen drawn, and a black one
    // before it would cost the page's start a picture of the whole canvas.
    RepaintDisplay();
    return true;
}

// The canvas goes black.
void WebCloseDisplay() {
    if (!web.displayOpen) return;
    web_hide_blink();
    std::fill(web.rgba.begin(), web.rgba.end(), 0xFF000000u);
    const Letterbox box = CanvasBox();
    web_present(web.rgba.data(), web.frameWidth, web.frameHeight, box.x, box.y, box.w, box.h);
    web.shownValid = false;
    web.displayOpen = false;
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
// The page has no files of the user's to read a script from or save into (a device named
// instead, /dev/tty, would ask for each line in a dialog, /dev/urandom would be read for
// 32 MiB), and no run without its canvas: these are refused before anything is read.
std::string PageSettingsProblem(const PlatformSettings& settings) {
    if (!web_page_ready()) return "";
    const char* option = settings.headless              ? "--headless"
                         : !settings.scriptPath.empty() ? "--script"
                         : !settings.saveDir.empty()    ? "--save-dir"
                                                        : nullptr;
    return option ? std::string("option ") + option + " does not work in the browser" : "";
}

const Backend WebBackend = {
    WebStart,  WebStop,        WebOpenDisplay,  WebCloseDisplay, PacedWait,
    PacedPoll, PacedSleep,     PacedPauseUntil, PacedShowBy,     WebClockMs,
    WebTone,   WebShowPointer, PacedShowPaused, PacedShowNotice, WebSaveFiles,
};
