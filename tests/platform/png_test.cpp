// Tests of the PNG screenshot: files read back with libpng, unwritable paths, failures midway,
// and the demonstration page of every drawing primitive.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform.h"
#include "support/temp_dir.h"
#include "tests/platform/surface_fixture.h"

namespace {

// Reads screenshots back with libpng and compares them with the framebuffer they were taken from.
// A test opens an adapter, draws, writes the screen or its top-left region to a PNG, and decodes
// that into one colour number per byte, the form in which FramebufferCopy gives the screen. To
// judge the size of the files, libpng also encodes the same pixels in memory as a yardstick. Two
// pictures do most of the work: seeded noise, which hardly compresses, and a page drawn with many
// different calls. The remaining tests cover refused regions, unwritable paths and a write that
// fails midway.
struct PngImage {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    // One 0xRRGGBB value for each entry of the file's palette.
    std::vector<uint32_t> palette;
    std::vector<uint8_t> alpha;  // the tRNS entries, empty when every colour is opaque
    // Row after row without padding: pixel x, y is at y * width + x. All zero if the file is not
    // an indexed image.
    std::vector<uint8_t> pixels;
};

// Reads an indexed PNG of 1 to 8 bits, one colour number per byte; false when the file is
// missing or not a PNG.
bool ReadIndexedPng(const std::string& path, PngImage* image) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here, so a damaged file ends in this branch. The
    // image may then be partly filled, and callers must not use it after false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    image->width = png_get_image_width(png, info);
    image->height = png_get_image_height(png, info);
    image->bitDepth = png_get_bit_depth(png, info);
    image->colourType = png_get_color_type(png, info);
    // The palette and the alpha entries belong to libpng and go with its structures, so both are
    // copied out before those are destroyed.
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    // Packed like the values of SurfaceRGB, to be compared directly: red 0x12, green 0x34 and blue
    // 0x56 give 0x123456.
    for (int i = 0; i < entries; ++i)
        image->palette.push_back(uint32_t(palette[i].red) << 16 | uint32_t(palette[i].green) << 8 |
                                 palette[i].blue);
    png_bytep alpha = nullptr;
    int alphaEntries = 0;
    // Without a tRNS chunk the call returns 0 and alpha stays empty. The chunk may hold fewer
    // entries than the palette; colours past its end are opaque.
    if (png_get_tRNS(png, info, &alpha, &alphaEntries, nullptr))
        image->alpha.assign(alpha, alpha + alphaEntries);
    image->pixels.resize(size_t(image->width) * image->height);
    // Makes libpng hand out one byte per pixel. Otherwise a 4-bit row of 640 pixels would arrive
    // as 320 bytes holding two pixels each.
    png_set_packing(png);
    // Rows of other colour types can take more than one byte per pixel and would run past the
    // space set aside, so they are not read; the caller sees the type in colourType.
    if (image->colourType == PNG_COLOR_TYPE_PALETTE)
        for (png_uint_32 y = 0; y < image->height; ++y)
            png_read_row(png, &image->pixels[y * image->width], nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return true;
}

// Asks only whether the path exists, not whether it can be read or is a regular file.
bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string FileBytes(const std::string& path) {
    std::string bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, n);
        std::fclose(file);
    }
    return bytes;
}

