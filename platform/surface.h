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
    GraphicsInvalidMode = -10,  // mode not offered by the adapter class
    GraphicsBadArea = -11,      // drawing area off the screen or inverted
};

struct PixelPoint {
    int x;  // pixels
    int y;  // pixels
};

// Class and best mode of the emulated adapter; no adapter sets error -2.
void DetectAdapter(int16_t& adapterClass, int16_t& mode);
// Enters graphics mode for the class and mode; an empty directory is the current one.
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

void SetDrawColour(int colour);
int GetDrawColour();
void SetFill(int pattern, int colour);  // only pattern 1, solid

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

void SetTextFont(int font, int direction, int size);
void SetTextAnchor(int horizontal, int vertical);
void DrawTextAt(int x, int y, const std::string& text);  // drawing colour, no background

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
