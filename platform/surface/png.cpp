// png.cpp - the framebuffer as a 4-bit indexed PNG file: the pixel values are the colour
// numbers drawn, the 16-entry palette is how the emulated adapter shows them.
//
// The file is put together here from its chunks, compressed by zlib, byte for byte as libpng
// writes the same picture with the same settings (the tests compare the two): libpng hands
// zlib one row a call and costs a whole shot a quarter more, and a headless run loading it a
// tenth of a millisecond more.

#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "files/file_output.h"
#include "platform.h"

//------------------------------------------------------------------------------------
// Constants and types
//------------------------------------------------------------------------------------
static constexpr int PaletteSize = 16;
// Each row is stored as its difference from the row above (the Up filter), so that a row
// like the one above is all zeros, and zlib codes runs of equal bytes (Z_RLE): the pages'
// pictures are mostly runs, and that compresses a graph page in about two thirds of the time
// of zlib's level 2 over unfiltered rows, at about the same size (from 20 % smaller to 8 %
// larger). With Z_RLE the level only has to be above 0; a memory level of 6 instead of 8
// writes files a few per cent smaller, no slower.
static constexpr unsigned char NoFilter = 0, UpFilter = 2;
static constexpr int CompressionStrategy = Z_RLE;
static constexpr int CompressionLevel = 2;
static constexpr int CompressionMemoryLevel = 6;
static constexpr int LargestWindowBits = 15;
// The compressed data goes into IDAT chunks of this many bytes, the last one shorter, as
// libpng's default buffer cuts them.
static constexpr size_t IdatBytes = 8192;
// Rows are handed to zlib in batches of about this many bytes: the output does not depend on
// how the input is cut, the cost of the calls does.
static constexpr size_t BatchBytes = 16384;
// zlib needs this much room in its window beyond the data to see all of it.
static constexpr size_t WindowLookahead = 262;
// Pictures up to this many bytes (rows with their filter byte) get a smaller window.
static constexpr size_t SmallPictureBytes = 16384;
static constexpr unsigned char Signature[] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
static constexpr unsigned char BitDepth = 4, PaletteColourType = 3;

// zlib's state for the largest window at the memory level used: the window and its chain
// (2 x 64 KB), the hash heads (16 KB), the pending output (16 KB) and the state itself, each
// rounded up as it is handed out.
static constexpr size_t ArenaBytes = 176 * 1024;
static constexpr size_t ArenaAlignment = 64;

// One compressor kept from picture to picture: its tables, given back after each shot, would
// be faulted in again for the next one. They come from an arena whose pages are taken from
// the system in one call at the first shot, instead of one page fault each (about 40).
struct Compressor {
    z_stream stream{};
    int windowBits = 0;  // of the stream set up, 0 before the first picture
    size_t arenaUsed = 0;
    bool arenaReady = false;
};
static Compressor compressor;
alignas(4096) static unsigned char arena[ArenaBytes];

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

// Length, type, data and the CRC of type and data.
static void AppendChunk(std::string& bytes, const char* type, const unsigned char* data,
                        size_t length) {
    AppendBigEndian(bytes, static_cast<uint32_t>(length));
    bytes.append(type, 4);
    bytes.append(reinterpret_cast<const char*>(data), length);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    if (length > 0) crc = crc32(crc, data, static_cast<uInt>(length));
    AppendBigEndian(bytes, static_cast<uint32_t>(crc));
}

// The smallest window of at most 32 KB that sees the whole picture and zlib's lookahead.
static int WindowBitsFor(size_t pictureBytes) {
    int bits = LargestWindowBits;
    if (pictureBytes > SmallPictureBytes) return bits;
    for (size_t half = size_t{1} << (bits - 1); pictureBytes + WindowLookahead <= half; half >>= 1)
        --bits;
    return bits;
}

// The stream's header names the smallest window that inflating the picture needs, which
// may be smaller than the one deflating it took (its lookahead), with the header's check
// bits made anew.
static void NarrowHeaderWindow(unsigned char* header, size_t pictureBytes) {
    if (pictureBytes > SmallPictureBytes) return;
    unsigned cmf = header[0];
    if ((cmf & 0x0f) != Z_DEFLATED || (cmf & 0xf0) > 0x70) return;
    unsigned info = cmf >> 4, half = 1u << (info + 7);
    if (pictureBytes > half) return;
    do {
        half >>= 1;
        --info;
    } while (info > 0 && pictureBytes <= half);
    cmf = (cmf & 0x0f) | (info << 4);
    header[0] = static_cast<unsigned char>(cmf);
    unsigned flags = header[1] & 0xe0u;
    flags += 0x1f - ((cmf << 8) + flags) % 0x1f;
    header[1] = static_cast<unsigned char>(flags);
}

