// png.cpp - the framebuffer as a 4-bit indexed PNG file: the pixel values are the colour
// numbers drawn, the 16-entry palette is how the emulated adapter shows them.
//
// The file is put together here from its chunks. Each row is stored as its difference from
// the row above (the Up filter), so that a row like the one above is all zeros, and the rows
// are compressed as bytes and runs of equal bytes (compress.h): the pages' pictures are
// mostly runs, and coding only runs takes under half the time of zlib's run-length strategy
// over the same rows, at the same size.

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "files/file_output.h"
#include "platform.h"
#include "surface/compress.h"

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
static constexpr int PaletteSize = 16;
static constexpr unsigned char NoFilter = 0, UpFilter = 2;
static constexpr unsigned char Signature[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
static constexpr unsigned char BitDepth = 4, PaletteColourType = 3;
// A chunk's length and type before its data, its CRC after.
static constexpr size_t ChunkHeadBytes = 8;

// The compressor's state, kept from picture to picture (its 12 KB are not taken from the
// system anew for each shot).
static RunStream compressor;

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
static void PutBigEndian(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

static void AppendBigEndian(std::string& bytes, uint32_t value) {
    unsigned char four[4];
    PutBigEndian(four, value);
    bytes.append(reinterpret_cast<const char*>(four), 4);
}

static const unsigned char* BytesAt(const std::string& bytes, size_t at) {
    return reinterpret_cast<const unsigned char*>(bytes.data()) + at;
}

// The chunk begun at start (its head, then its data, to the end of bytes): its length put
// in, its CRC of type and data after it.
static void EndChunk(std::string& bytes, size_t start) {
    const size_t length = bytes.size() - start - ChunkHeadBytes;
    unsigned char four[4];
    PutBigEndian(four, static_cast<uint32_t>(length));
    bytes.replace(start, 4, reinterpret_cast<const char*>(four), 4);
    AppendBigEndian(bytes, Crc32(0, BytesAt(bytes, start + 4), length + 4));
}

static size_t BeginChunk(std::string& bytes, const char* type) {
    const size_t start = bytes.size();
    bytes.append(4, '\0');
    bytes.append(type, 4);
    return start;
}

static void AppendChunk(std::string& bytes, const char* type, const unsigned char* data,
                        size_t length) {
    const size_t start = BeginChunk(bytes, type);
    bytes.append(reinterpret_cast<const char*>(data), length);
    EndChunk(bytes, start);
}

// The compressed bytes go straight into the file's bytes.
static void AppendCompressed(void* bytes, const unsigned char* data, size_t length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
}

// Two colour numbers to a byte, the left pixel in the high half; an odd last pixel leaves the
// low half 0. Written over the output index so that the compiler vectorizes it.
static void PackRow(const uint8_t* pixels, int width, unsigned char* row) {
    const int half = width / 2;
    for (int i = 0; i < half; ++i)
        row[i] = static_cast<unsigned char>(pixels[2 * i] << 4 | pixels[2 * i + 1]);
    if (width % 2) row[half] = static_cast<unsigned char>(pixels[width - 1] << 4);
}

// A packed row less the packed row above it, byte by byte (modulo 256).
static void UpDifference(const unsigned char* row, const unsigned char* above, size_t length,
                         unsigned char* out) {
    for (size_t i = 0; i < length; ++i) out[i] = static_cast<unsigned char>(row[i] - above[i]);
}

// The rows of the region, each after its filter byte and less the row above, compressed into
// one IDAT chunk.
static void AppendImageData(std::string& bytes, const PngRegion& region) {
    const size_t rowBytes = static_cast<size_t>(region.width + 1) / 2 + 1;
    // A picture of one row has no row above: its filter byte says none (the bytes are the
    // same, as zeros are above it), as libpng writes it.
    const unsigned char filter = region.height > 1 ? UpFilter : NoFilter;
    // The packed row above (zeros above the first), the row being packed, and the row as
    // stored: its filter byte and its difference from the one above.
    std::vector<unsigned char> rows(3 * rowBytes);
    unsigned char* above = rows.data();
    unsigned char* packed = above + rowBytes;
    unsigned char* stored = packed + rowBytes;
    stored[0] = filter;
    const size_t start = BeginChunk(bytes, "IDAT");
    BeginRunStream(&compressor, AppendCompressed, &bytes);
    const uint8_t* pixels = SurfacePixels();
    for (int y = 0; y < region.height; ++y) {
        PackRow(pixels + static_cast<size_t>(y) * SurfaceWidth(), region.width, packed);
        UpDifference(packed, above, rowBytes - 1, stored + 1);
        AppendToRunStream(&compressor, stored, rowBytes);
        std::swap(above, packed);
    }
    EndRunStream(&compressor);
    EndChunk(bytes, start);
}

// The whole file: signature, header, palette, the transparency of colour 0 where asked, the
// compressed rows and the end.
static void EncodeImage(std::string& bytes, const PngRegion& region) {
    bytes.append(reinterpret_cast<const char*>(Signature), sizeof Signature);
    // Width, height, bit depth, colour type; compression, filtering and interlacing 0.
    unsigned char header[13] = {};
    PutBigEndian(header, static_cast<uint32_t>(region.width));
    PutBigEndian(header + 4, static_cast<uint32_t>(region.height));
    header[8] = BitDepth;
    header[9] = PaletteColourType;
    AppendChunk(bytes, "IHDR", header, sizeof header);
    unsigned char palette[3 * PaletteSize];
    for (int c = 0; c < PaletteSize; ++c) {
        const uint32_t rgb = SurfaceRGB(c);
        palette[3 * c] = static_cast<unsigned char>(rgb >> 16);
        palette[3 * c + 1] = static_cast<unsigned char>(rgb >> 8);
        palette[3 * c + 2] = static_cast<unsigned char>(rgb);
    }
    AppendChunk(bytes, "PLTE", palette, sizeof palette);
    // One alpha entry: colour 0 clear, the colours without an entry stay opaque.
    const unsigned char clearZero = 0;
    if (region.colourZeroTransparent) AppendChunk(bytes, "tRNS", &clearZero, 1);
    AppendImageData(bytes, region);
    AppendChunk(bytes, "IEND", nullptr, 0);
}

// The bytes of a region; false for a region outside the framebuffer or when memory runs out.
static bool RegionPngBytes(const PngRegion& region, std::string& bytes) {
    bytes.clear();
    if (region.width < 1 || region.height < 1 || region.width > SurfaceWidth() ||
        region.height > SurfaceHeight())
        return false;
    try {
        EncodeImage(bytes, region);
        return true;
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return false;
    }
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