// libpng calls this for each piece of output; the pointer it gives back is the string passed to
// png_set_write_fn.
void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// The top-left corner of the framebuffer as libpng writes it with the screenshot's filter and
// zlib's run-length strategy: 4-bit palette, every row Up-filtered, level 2 and memory level
// 6, colour 0 clear where asked.
std::string LibpngEncoding(int width, int height, bool colourZeroClear) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        // With an empty result the size check allows only 8 bytes, so a failure here makes that
        // test fail instead of pass unnoticed.
        return "";
    }
    png_set_write_fn(png, &bytes, AppendPngBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int c = 0; c < 16; ++c)
        palette[c] = {png_byte(SurfaceRGB(c) >> 16), png_byte(SurfaceRGB(c) >> 8),
                      png_byte(SurfaceRGB(c))};
    png_set_PLTE(png, info, palette, 16);
    png_byte clearZero = 0;
    // A single entry is enough: it makes colour 0 clear, and the colours without an entry stay
    // opaque.
    if (colourZeroClear) png_set_tRNS(png, info, &clearZero, 1, nullptr);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 2);
    png_set_compression_mem_level(png, 6);
    png_write_info(png, info);
    // Two pixels share a byte, and an odd width rounds up: 7 pixels take 4 bytes.
    std::vector<png_byte> row(size_t(width + 1) / 2);
    for (int y = 0; y < height; ++y) {
        // The pixels are ORed into the row, so the bits of the row before must be cleared first.
        std::fill(row.begin(), row.end(), 0);
        // The even pixel goes into the high four bits, the odd one into the low four: colours 3
        // and 10 make 0x3A. The source steps by the width of the whole surface, not by that of the
        // region.
        for (int x = 0; x < width; ++x)
            row[size_t(x / 2)] |=
                png_byte(SurfacePixels()[y * SurfaceWidth() + x] << (x % 2 ? 0 : 4));
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::string TempPath(const std::string& name) { return PrivateTempPath(name); }

void Noise(unsigned seed) {
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    for (int y = 0; y < SurfaceHeight(); ++y)
        for (int x = 0; x < SurfaceWidth(); ++x) {
            SetDrawColour(int(random() % 16));
            // A line from a point to itself sets that one pixel.
            DrawLine(x, y, x, y);
        }
}

// A framed panel with a title above it, selected as the clipped drawing area.
void Panel(int x1, int y1, int x2, int y2, const char* title) {
    // The title stands above the panel in whole-screen coordinates, so an area left from an
    // earlier panel has to be dropped first.
    ResetDrawingState();
    SetTextAnchor(AnchorCentre, AnchorBottom);
    SetDrawColour(11);
    DrawTextAt((x1 + x2) / 2, y1 - 4, title);
    // From here on coordinates count from the panel's corner: for the panel from 10, 122 to 210,
    // 322 the frame below runs from 0, 0 to 200, 200.
    SetDrawingArea(x1, y1, x2, y2, true);
    SetFill(1, 0);
    SetDrawColour(7);
    PixelPoint corners[4] = {{0, 0}, {0, y2 - y1}, {x2 - x1, y2 - y1}, {x2 - x1, 0}};
    FillPolygon(4, corners);
}

// One page that shows every drawing primitive in several colours.
void DrawDemoPage() {
    ResetDrawingState();
    ClearDrawingArea();
    SetFill(1, 1);
    SetDrawColour(15);
    FillBoxWithDepth(0, 0, 630, 40, 6, true);
    SetTextFont(0, TextHorizontal, 2);
    SetTextAnchor(AnchorCentre, AnchorCentre);
    SetDrawColour(14);
    DrawTextAt(315, 15, "Pallorin raster surface");
    SetTextFont(0, TextHorizontal, 1);
    SetDrawColour(15);
    DrawTextAt(315, 32, "16 colours, clipped lines, fills, polygons, ellipses, 8x8 font");

    // The palette as 3-D bars with their numbers.
    for (int c = 0; c < 16; ++c) {
        // The last bar starts at 14 + 15 * 38 = 584 and ends at 612, which leaves room for its
        // depth of 4 on a 640-pixel screen.
        int x = 14 + c * 38;
        SetFill(1, c);
        // The bar filled with colour 15 gets an outline in 7, as one in 15 would not show against
        // it.
        SetDrawColour(c == 15 ? 7 : 15);
        FillBoxWithDepth(x, 62, x + 28, 84, 4, true);
        SetDrawColour(15);
        SetTextAnchor(AnchorCentre, AnchorTop);
        DrawTextAt(x + 14, 89, std::to_string(c));
    }

    // Lines from a centre, clipped by the panel's edge.
    Panel(10, 122, 210, 322, "Lines, clipped");
    // 48 steps of pi / 24, or 7.5 degrees, make a full turn. The length of 160 exceeds even the
    // distance to a corner, about 141, so each line has to be clipped.
    for (int i = 0; i < 48; ++i) {
        double a = i * 3.14159265358979 / 24;
        SetDrawColour(9 + i % 7);
        DrawLine(100, 100, 100 + int(160 * std::cos(a)), 100 + int(160 * std::sin(a)));
    }
    SetDrawColour(15);
    DrawRectangle(60, 60, 140, 140);
    MovePen(30, 180);
    // A zigzag: x / 10 is odd at 30, which gives y = 168, and even at 40, which gives 180.
    for (int x = 30; x <= 170; x += 10) DrawTo(x, 180 - (x / 10 % 2) * 12);

    // Polygons and ellipses.
    Panel(220, 122, 420, 322, "Polygons, ellipses");
    PixelPoint triangle[3] = {{20, 80}, {90, 12}, {100, 90}};
    SetFill(1, 4);
    SetDrawColour(12);
    FillPolygon(3, triangle);
    PixelPoint hexagon[6] = {{140, 20}, {175, 20}, {192, 50}, {175, 80}, {140, 80}, {123, 50}};
    SetFill(1, 2);
    SetDrawColour(10);
    FillPolygon(6, hexagon);
    // The points are joined in an order that makes the outline cross itself.
    PixelPoint star[5] = {{30, 190}, {60, 110}, {90, 190}, {15, 140}, {105, 140}};
    SetDrawColour(13);
    DrawPolygon(5, star);
    SetFill(1, 6);
    SetDrawColour(14);
    DrawFilledEllipse(150, 145, 40, 25);
    SetFill(1, 15);
    SetDrawColour(0);
    DrawFilledEllipse(150, 145, 8, 8);
    SetFill(1, 5);
    SetDrawColour(13);
    DrawFilledEllipse(190, 190, 30, 30);  // cut by the panel's corner

    // A bar chart with a vertical label.
    Panel(430, 122, 630, 322, "Bars with depth");
    const int heights[5] = {60, 120, 90, 150, 40};
    // Each bar is 20 wide and stands on y = 185; the last ends at 178, so its depth of 8 still
    // fits the 200-pixel panel.
    for (int i = 0; i < 5; ++i) {
        SetFill(1, 9 + i);
        SetDrawColour(15);
        FillBoxWithDepth(30 + i * 32, 185 - heights[i], 50 + i * 32, 185, 8, true);
    }
    SetDrawColour(7);
    DrawLine(20, 186, 190, 186);
    SetTextFont(0, TextVertical, 1);
    SetTextAnchor(AnchorCentre, AnchorCentre);
    SetDrawColour(15);
    DrawTextAt(10, 100, "upwards");

    // Text sizes and the whole font.
    ResetDrawingState();
    SetDrawColour(15);
    DrawTextAt(10, 338, "Size 1");
    SetTextFont(0, TextHorizontal, 2);
    SetDrawColour(10);
    DrawTextAt(80, 334, "Size 2");
    SetTextFont(0, TextHorizontal, 3);
    SetDrawColour(12);
    DrawTextAt(200, 330, "Size 3");
    SetTextFont(0, TextHorizontal, 1);
    SetDrawColour(7);
    // The area is 260 wide, which is why the right-anchored text is placed at x = 260.
    SetDrawingArea(370, 330, 630, 360, true);
    SetTextAnchor(AnchorRight, AnchorCentre);
    DrawTextAt(260, 7, "right, centred");
    SetTextAnchor(AnchorLeft, AnchorCentre);
    // 46 characters of 8 pixels need 368, more than the 260 of the area, so the end of the text is
    // cut off.
    DrawTextAt(0, 21, "left, centred; clipped at the edge of its area");
    ResetDrawingState();
    SetFill(1, 8);
    SetDrawColour(7);
    FillBoxWithDepth(10, 372, 622, 470, 4, false);
    SetDrawColour(15);
    // The 95 printable ASCII characters fill rows of 32. The last, 126, has i = 94 and lands in
    // column 30 of the third row, at 566, 414.
    for (int code = 32; code <= 126; ++code) {
        int i = code - 32;
        DrawTextAt(26 + (i % 32) * 18, 382 + (i / 32) * 16, std::string(1, char(code)));
    }
    SetDrawColour(14);
    DrawTextAt(26, 432, "The quick brown fox jumps over the lazy dog: 0123456789 {[(+-*/=)]}");
    SetDrawColour(11);
    DrawTextAt(26, 448, "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG? ~ @ # $ % & ! | ` ' \" ^ _");
}

class PngTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlatform();
        ResetSurface();
    }
    void TearDown() override {
        ResetSurface();
        ResetPlatform();
    }
};

