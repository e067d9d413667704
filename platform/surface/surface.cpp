// surface.cpp - the 16-colour raster surface: one indexed framebuffer sized for the largest
// mode, emulated adapters, and clipped lines, spans, polygons, ellipses and bitmap text.
//
// Every primitive works in 64-bit screen coordinates and is clipped against the visible
// rectangle (the drawing area while it clips, else the whole screen) before any pixel is
// touched, so no coordinate can overflow, write outside, or make a loop longer than the
// visible part of the shape.

#include "platform.h"

#include <sys/mman.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform_internal.h"
#include "surface/font.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
static constexpr int MaxWidth = 640;
static constexpr int MaxHeight = 480;
static constexpr int MaxTextSize = 10;
static constexpr int MaxCrossings = 512;  // edges one scanline of a filled polygon may cross

// For every value of a font row, its eight pixels as bytes, 0xFF where the row's bit is set
// (the leftmost pixel is the high bit): a glyph row is then one masked write of 8 bytes.
struct RowMaskTable {
    uint8_t bytes[256][GlyphPixels];
};
static constexpr RowMaskTable RowMasks = [] {
    RowMaskTable masks{};
    for (int value = 0; value < 256; ++value)
        for (int k = 0; k < GlyphPixels; ++k)
            masks.bytes[value][k] = (value & (0x80 >> k)) ? 0xFF : 0;
    return masks;
}();

static constexpr uint32_t Palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct GraphicsModeInfo {
    int16_t adapterClass;
    int16_t mode;
    int width;
    int height;
    int colours;
};

// The modes each adapter class offers; the last one of a class is its best mode.
static constexpr GraphicsModeInfo Modes[] = {
    {AdapterCGA, 4, 640, 200, 2},    {AdapterMCGA, 4, 640, 200, 2}, {AdapterMCGA, 5, 640, 480, 2},
    {AdapterEGA, 0, 640, 200, 16},   {AdapterEGA, 1, 640, 350, 16}, {AdapterEGA64, 0, 640, 200, 16},
    {AdapterEGA64, 1, 640, 350, 16}, {AdapterVGA, 0, 640, 200, 16}, {AdapterVGA, 1, 640, 350, 16},
    {AdapterVGA, 2, 640, 480, 16},
};

struct EmulatedAdapter {
    const char* name;
    int16_t adapterClass;  // 0: no adapter at all
};

static constexpr EmulatedAdapter Adapters[] = {
    {"vga", AdapterVGA},   {"ega", AdapterEGA}, {"ega64", AdapterEGA64},
    {"mcga", AdapterMCGA}, {"cga", AdapterCGA}, {"none", 0},
};

// A pixel rectangle of the screen, corners inclusive.
struct ClipRect {
    int64_t x1, y1, x2, y2;
};

struct SurfaceState {
    int width;
    int height;
    int colours;
    int16_t adapterClass;
    bool open;
    int16_t lastError;
    std::string displayReason;
    int areaX1, areaY1, areaX2, areaY2;  // drawing area, screen pixels
    bool clip;
    int penX, penY;
    uint8_t drawColour;
    uint8_t fillColour;
    bool vertical;
    int textSize;
    int anchorH, anchorV;
    uint64_t version;
};

//------------------------------------------------------------------------------------
// Module state
//------------------------------------------------------------------------------------
// The framebuffer, kept out of the state record: the record's non-zero start values would
// put its 300 KB into the program file, which every process then copies page by page; on
// its own it is zero-filled memory, page aligned (PrefaultFramebuffer).
alignas(4096) static uint8_t framebuffer[MaxWidth * MaxHeight];
static SurfaceState surface = {640, 480, 16,    AdapterVGA, false,      0,         "",
                               0,   0,   639,   479,        true,       0,         0,
                               15,  15,  false, 1,          AnchorLeft, AnchorTop, 0};

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Colour numbers wrap modulo 16, so no other index ever reaches the palette.
static uint8_t ColourIndex(int colour) { return static_cast<uint8_t>(colour & 15); }

// Absolute value; the arguments here stay far inside the 64-bit range.
static int64_t Abs64(int64_t v) { return v < 0 ? -v : v; }

