// run_stream.cpp - fuzzes the screenshots' compressor: the input after its first byte, given
// in two pieces cut where that byte says, is compressed, and zlib must inflate the stream,
// accepting every code and its check value, back to the same bytes.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "surface/compress.h"

//------------------------------------------------------------------------------------
// Internal functions
//------------------------------------------------------------------------------------
// Stops the run with a report libFuzzer records as a crash.
static void Fail(const char* what) {
    std::fprintf(stderr, "run_stream: %s\n", what);
    std::abort();
}

static void AppendTo(void* bytes, const unsigned char* data, size_t length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned char* bytes = data + 1;
    const size_t length = size - 1, cut = length * data[0] / 255;
    static RunStream stream;
    std::string compressed;
    BeginRunStream(&stream, AppendTo, &compressed);
    AppendToRunStream(&stream, bytes, cut);
    AppendToRunStream(&stream, bytes + cut, length - cut);
    EndRunStream(&stream);
    std::string inflated(length + 1, '\0');
    uLongf inflatedLength = inflated.size();
    if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedLength,
                   reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) != Z_OK)
        Fail("zlib refused the stream");
    if (inflatedLength != length || std::memcmp(inflated.data(), bytes, length) != 0)
        Fail("the stream inflates to other bytes");
    return 0;
}