TEST_F(PngTest, WritesTheFramebufferAsAnIndexedPng) {
    OpenOn("vga");
    // Neighbouring pixels mostly differ here, so swapped halves of a byte or a shifted row would
    // show up in the comparison.
    Noise(5);
    std::string path = TempPath("screen.png");
    ASSERT_TRUE(WriteScreenPng(path));
    PngImage image;
    ASSERT_TRUE(ReadIndexedPng(path, &image));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    EXPECT_EQ(image.bitDepth, 4);
    EXPECT_EQ(image.colourType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(image.palette.size(), 16u);
    for (int c = 0; c < 16; ++c) EXPECT_EQ(image.palette[c], SurfaceRGB(c)) << c;
    // A shot of the whole screen has no clear colour, unlike a region that asks for one.
    EXPECT_TRUE(image.alpha.empty());
    EXPECT_EQ(image.pixels, FramebufferCopy());
    std::remove(path.c_str());
}

// The pictures of every kind of content, in regions with an odd width, colour 0 clear, a
// single column and a single row (which has no row above to take from): each reads back as
// its pixels, and takes as many bytes as libpng makes of it with zlib's run-length strategy
// over the same rows, within 5 % (only noise takes more, up to 4 % in small pictures).
TEST_F(PngTest, RegionsReadBackAsTheirPixelsAndCompressAboutAsWellAsZlib) {
    struct Picture {
        const char* name;
        void (*draw)();
    };
    const Picture pictures[] = {
        {"blank", [] {}},
        {"demo page", DrawDemoPage},
        {"noise", [] { Noise(3); }},
    };
    const PngRegion regions[] = {{640, 480, false}, {640, 51, false}, {48, 30, true},
                                 {7, 30, true},     {1, 1, false},    {200, 100, true},
                                 {101, 162, false}, {639, 47, true},  {255, 254, false},
                                 {1, 30, false},    {640, 1, true}};
    OpenOn("vga");
    const std::string path = TempPath("region.png");
    for (const Picture& picture : pictures) {
        // The blank picture draws nothing, so its contents come from this clearing alone.
        ClearDrawingArea();
        picture.draw();
        const std::vector<uint8_t> screen = FramebufferCopy();
        for (const PngRegion& region : regions) {
            const std::string shape = std::string(picture.name) + ", " +
                                      std::to_string(region.width) + "x" +
                                      std::to_string(region.height);
            ASSERT_TRUE(WriteRegionPng(path, region)) << shape;
            PngImage image;
            ASSERT_TRUE(ReadIndexedPng(path, &image)) << shape;
            EXPECT_EQ(image.width, png_uint_32(region.width)) << shape;
            EXPECT_EQ(image.height, png_uint_32(region.height)) << shape;
            // The expected entry 0 is an alpha value, fully clear, for colour 0.
            EXPECT_EQ(image.alpha, region.colourZeroTransparent ? std::vector<uint8_t>{0}
                                                                : std::vector<uint8_t>{})
                << shape;
            // The file's rows are region.width long and the screen's 640. ASSERT stops at the
            // first wrong pixel instead of reporting thousands.
            for (int y = 0; y < region.height; ++y)
                for (int x = 0; x < region.width; ++x)
                    ASSERT_EQ(image.pixels[y * region.width + x], screen[y * 640 + x])
                        << shape << ": " << x << "," << y;
            const size_t ours = FileBytes(path).size(),
                         libpngs = LibpngEncoding(region.width, region.height,
                                                  region.colourZeroTransparent)
                                       .size();
            // The 8 bytes on top matter for the smallest files, where 5 % is only a few bytes: 130
            // bytes from libpng allow 136 + 8 = 144.
            EXPECT_LE(ours, libpngs * 105 / 100 + 8) << shape << ": libpng's " << libpngs;
            std::remove(path.c_str());
        }
    }
}

TEST_F(PngTest, TheScreensBytesAreTheFileItsShotWrites) {
    OpenOn("vga");
    DrawDemoPage();
    const std::string path = TempPath("screen.png");
    ASSERT_TRUE(WriteScreenPng(path));
    std::string bytes;
    // Nothing is drawn between the two calls, so file and memory must agree byte for byte.
    ASSERT_TRUE(ScreenPngBytes(bytes));
    EXPECT_EQ(bytes, FileBytes(path));
    std::remove(path.c_str());
}

TEST_F(PngTest, RefusesARegionOutsideTheFramebuffer) {
    OpenOn("cga");
    std::string path = TempPath("outside.png");
    // This adapter's screen is 640 by 200, so 641 and 201 are each one too many; the other two
    // regions have no pixels at all.
    for (PngRegion region : {PngRegion{0, 10, false}, PngRegion{10, -1, false},
                             PngRegion{641, 10, false}, PngRegion{10, 201, true}}) {
        EXPECT_FALSE(WriteRegionPng(path, region)) << region.width << "x" << region.height;
        // A refused region must not leave even an empty file at the path.
        EXPECT_FALSE(FileExists(path));
    }
}

TEST_F(PngTest, TwoColourAdapterShowsBlackAndBlueBlackAndTheRestWhite) {
    OpenOn("cga");
    SetFill(1, 6);
    // The box includes its last column, 9, so pixel 10 below is the first one outside it.
    FillBox(0, 0, 9, 9);
    std::string path = TempPath("cga.png");
    ASSERT_TRUE(WriteScreenPng(path));
    PngImage image;
    ASSERT_TRUE(ReadIndexedPng(path, &image));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 200u);
    ASSERT_EQ(image.palette.size(), 16u);
    EXPECT_EQ(image.palette[0], 0x000000u);
    EXPECT_EQ(image.palette[1], 0x000000u);
    for (int c = 2; c < 16; ++c) EXPECT_EQ(image.palette[c], 0xFFFFFFu) << c;
    // The file keeps colour number 6 although the palette shows it as white; only the palette
    // reduces the picture to two colours.
    EXPECT_EQ(image.pixels[0], 6);
    EXPECT_EQ(image.pixels[10], 0);
    std::remove(path.c_str());
}