// Floor of n / d for a positive d. Lines on the screen keep both within 64 bits, where the
// division is a single instruction instead of a call.
static int64_t FloorDiv(__int128 n, __int128 d) {
    if (n >= INT64_MIN && n <= INT64_MAX && d <= INT64_MAX) {
        const int64_t n64 = static_cast<int64_t>(n), d64 = static_cast<int64_t>(d);
        const int64_t q = n64 / d64;
        return (n64 % d64 != 0 && n64 < 0) ? q - 1 : q;
    }
    __int128 q = n / d;
    if (n % d != 0 && n < 0) --q;
    return static_cast<int64_t>(q);
}

// The rectangle drawing may touch: the drawing area while it clips, else the screen.
static ClipRect VisibleRect() {
    if (surface.clip) return {surface.areaX1, surface.areaY1, surface.areaX2, surface.areaY2};
    return {0, 0, surface.width - 1, surface.height - 1};
}

// Drawing-area coordinates to screen coordinates.
static int64_t ScreenX(int64_t x) { return x + surface.areaX1; }
static int64_t ScreenY(int64_t y) { return y + surface.areaY1; }

// True when the screen pixel lies in the rectangle.
static bool Inside(const ClipRect& r, int64_t x, int64_t y) {
    return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

// One row of pixels from xa to xb, cut to the rectangle.
static void FillSpan(const ClipRect& r, int64_t y, int64_t xa, int64_t xb, uint8_t colour) {
    if (y < r.y1 || y > r.y2) return;
    xa = std::max(xa, r.x1);
    xb = std::min(xb, r.x2);
    if (xa > xb) return;
    std::memset(&framebuffer[y * surface.width + xa], colour, static_cast<size_t>(xb - xa + 1));
}

// A filled rectangle cut to the clip rectangle; corners in any order.
static void FillRect(const ClipRect& r, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                     uint8_t colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    for (int64_t y = std::max(y1, r.y1); y <= std::min(y2, r.y2); ++y)
        FillSpan(r, y, x1, x2, colour);
}

// Ceiling of n / d for a positive d.
static int64_t CeilDiv(__int128 n, __int128 d) { return -FloorDiv(-n, d); }

// The steps first..last of a line with major extent da > 0 and minor extent db != 0 cut to
// those whose minor offset lies in lo..hi. Step i is at minor offset db * i / da rounded,
// halves towards +infinity: floor((2*i*db + da) / (2*da)), monotone in i, so each bound is
// where it crosses lo or hi, solved for i.
static void StepsWithinMinor(int64_t da, int64_t db, int64_t lo, int64_t hi, int64_t& first,
                             int64_t& last) {
    const __int128 twoDa = static_cast<__int128>(2) * da;
    if (db > 0) {
        // offset >= lo from the first step on, offset > hi from the one after the last.
        first = std::max(first, CeilDiv(twoDa * lo - da, static_cast<__int128>(2) * db));
        last = std::min(last, CeilDiv(twoDa * (hi + 1) - da, static_cast<__int128>(2) * db) - 1);
        return;
    }
    // Falling: offset <= hi from the first step on, offset < lo from the one after the last.
    const __int128 twoE = static_cast<__int128>(-2) * db;
    first = std::max(first, FloorDiv(da - twoDa * (hi + 1), twoE) + 1);
    last = std::min(last, FloorDiv(da - twoDa * lo, twoE));
}

// The pixels of the line from (x1, y1) to (x2, y2), both ends included, inside r. The line is
// first put in a canonical order (along its major axis, from the lower end), so the same two
// points give the same pixels whichever is first, and clipping only drops pixels: a clipped
// line is exactly the visible part of the whole one.
static void RasterLine(const ClipRect& clipRect, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       uint8_t colour) {
    ClipRect r = clipRect;
    bool steep = Abs64(y2 - y1) > Abs64(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
        std::swap(r.x1, r.y1);
        std::swap(r.x2, r.y2);
    }
    if (x2 < x1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int64_t da = x2 - x1, db = y2 - y1;
    int64_t first = std::max<int64_t>(0, r.x1 - x1), last = std::min(da, r.x2 - x1);
    if (first > last) return;
    int64_t lo = r.y1 - y1, hi = r.y2 - y1;  // allowed minor offsets
    if (db == 0) {
        // No minor steps (frames, boxes, axes): a row is one span, a column one stride.
        if (lo > 0 || hi < 0) return;
        if (!steep) {
            std::memset(&framebuffer[y1 * surface.width + x1 + first], colour,
                        static_cast<size_t>(last - first + 1));
            return;
        }
        for (int64_t at = (x1 + first) * surface.width + y1,
                     end = at + (last - first) * surface.width;
             at <= end; at += surface.width)
            framebuffer[at] = colour;
        return;
    }
    if (db == da || db == -da) {
        // A diagonal (the animation's crosses; never steep) steps a row on every pixel: step i
        // is at minor offset +-i, so the clip bounds i directly and no remainder is kept.
        const int64_t rowStep = db > 0 ? surface.width : -surface.width;
        first = std::max(first, db > 0 ? lo : -hi);
        last = std::min(last, db > 0 ? hi : -lo);
        for (int64_t i = first, at = y1 * surface.width + x1 + first * (1 + rowStep); i <= last;
             ++i, at += 1 + rowStep)
            framebuffer[at] = colour;
        return;
    }
    if (std::min<int64_t>(0, db) < lo || std::max<int64_t>(0, db) > hi) {
        StepsWithinMinor(da, db, lo, hi, first, last);
        if (first > last) return;
    }
    // Bresenham from step `first`: rem is (2*i*db + da) mod 2*da.
    int64_t twoDa = 2 * da, twoDb = 2 * db;
    int64_t minor = 0, rem = da;
    if (first > 0) {
        __int128 num = static_cast<__int128>(2) * first * db + da;
        minor = FloorDiv(num, twoDa);
        rem = static_cast<int64_t>(num - static_cast<__int128>(minor) * twoDa);
    }
    int64_t major = x1 + first;
    minor += y1;
    int64_t majorStep = steep ? surface.width : 1;
    int64_t minorStep = steep ? 1 : surface.width;
    int64_t at = steep ? major * surface.width + minor : minor * surface.width + major;
    // One loop per direction of the minor axis: rem only grows or only shrinks.
    if (db > 0) {
        for (int64_t i = first; i <= last; ++i) {
            framebuffer[at] = colour;
            at += majorStep;
            rem += twoDb;
            if (rem >= twoDa) {
                rem -= twoDa;
                at += minorStep;
            }
        }
        return;
    }
    for (int64_t i = first; i <= last; ++i) {
        framebuffer[at] = colour;
        at += majorStep;
        rem += twoDb;
        if (rem < 0) {
            rem += twoDa;
            at -= minorStep;
        }
    }
}

// A line in drawing-area coordinates, in the drawing colour.
static void AreaLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    RasterLine(VisibleRect(), ScreenX(x1), ScreenY(y1), ScreenX(x2), ScreenY(y2),
               surface.drawColour);
}

// The closed outline through the points, in the drawing colour.
static void PolygonOutline(int n, const PixelPoint* points) {
    for (int i = 0; i < n; ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[(i + 1) % n];
        AreaLine(a.x, a.y, b.x, b.y);
    }
}

// Sorts a few crossings in place.
static void SortCrossings(double* crossings, int count) {
    for (int i = 1; i < count; ++i) {
        double v = crossings[i];
        int j = i - 1;
        for (; j >= 0 && crossings[j] > v; --j) crossings[j + 1] = crossings[j];
        crossings[j + 1] = v;
    }
}

// Even-odd scanline fill of the polygon's interior: pixel centres sit on integer
// coordinates, an edge counts on the rows from its upper end up to, not including, its
// lower end, and each span is half-open on the right; the outline drawn afterwards covers
// the edges themselves.
static void PolygonInterior(int n, const PixelPoint* points, uint8_t colour) {
    ClipRect r = VisibleRect();
    int64_t top = ScreenY(points[0].y), bottom = top;
    for (int i = 1; i < n; ++i) {
        top = std::min(top, ScreenY(points[i].y));
        bottom = std::max(bottom, ScreenY(points[i].y));
    }
    double crossings[MaxCrossings];
    for (int64_t y = std::max(top, r.y1); y <= std::min(bottom, r.y2); ++y) {
        int count = 0;
        for (int i = 0; i < n && count < MaxCrossings; ++i) {
            const PixelPoint& a = points[i];
            const PixelPoint& b = points[(i + 1) % n];
            int64_t ya = ScreenY(a.y), yb = ScreenY(b.y);
            if ((ya <= y && y < yb) || (yb <= y && y < ya)) {
                double xa = static_cast<double>(ScreenX(a.x)),
                       xb = static_cast<double>(ScreenX(b.x));
                crossings[count++] =
                    xa + (static_cast<double>(y - ya)) * (xb - xa) / static_cast<double>(yb - ya);
            }
        }
        SortCrossings(crossings, count);
        for (int k = 0; k + 1 < count; k += 2) {
            double left = std::ceil(crossings[k]), right = std::ceil(crossings[k + 1]) - 1;
            if (right < static_cast<double>(r.x1) || left > static_cast<double>(r.x2)) continue;
            FillSpan(r, y, static_cast<int64_t>(std::max(left, static_cast<double>(r.x1))),
                     static_cast<int64_t>(std::min(right, static_cast<double>(r.x2))), colour);
        }
    }
}

// Half-width of the ellipse row k steps from the centre: the pixels whose centres lie inside
// the ellipse with radii enlarged by half a pixel. w is never negative, so truncating it is
// its floor, without a call.
static int64_t EllipseHalfWidth(int64_t k, int64_t rx, int64_t ry) {
    double t = static_cast<double>(k) / (static_cast<double>(ry) + 0.5);
    double w = (static_cast<double>(rx) + 0.5) * std::sqrt(std::max(0.0, 1.0 - t * t));
    return std::min(rx, static_cast<int64_t>(w));
}

// Top-left screen corner of a text box of the given size under the current anchors. The
// anchor point is a pixel boundary: left/top put the box's first pixel at it, right/bottom
// put the box's last pixel just before it, and centre puts it size / 2 (integer division)
// pixels before it, so an 8n-pixel text centred on x covers x - 4n to x + 4n - 1.
static std::pair<int64_t, int64_t> AnchoredCorner(int64_t x, int64_t y, int64_t boxWidth,
                                                  int64_t boxHeight) {
    int64_t left = surface.anchorH == AnchorCentre  ? x - boxWidth / 2
                   : surface.anchorH == AnchorRight ? x - boxWidth
                                                    : x;
    int64_t top = surface.anchorV == AnchorCentre   ? y - boxHeight / 2
                  : surface.anchorV == AnchorBottom ? y - boxHeight
                                                    : y;
    return {left, top};
}

// One glyph with its top-left corner at (x, y) on screen; vertical glyphs are turned a quarter
// turn counter-clockwise, so their tops face left and the text reads upwards.
static void DrawGlyph(const ClipRect& r, int64_t x, int64_t y, const uint8_t* rows, int size,
                      uint8_t colour) {
    // Most text is upright at size 1 and wholly inside its area: straight into the rows.
    if (size == 1 && !surface.vertical && x >= r.x1 && x + GlyphPixels - 1 <= r.x2 && y >= r.y1 &&
        y + GlyphPixels - 1 <= r.y2) {
        const uint64_t ink = 0x0101010101010101ULL * colour;
        for (int gy = 0; gy < GlyphPixels; ++gy) {
            uint8_t* row = framebuffer + (y + gy) * surface.width + x;
            uint64_t mask = 0, pixels = 0;
            std::memcpy(&mask, RowMasks.bytes[rows[gy]], sizeof mask);
            std::memcpy(&pixels, row, sizeof pixels);
            pixels = (pixels & ~mask) | (ink & mask);
            std::memcpy(row, &pixels, sizeof pixels);
        }
        return;
    }
    for (int gy = 0; gy < GlyphPixels; ++gy) {
        for (int gx = 0; gx < GlyphPixels; ++gx) {
            if (!(rows[gy] & (0x80 >> gx))) continue;
            int64_t px = surface.vertical ? x + gy * size : x + gx * size;
            int64_t py = surface.vertical ? y + (GlyphPixels - 1 - gx) * size : y + gy * size;
            if (size == 1) {
                if (Inside(r, px, py)) framebuffer[py * surface.width + px] = colour;
            } else {
                FillRect(r, px, py, px + size - 1, py + size - 1, colour);
            }
        }
    }
}

// The mode entry for a class and mode, or nullptr when the class does not offer it.
static const GraphicsModeInfo* FindMode(int16_t adapterClass, int16_t mode) {
    for (const GraphicsModeInfo& m : Modes)
        if (m.adapterClass == adapterClass && m.mode == mode) return &m;
    return nullptr;
}

// The last, and best, mode the class offers.
static int16_t BestMode(int16_t adapterClass) {
    int16_t best = 0;
    for (const GraphicsModeInfo& m : Modes)
        if (m.adapterClass == adapterClass) best = m.mode;
    return best;
}

// Tells the backends that pixels may have changed.
static void Changed() { ++surface.version; }

// The framebuffer's pages taken from the system in one call where it offers that (Linux
// 5.14 on), instead of one page fault for each of its 75 pages as the clear first writes
// them; the page aligned array lets the call cover all of it.
static void PrefaultFramebuffer() {
#if defined(MADV_POPULATE_WRITE)
    madvise(framebuffer, sizeof framebuffer, MADV_POPULATE_WRITE);
#endif
}

//------------------------------------------------------------------------------------
// Public functions: adapters and errors
//------------------------------------------------------------------------------------
// Reports the emulated adapter's class and best mode.
void DetectAdapter(int16_t& adapterClass, int16_t& mode) {
    if (surface.adapterClass == 0) {
        adapterClass = GraphicsNotDetected;
        mode = 0;
        surface.lastError = GraphicsNotDetected;
        return;
    }
    adapterClass = surface.adapterClass;
    mode = BestMode(surface.adapterClass);
}

// Opens the mode on a display of its size; the directory of driver files is not needed.
void OpenGraphics(int16_t& adapterClass, int16_t& mode, const std::string&) {
    if (surface.adapterClass == 0) {
        surface.lastError = GraphicsNotDetected;
        return;
    }
    if (adapterClass == AdapterDetect) DetectAdapter(adapterClass, mode);
    const GraphicsModeInfo* info =
        adapterClass == surface.adapterClass ? FindMode(adapterClass, mode) : nullptr;
    if (!info) {
        surface.lastError = GraphicsInvalidMode;
        return;
    }
    std::string reason;
    if (!PlatformOpenDisplay(info->width, info->height, reason)) {
        surface.displayReason = reason;
        surface.lastError = GraphicsNoDisplay;
        return;
    }
    surface.width = info->width;
    surface.height = info->height;
    surface.colours = info->colours;
    surface.open = true;
    PrefaultFramebuffer();
    std::memset(framebuffer, 0, sizeof framebuffer);
    ResetDrawingState();
    Changed();
}

// Reading the error clears it.
int16_t LastGraphicsError() {
    int16_t code = surface.lastError;
    surface.lastError = GraphicsOk;
    return code;
}

// The text shown after "Graphics Error: "; a display failure gives the backend's reason.
std::string GraphicsErrorText(int16_t code) {
    switch (code) {
        case GraphicsOk:
            return "No error";
        case GraphicsNotDetected:
            return "No graphics adapter found";
        case GraphicsNoDisplay:
            return surface.displayReason.empty() ? "No display could be opened"
                                                 : surface.displayReason;
        case GraphicsInvalidMode:
            return "Graphics mode not offered by this adapter";
        case GraphicsBadArea:
            return "Drawing area off the screen or inverted";
        default:
            return "Unknown graphics error";
    }
}

// Closes graphics and gives the display back to the backend.
void RestoreTextMode() {
    PlatformCloseDisplay();
    surface.open = false;
    Changed();
}

bool GraphicsOpen() { return surface.open; }

//------------------------------------------------------------------------------------
// Public functions: drawing state
//------------------------------------------------------------------------------------
// The default drawing state over the whole screen of the open mode.
void ResetDrawingState() {
    surface.areaX1 = 0;
    surface.areaY1 = 0;
    surface.areaX2 = surface.width - 1;
    surface.areaY2 = surface.height - 1;
    surface.clip = true;
    surface.penX = 0;
    surface.penY = 0;
    surface.drawColour = 15;
    surface.fillColour = 15;
    surface.vertical = false;
    surface.textSize = 1;
    surface.anchorH = AnchorLeft;
    surface.anchorV = AnchorTop;
}

// The whole drawing area, clipping or not, becomes colour 0.
void ClearDrawingArea() {
    ClipRect area = {surface.areaX1, surface.areaY1, surface.areaX2, surface.areaY2};
    FillRect(area, area.x1, area.y1, area.x2, area.y2, 0);
    surface.penX = 0;
    surface.penY = 0;
    Changed();
}

// Takes the rectangle as the new drawing area unless it leaves the screen or is inverted.
void SetDrawingArea(int x1, int y1, int x2, int y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 >= surface.width || y2 >= surface.height || x1 > x2 || y1 > y2) {
        surface.lastError = GraphicsBadArea;
        return;
    }
    surface.areaX1 = x1;
    surface.areaY1 = y1;
    surface.areaX2 = x2;
    surface.areaY2 = y2;
    surface.clip = clip;
}