// zlib's allocations, from the arena while it has room, from the heap after that (never, at
// the settings used).
static voidpf ArenaAlloc(voidpf, uInt items, uInt size) {
    const size_t bytes = (size_t{items} * size + ArenaAlignment - 1) & ~(ArenaAlignment - 1);
    if (!compressor.arenaReady) {
#if defined(MADV_POPULATE_WRITE)
        madvise(arena, sizeof arena, MADV_POPULATE_WRITE);
#endif
        compressor.arenaReady = true;
    }
    if (bytes > ArenaBytes - compressor.arenaUsed) return calloc(items, size);
    void* at = arena + compressor.arenaUsed;
    compressor.arenaUsed += bytes;
    return at;
}

static void ArenaFree(voidpf, voidpf address) {
    const auto* at = static_cast<unsigned char*>(address);
    if (at < arena || at >= arena + ArenaBytes) free(address);
}

// The compressor ready for a picture with this window; false when zlib has no memory for it.
static bool ReadyCompressor(int windowBits) {
    z_stream& z = compressor.stream;
    if (compressor.windowBits == windowBits) return deflateReset(&z) == Z_OK;
    if (compressor.windowBits != 0) deflateEnd(&z);
    compressor.windowBits = 0;
    compressor.arenaUsed = 0;
    z = z_stream{};
    z.zalloc = ArenaAlloc;
    z.zfree = ArenaFree;
    if (deflateInit2(&z, CompressionLevel, Z_DEFLATED, windowBits, CompressionMemoryLevel,
                     CompressionStrategy) != Z_OK)
        return false;
    compressor.windowBits = windowBits;
    return true;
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
// IDAT chunks; false when zlib fails.
static bool AppendImageData(std::string& bytes, const PngRegion& region) {
    const size_t rowBytes = static_cast<size_t>(region.width + 1) / 2 + 1;
    const size_t pictureBytes = rowBytes * static_cast<size_t>(region.height);
    if (!ReadyCompressor(WindowBitsFor(pictureBytes))) return false;
    const size_t batchRows = std::max<size_t>(1, BatchBytes / rowBytes);
    std::vector<unsigned char> batch(batchRows * rowBytes);
    // A picture of one row has no row above: its filter byte says none (the bytes are the
    // same), as libpng writes it.
    const unsigned char filter = region.height > 1 ? UpFilter : NoFilter;
    // The packed row above (zeros above the first) and the row being packed.
    std::vector<unsigned char> rows(2 * rowBytes);
    unsigned char* above = rows.data();
    unsigned char* packed = rows.data() + rowBytes;
    unsigned char out[IdatBytes];
    z_stream& z = compressor.stream;
    z.next_out = out;
    z.avail_out = IdatBytes;
    bool first = true;
    // The first chunk's stream header names the window the picture needs.
    auto emit = [&](size_t length) {
        if (first) NarrowHeaderWindow(out, pictureBytes);
        first = false;
        AppendChunk(bytes, "IDAT", out, length);
        z.next_out = out;
        z.avail_out = IdatBytes;
    };
    const uint8_t* pixels = SurfacePixels();
    for (int y = 0; y < region.height;) {
        size_t n = 0;
        for (; n < batchRows && y < region.height; ++n, ++y) {
            PackRow(pixels + static_cast<size_t>(y) * SurfaceWidth(), region.width, packed);
            batch[n * rowBytes] = filter;
            UpDifference(packed, above, rowBytes - 1, &batch[n * rowBytes + 1]);
            std::swap(above, packed);
        }
        const int flush = y < region.height ? Z_NO_FLUSH : Z_FINISH;
        z.next_in = batch.data();
        z.avail_in = static_cast<uInt>(n * rowBytes);
        for (;;) {
            const int status = deflate(&z, flush);
            if (status != Z_OK && status != Z_STREAM_END) return false;
            if (z.avail_out == 0) emit(IdatBytes);
            if (status == Z_STREAM_END) {
                if (z.avail_out < IdatBytes) emit(IdatBytes - z.avail_out);
                break;
            }
            if (flush == Z_NO_FLUSH && z.avail_in == 0) break;
        }
    }
    return true;
}

// The whole file: signature, header, palette, the transparency of colour 0 where asked, the
// compressed rows and the end.
static bool EncodeImage(std::string& bytes, const PngRegion& region) {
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
    if (!AppendImageData(bytes, region)) return false;
    AppendChunk(bytes, "IEND", nullptr, 0);
    return true;
}

// The bytes of a region; false for a region outside the framebuffer or when zlib fails or
// memory runs out.
static bool RegionPngBytes(const PngRegion& region, std::string& bytes) {
    bytes.clear();
    if (region.width < 1 || region.height < 1 || region.width > SurfaceWidth() ||
        region.height > SurfaceHeight())
        return false;
    try {
        return EncodeImage(bytes, region);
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
