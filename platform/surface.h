// surface.h - the 16-colour raster surface: an indexed framebuffer with a drawing area,
// a pen, colours, solid fills, polygons, ellipses and an 8x8 bitmap font.
//
// Coordinates are pixels, y downwards, relative to the top-left corner of the drawing area.
// Any coordinate is accepted: nothing is ever written outside the framebuffer, nor outside
// the drawing area while it clips.
#pragma once

#include <cstdint>
#include <string>

//------------------------------------------------------------------------------------
// Adapters and errors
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
void DrawTo(int x, int y);                       // draws from the pen and moves it
void DrawLine(int x1, int y1, int x2, int y2);   // both end pixels; pen unchanged
void DrawRectangle(int x1, int y1, int x2, int y2);
void FillBox(int x1, int y1, int x2, int y2);    // fill setting, no outline
// A 3-D bar: filled front face outlined in the drawing colour, plus outlined side and
// (when top is true) top faces of the given depth.
void FillBoxWithDepth(int x1, int y1, int x2, int y2, int depth, bool top);
void DrawPolygon(int n, const PixelPoint* points);
void FillPolygon(int n, const PixelPoint* points);  // fill, then outline in the drawing colour
void DrawFilledEllipse(int x, int y, int xRadius, int yRadius);

//------------------------------------------------------------------------------------
// Text: font 0 is the 8x8 bitmap font for codes 32-126
//------------------------------------------------------------------------------------
enum TextDirection : int { TextHorizontal = 0, TextVertical = 1 };  // vertical reads upwards
enum TextAnchor : int { AnchorLeft = 0, AnchorBottom = 0, AnchorCentre = 1, AnchorRight = 2, AnchorTop = 2 };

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
const uint8_t* SurfacePixels();       // SurfaceWidth() * SurfaceHeight() colour numbers
int SurfacePixel(int x, int y);       // screen pixel, -1 outside the framebuffer
uint32_t SurfaceRGB(int colour);      // 0xRRGGBB as the adapter shows the colour
uint64_t SurfaceVersion();            // grows whenever a pixel may have changed
// Which adapter DetectAdapter finds: "vga", "ega", "ega64", "mcga", "cga" or "none".
bool SetEmulatedAdapter(const std::string& name);
// Back to the state at program start (no graphics, vga emulated).
void ResetSurface();
