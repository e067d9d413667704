// png.cpp - the framebuffer as a 4-bit indexed PNG file: the pixel values are the colour
// numbers drawn, the 16-entry palette is how the emulated adapter shows them.

#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
static constexpr int kPaletteSize = 16;
// zlib's level 2 writes a graph page in a quarter of the default level's time, 50 % larger;
// a memory level of 6 instead of 8 takes a tenth off that for 1 % more.
static constexpr int kCompressionLevel = 2;
static constexpr int kCompressionMemoryLevel = 6;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Two colour numbers to a byte, the left pixel in the high half; an odd last pixel leaves the
// low half 0. Written over the output index so that the compiler vectorizes it.
static void PackRow(const uint8_t* pixels, int width, png_bytep row) {
    const int half = width / 2;
    for (int i = 0; i < half; ++i) row[i] = static_cast<png_byte>(pixels[2 * i] << 4 | pixels[2 * i + 1]);
    if (width % 2) row[half] = static_cast<png_byte>(pixels[width - 1] << 4);
}

// libpng failures jump back into WriteImage without printing anything.
static void FailWrite(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings are of no use to the caller.
static void IgnoreWarning(png_structp, png_const_charp) {}

// Writes the region to an open file through a row buffer of (region.width + 1) / 2 bytes;
// false when libpng fails on the way. Kept free of C++ objects with destructors, since libpng
// leaves it by longjmp.
static bool WriteImage(FILE* file, const PngRegion& region, png_bytep row) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailWrite, IgnoreWarning);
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
    png_color palette[kPaletteSize];
    for (int c = 0; c < kPaletteSize; ++c) {
        uint32_t rgb = SurfaceRGB(c);
        palette[c].red = static_cast<png_byte>(rgb >> 16);
        palette[c].green = static_cast<png_byte>(rgb >> 8);
        palette[c].blue = static_cast<png_byte>(rgb);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(region.width), static_cast<png_uint_32>(region.height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, kPaletteSize);
    // One alpha entry: colour 0 clear, the colours without an entry stay opaque.
    png_byte clearZero = 0;
    if (region.colourZeroTransparent) png_set_tRNS(png, info, &clearZero, 1, nullptr);
    png_set_compression_level(png, kCompressionLevel);
    png_set_compression_mem_level(png, kCompressionMemoryLevel);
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

// Removes what a failed write left at the path; only a regular file, never a device.
static void RemovePartialFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(path.c_str());
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// A file that cannot be written completely is removed again; a region outside the
// framebuffer writes nothing.
bool WriteRegionPng(const std::string& path, const PngRegion& region) {
    if (region.width < 1 || region.height < 1 || region.width > SurfaceWidth() || region.height > SurfaceHeight())
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<png_byte> row(static_cast<size_t>(region.width + 1) / 2);
    bool ok = WriteImage(file, region, row.data());
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) RemovePartialFile(path);
    return ok;
}

// The whole screen, every colour opaque.
bool WriteScreenPng(const std::string& path) {
    return WriteRegionPng(path, {SurfaceWidth(), SurfaceHeight(), false});
}
