/* compress.h - internal to the platform: what the PNG writer needs from a compressor.
 *
 * A zlib stream (RFC 1950) that codes each byte either as itself or, where it repeats the
 * byte before it, as part of a run (a deflate match at distance 1), Huffman-coded in blocks
 * (RFC 1951); and the CRC-32 of PNG chunks. Screenshots are mostly runs once each row is
 * taken from the one above, so runs are all that is looked for: a run's end is found eight
 * bytes at a time, and the whole run is one token, its check value taken at once.
 *
 * Plain C types and C linkage, with no run-time support of C++, so that the benchmarks' C
 * peers write their pictures with the same coder as the program. */
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Where the coded bytes go, in pieces as they are ready. */
typedef void (*CompressedSink)(void* context, const unsigned char* bytes, size_t length);

/* Bytes and runs waiting to be coded as one block, and coded bytes waiting for the sink. */
enum { RunBlockTokens = 4096, RunOutputBytes = 4096 };

/* One stream being written. */
struct RunStream {
    CompressedSink sink;
    void* context;
    /* The block so far: a byte value (below 256), or 256 + the length (3-258) of a run. */
    uint16_t tokens[RunBlockTokens];
    size_t tokenCount;
    int previous;    /* the last byte given, -1 before the first */
    size_t repeats;  /* repeats of previous given and not yet tokens, fewer than 258 */
    uint32_t adlerA; /* the Adler-32 of the bytes given, its two sums */
    uint32_t adlerB;
    uint64_t bits; /* coded bits not yet bytes, the first in the lowest bit */
    int bitCount;
    unsigned char output[RunOutputBytes];
    size_t outputCount;
};

/* Starts a stream whose bytes go to sink. */
void BeginRunStream(struct RunStream* stream, CompressedSink sink, void* context);

/* Adds bytes to the stream; the coded bytes do not depend on how the input is cut. */
void AppendToRunStream(struct RunStream* stream, const unsigned char* data, size_t length);

/* Codes the rest, and the check value, and gives every byte left to the sink. */
void EndRunStream(struct RunStream* stream);

/* The most symbols and the longest code that PrefixCodeLengths takes. */
enum { PrefixCodeSymbols = 286, PrefixCodeLongest = 15 };

/* Code lengths of at most limit bits (at most 15) for count symbols (2 to 286) of these
 * frequencies, none for a symbol that does not occur: Huffman's, with the longest codes
 * shortened where they pass the limit and others lengthened to make up for it, so that the
 * code is complete. At least two symbols get a code (the first that do not occur, where
 * fewer than two do), as a decoder needs a complete code. The stream codes its blocks so. */
void PrefixCodeLengths(const uint32_t* frequency, int count, int limit, uint8_t* lengths);

/* The CRC-32 (of PNG, zlib's crc32) of crc's bytes followed by these; 0 before any bytes. */
uint32_t Crc32(uint32_t crc, const unsigned char* data, size_t length);

#ifdef __cplusplus
}
#endif