int MaxPixelX() { return surface.width - 1; }
int MaxPixelY() { return surface.height - 1; }

// The window shows square pixels on every mode.
void PixelAspect(int& xAspect, int& yAspect) {
    xAspect = 10000;
    yAspect = 10000;
}

void SetDrawColour(int colour) { surface.drawColour = ColourIndex(colour); }
int GetDrawColour() { return surface.drawColour; }

// Every pattern fills solid.
void SetFill(int, int colour) { surface.fillColour = ColourIndex(colour); }

//------------------------------------------------------------------------------------
// Public functions: lines, boxes, polygons, ellipses
//------------------------------------------------------------------------------------
void MovePen(int x, int y) {
    surface.penX = x;
    surface.penY = y;
}

// Draws from the pen and moves the pen to the end.
void DrawTo(int x, int y) {
    AreaLine(surface.penX, surface.penY, x, y);
    MovePen(x, y);
    Changed();
}

// Both end pixels are drawn; the pen stays where it was.
void DrawLine(int x1, int y1, int x2, int y2) {
    AreaLine(x1, y1, x2, y2);
    Changed();
}

// The pixels of DrawLine(x - arm, y - arm, x + arm, y + arm) and of DrawLine(x - arm,
// y + arm, x + arm, y - arm), each kept or dropped alone as a clipped line keeps them, in
// one pass: the animation's running crosses are most of its lines.
void DrawDiagonalCross(int x, int y, int arm) {
    const ClipRect r = VisibleRect();
    const int64_t cx = ScreenX(x), cy = ScreenY(y), a = arm;
    if (a >= 0 && cx - a >= r.x1 && cx + a <= r.x2 && cy - a >= r.y1 && cy + a <= r.y2) {
        // Wholly visible, as nearly every cross is: no pixel needs its own test.
        uint8_t* centre = framebuffer + cy * surface.width + cx;
        const int64_t down = surface.width + 1, up = 1 - surface.width;
        for (int64_t d = -a; d <= a; ++d) centre[d * down] = centre[d * up] = surface.drawColour;
        Changed();
        return;
    }
    for (int64_t d = std::max(-a, r.x1 - cx), last = std::min(a, r.x2 - cx); d <= last; ++d) {
        const int64_t px = cx + d;
        if (cy + d >= r.y1 && cy + d <= r.y2)
            framebuffer[(cy + d) * surface.width + px] = surface.drawColour;
        if (cy - d >= r.y1 && cy - d <= r.y2)
            framebuffer[(cy - d) * surface.width + px] = surface.drawColour;
    }
    Changed();
}