TEST_F(PngTest, UnwritablePathsReturnFalse) {
    OpenOn("vga");
    const std::string dir = PrivateTempPath("");
    // A file in a missing folder, a path made with an empty name, and an empty path.
    for (const std::string& path :
         {std::string("/no/such/directory/shot.png"), dir, std::string()}) {
        EXPECT_FALSE(WriteScreenPng(path)) << path;
    }
    EXPECT_FALSE(FileExists("/no/such/directory/shot.png"));
}

TEST_F(PngTest, FailureMidwayLeavesNoFile) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "the web build's file system has no file size limit to fail the write midway";
#endif
    OpenOn("vga");
    Noise(9);  // incompressible, so the file needs far more than the limit
    std::string path = TempPath("partial.png");
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Without this the signal sent at the limit would end the test program before the write could
    // report its failure.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The picture holds 640 * 480 random 4-bit pixels, 153600 bytes, so the write passes 1000
    // bytes long before its end.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool written = WriteScreenPng(path);
    // Restored before the checks, so that the limit does not affect what the test program writes
    // later.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(FileExists(path));
}

// Draws the demonstration page, checks that it round-trips exactly, and leaves a copy where
// PALLORIN_DEMO_PNG asks for one.
TEST_F(PngTest, DemoPageRoundTripsExactly) {
    OpenOn("vga");
    DrawDemoPage();
    // Makes sure that the page uses all 16 colours, so that the comparison below covers each of
    // them.
    std::vector<bool> used(16, false);
    for (uint8_t v : FramebufferCopy()) used[v] = true;
    for (int c = 0; c < 16; ++c) EXPECT_TRUE(used[c]) << c;
    std::string path = TempPath("demo.png");
    ASSERT_TRUE(WriteScreenPng(path));
    PngImage image;
    ASSERT_TRUE(ReadIndexedPng(path, &image));
    EXPECT_EQ(image.pixels, FramebufferCopy());
    std::remove(path.c_str());
    // Without the variable getenv returns null and no copy is written. A copy that was asked for
    // is not removed.
    if (const char* demo = std::getenv("PALLORIN_DEMO_PNG")) {
        EXPECT_TRUE(WriteScreenPng(demo)) << demo;
    }
}

}  // namespace
