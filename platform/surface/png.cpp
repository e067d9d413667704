// png.cpp - the framebuffer as a 4-bit indexed PNG file: the pixel values are the colour
// numbers drawn, the 16-entry palette is how the emulated adapter shows them.

#include <png.h>

#include <string>
#include <vector>

#include "files/file_output.h"
#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
static constexpr int PaletteSize = 16;
// zlib's level 2 writes a graph page in a quarter of the default level's time, 50 % larger;
// a memory level of 6 instead of 8 takes a tenth off that for 1 % more.
static constexpr int CompressionLevel = 2;
static constexpr int CompressionMemoryLevel = 6;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Two colour numbers to a byte, the left pixel in the high half; an odd last pixel leaves the
// low half 0. Written over the output index so that the compiler vectorizes it.
static void PackRow(const uint8_t* pixels, int width, png_bytep row) {
    const int half = width / 2;
    for (int i = 0; i < half; ++i)
        row[i] = static_cast<png_byte>(pixels[2 * i] << 4 | pixels[2 * i + 1]);
    if (width % 2) row[half] = static_cast<png_byte>(pixels[width - 1] << 4);
}

// libpng failures jump back into EncodeImage without printing anything.
static void FailWrite(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings are of no use to the caller.
static void IgnoreWarning(png_structp, png_const_charp) {}

// Appends what libpng writes to the text the write struct points at; a failure to grow it
// ends the encoding through libpng's error path, not by an exception through C code.
static void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    try {
        static_cast<std::string*>(png_get_io_ptr(png))
            ->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

// Nothing to flush: the bytes are in memory.
static void FlushNothing(png_structp) {}

// Encodes the region into bytes through a row buffer of (region.width + 1) / 2 bytes; false
// when libpng fails on the way. Kept free of C++ objects with destructors, since libpng
// leaves it by longjmp.
static bool EncodeImage(std::string* bytes, const PngRegion& region, png_bytep row) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailWrite, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_color palette[PaletteSize];
    for (int c = 0; c < PaletteSize; ++c) {
        uint32_t rgb = SurfaceRGB(c);
        palette[c].red = static_cast<png_byte>(rgb >> 16);
        palette[c].green = static_cast<png_byte>(rgb >> 8);
        palette[c].blue = static_cast<png_byte>(rgb);
    }
    png_set_write_fn(png, bytes, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(region.width),
                 static_cast<png_uint_32>(region.height), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, PaletteSize);
    // One alpha entry: colour 0 clear, the colours without an entry stay opaque.
    png_byte clearZero = 0;
    if (region.colourZeroTransparent) png_set_tRNS(png, info, &clearZero, 1, nullptr);
    png_set_compression_level(png, CompressionLevel);
    png_set_compression_mem_level(png, CompressionMemoryLevel);
    // Colour numbers are 0-15 by construction, so libpng's check of every pixel against the
    // palette's length is pure cost.
    png_set_check_for_invalid_index(png, 0);
    png_write_info(png, info);
    const uint8_t* pixels = SurfacePixels();
    for (int y = 0; y < region.height; ++y) {
        PackRow(pixels + static_cast<size_t>(y) * SurfaceWidth(), region.width, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The bytes of a region; false for a region outside the framebuffer or when libpng fails.
static bool RegionPngBytes(const PngRegion& region, std::string& bytes) {
    bytes.clear();
    if (region.width < 1 || region.height < 1 || region.width > SurfaceWidth() ||
        region.height > SurfaceHeight())
        return false;
    std::vector<png_byte> row(static_cast<size_t>(region.width + 1) / 2);
    return EncodeImage(&bytes, region, row.data());
}

// Encoded whole first, so a failure to encode writes nothing.
static bool WriteRegion(const std::string& path, const PngRegion& region, std::string& reason) {
    std::string bytes;
    if (!RegionPngBytes(region, bytes)) {
        reason = "the picture cannot be encoded";
        return false;
    }
    return WriteWholeFile(path, bytes, reason);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The same bytes whether they go into a file or elsewhere: the whole screen, every colour
// opaque.
bool ScreenPngBytes(std::string& bytes) {
    return RegionPngBytes({SurfaceWidth(), SurfaceHeight(), false}, bytes);
}

// A file is written whole or not at all; a region outside the framebuffer writes nothing.
bool WriteRegionPng(const std::string& path, const PngRegion& region) {
    std::string reason;
    return WriteRegion(path, region, reason);
}

// The whole screen, with the reason of a failure.
bool WriteScreenPng(const std::string& path, std::string& reason) {
    return WriteRegion(path, {SurfaceWidth(), SurfaceHeight(), false}, reason);
}

// For callers that need no reason.
bool WriteScreenPng(const std::string& path) {
    std::string reason;
    return WriteScreenPng(path, reason);
}