// The outline of the rectangle, corners in any order.
void DrawRectangle(int x1, int y1, int x2, int y2) {
    AreaLine(x1, y1, x2, y1);
    AreaLine(x2, y1, x2, y2);
    AreaLine(x2, y2, x1, y2);
    AreaLine(x1, y2, x1, y1);
    Changed();
}

// The rectangle filled in the fill colour, corners inclusive and in any order, no outline.
void FillBox(int x1, int y1, int x2, int y2) {
    FillRect(VisibleRect(), ScreenX(x1), ScreenY(y1), ScreenX(x2), ScreenY(y2), surface.fillColour);
    Changed();
}

// The front face filled and outlined; the side (and top) faces outlined, `depth` pixels up
// and to the right of the front face.
void FillBoxWithDepth(int x1, int y1, int x2, int y2, int depth, bool top) {
    int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    int64_t upper = std::min(y1, y2), lower = std::max(y1, y2);
    int64_t d = depth;
    FillRect(VisibleRect(), ScreenX(left), ScreenY(upper), ScreenX(right), ScreenY(lower),
             surface.fillColour);
    AreaLine(left, upper, right, upper);
    AreaLine(right, upper, right, lower);
    AreaLine(right, lower, left, lower);
    AreaLine(left, lower, left, upper);
    AreaLine(right, lower, right + d, lower - d);
    AreaLine(right + d, lower - d, right + d, upper - d);
    AreaLine(right + d, upper - d, right, upper);
    if (top) {
        AreaLine(left, upper, left + d, upper - d);
        AreaLine(left + d, upper - d, right + d, upper - d);
    }
    Changed();
}

