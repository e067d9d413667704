// png.cpp - the framebuffer as an 8-bit indexed PNG file: the pixel values are the colour
// numbers drawn, the 16-entry palette is how the emulated adapter shows them.

#include <png.h>

#include <string>

#include "file_output.h"
#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
static constexpr int kPaletteSize = 16;
// zlib's level 3 writes a graph page in a third of the default level's time, 50 % larger.
static constexpr int kCompressionLevel = 3;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// libpng failures jump back into WriteImage without printing anything.
static void FailWrite(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Warnings are of no use to the caller.
static void IgnoreWarning(png_structp, png_const_charp) {}

// Appends what libpng writes to the text the write struct points at; a failure to grow it
// ends the encoding through libpng's error path, not by an exception through C code.
static void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (...) {
        png_error(png, "out of memory");
    }
}

// Nothing to flush: the bytes are in memory.
static void FlushNothing(png_structp) {}

// Encodes the image into bytes; false when libpng fails on the way. Kept free of C++
// objects with destructors, since libpng leaves it by longjmp.
static bool EncodeImage(std::string* bytes) {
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
    png_set_write_fn(png, bytes, AppendBytes, FlushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(SurfaceWidth()), static_cast<png_uint_32>(SurfaceHeight()), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, kPaletteSize);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    const uint8_t* pixels = SurfacePixels();
    for (int y = 0; y < SurfaceHeight(); ++y)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * SurfaceWidth()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
// The same bytes whether they go into a file or elsewhere.
bool ScreenPngBytes(std::string& bytes) {
    bytes.clear();
    return EncodeImage(&bytes);
}

// Encoded whole first, so a failure to encode writes nothing.
bool WriteScreenPng(const std::string& path, std::string& reason) {
    std::string bytes;
    if (!ScreenPngBytes(bytes)) {
        reason = "the picture cannot be encoded";
        return false;
    }
    return WriteWholeFile(path, bytes, reason);
}

// For callers that need no reason.
bool WriteScreenPng(const std::string& path) {
    std::string reason;
    return WriteScreenPng(path, reason);
}