// The closed outline; the last point joins the first.
void DrawPolygon(int n, const PixelPoint* points) {
    if (n <= 0 || !points) return;
    PolygonOutline(n, points);
    Changed();
}

// The interior in the fill colour, then the outline in the drawing colour.
void FillPolygon(int n, const PixelPoint* points) {
    if (n <= 0 || !points) return;
    PolygonInterior(n, points, surface.fillColour);
    PolygonOutline(n, points);
    Changed();
}

// Row by row: the span in the fill colour between its outline pixels in the drawing colour,
// which reach inwards to one past the next row's half-width so the outline stays connected.
// The half-widths are worked out once for each distance from the centre that a visible row
// has (and the next one out): the rows above and below the centre share them, and the
// animated pendulum's bob is drawn and erased at every step.
void DrawFilledEllipse(int x, int y, int xRadius, int yRadius) {
    ClipRect r = VisibleRect();
    int64_t cx = ScreenX(x), cy = ScreenY(y);
    int64_t rx = Abs64(xRadius), ry = Abs64(yRadius);
    int64_t firstRow = std::max(-ry, r.y1 - cy), lastRow = std::min(ry, r.y2 - cy);
    if (firstRow > lastRow) {
        Changed();
        return;
    }
    // At most MaxHeight visible rows, so at most that many distances and the one beyond.
    const int64_t nearest = firstRow > 0 ? firstRow : lastRow < 0 ? -lastRow : 0;
    const int64_t farthest = std::max(Abs64(firstRow), Abs64(lastRow));
    int64_t widths[MaxHeight + 2];
    for (int64_t k = nearest; k <= farthest + 1; ++k)
        widths[k - nearest] = k <= ry ? EllipseHalfWidth(k, rx, ry) : -1;
    for (int64_t dy = firstRow; dy <= lastRow; ++dy) {
        const int64_t k = Abs64(dy), w = widths[k - nearest];
        const int64_t inner = std::min(widths[k + 1 - nearest] + 1, w);
        FillSpan(r, cy + dy, cx - w, cx - inner, surface.drawColour);
        FillSpan(r, cy + dy, cx - inner + 1, cx + inner - 1, surface.fillColour);
        FillSpan(r, cy + dy, cx + inner, cx + w, surface.drawColour);
    }
    Changed();
}

//------------------------------------------------------------------------------------
// Public functions: text
//------------------------------------------------------------------------------------
// Only font 0 exists; other fonts draw with it. Sizes below 1 act as 1, above 10 as 10.
void SetTextFont(int, int direction, int size) {
    surface.vertical = direction == TextVertical;
    surface.textSize = std::clamp(size, 1, MaxTextSize);
}

// Anchors outside 0-2 are taken as the nearest one.
void SetTextAnchor(int horizontal, int vertical) {
    surface.anchorH = std::clamp(horizontal, 0, 2);
    surface.anchorV = std::clamp(vertical, 0, 2);
}

// Draws only the characters whose cells meet the visible rectangle.
void DrawTextAt(int x, int y, const std::string& text) {
    ClipRect r = VisibleRect();
    int64_t cell = int64_t{GlyphPixels} * surface.textSize;
    int64_t length = cell * static_cast<int64_t>(text.size());
    auto [left, top] = surface.vertical ? AnchoredCorner(ScreenX(x), ScreenY(y), cell, length)
                                        : AnchoredCorner(ScreenX(x), ScreenY(y), length, cell);
    // Characters run rightwards from the left, or upwards from the bottom when vertical.
    int64_t along1 = surface.vertical ? r.y1 : r.x1, along2 = surface.vertical ? r.y2 : r.x2;
    int64_t across1 = surface.vertical ? r.x1 : r.y1, across2 = surface.vertical ? r.x2 : r.y2;
    int64_t start = surface.vertical ? top : left, across = surface.vertical ? left : top;
    if (across + cell - 1 < across1 || across > across2 || text.empty()) {
        Changed();
        return;
    }
    int64_t n = static_cast<int64_t>(text.size());
    // Cell i covers start + i*cell .. start + i*cell + cell - 1 (counted from the bottom when
    // vertical).
    int64_t lo = surface.vertical ? start + length - 1 - along2 : along1 - start;
    int64_t hi = surface.vertical ? start + length - 1 - along1 : along2 - start;
    int64_t first = std::max<int64_t>(0, FloorDiv(lo, cell)),
            last = std::min(n - 1, FloorDiv(hi, cell));
    for (int64_t i = first; i <= last; ++i) {
        const uint8_t* rows = FontGlyph(static_cast<unsigned char>(text[static_cast<size_t>(i)]));
        if (surface.vertical)
            DrawGlyph(r, left, top + length - (i + 1) * cell, rows, surface.textSize,
                      surface.drawColour);
        else
            DrawGlyph(r, left + i * cell, top, rows, surface.textSize, surface.drawColour);
    }
    Changed();
}

//------------------------------------------------------------------------------------
// Public functions: the framebuffer
//------------------------------------------------------------------------------------
int SurfaceWidth() { return surface.width; }
int SurfaceHeight() { return surface.height; }
const uint8_t* SurfacePixels() { return framebuffer; }

// The colour number at a screen pixel.
int SurfacePixel(int x, int y) {
    if (x < 0 || y < 0 || x >= surface.width || y >= surface.height) return -1;
    return framebuffer[y * surface.width + x];
}

// Two-colour adapters show black and blue black and every other colour white: blue is the
// dark ground that white text is written on, so text stays readable where both would be white.
uint32_t SurfaceRGB(int colour) {
    uint8_t c = ColourIndex(colour);
    if (surface.colours == 2) return c == 0 || c == 1 ? 0x000000 : 0xFFFFFF;
    return Palette[c];
}

uint64_t SurfaceVersion() { return surface.version; }

// Chooses what detection finds; an unknown name changes nothing.
bool SetEmulatedAdapter(const std::string& name) {
    for (const EmulatedAdapter& a : Adapters) {
        if (name == a.name) {
            surface.adapterClass = a.adapterClass;
            return true;
        }
    }
    return false;
}

// The message names every adapter there is, so the table is its one list.
std::string AdapterProblem(const std::string& name) {
    std::string names;
    for (const EmulatedAdapter& a : Adapters) {
        if (name == a.name) return "";
        names += std::string(names.empty()                  ? ""
                             : &a == std::end(Adapters) - 1 ? " or "
                                                            : ", ") +
                 a.name;
    }
    return "unknown adapter '" + ShownWord(name) + "' (use " + names + ")";
}

// A class's best mode is the one graphics start-up opens; "none" still needs a range for
// the pointer lines of scripts.
bool EmulatedFrameSize(const std::string& name, int& width, int& height) {
    for (const EmulatedAdapter& a : Adapters) {
        if (name != a.name) continue;
        const GraphicsModeInfo* best = FindMode(a.adapterClass, BestMode(a.adapterClass));
        width = best ? best->width : MaxWidth;
        height = best ? best->height : MaxHeight;
        return true;
    }
    return false;
}

// Program start: no graphics, a blank 640x480 framebuffer, vga emulated.
void ResetSurface() {
    std::memset(framebuffer, 0, sizeof framebuffer);
    surface.width = 640;
    surface.height = 480;
    surface.colours = 16;
    surface.adapterClass = AdapterVGA;
    surface.open = false;
    surface.lastError = GraphicsOk;
    surface.displayReason.clear();
    surface.version = 0;
    ResetDrawingState();
}
