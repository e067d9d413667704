// compress.cpp - a zlib stream of bytes and runs, and the CRC-32 (compress.h).
//
// Each block is coded with the Huffman code made for its own bytes and runs, or with the
// fixed code where that is shorter (a tiny picture). Every run is a match one byte back, so
// the distances need one code only, and the stream's header names the smallest window.

#include "surface/compress.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "runs are found and bits put out a word at a time, lowest byte first");

//------------------------------------------------------------------------------------
// Constants
//------------------------------------------------------------------------------------
static constexpr size_t ShortestRun = 3, LongestRun = 258;
static constexpr uint32_t AdlerModulus = 65521;
// The literal/length alphabet: bytes 0-255, the end of a block, then the codes of lengths.
static constexpr int EndOfBlock = 256, FirstLengthCode = 257, LengthCodes = 29;
static constexpr int LiteralLengthCodes = FirstLengthCode + LengthCodes;
// The fixed code also gives lengths to two codes that never occur.
static constexpr int FixedLiteralLengthCodes = 288;
static constexpr int LongestCodeLengthCode = 7;
static_assert(LiteralLengthCodes <= PrefixCodeSymbols);
static constexpr uint16_t LengthBase[LengthCodes] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                     15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                     67, 83, 99, 115, 131, 163, 195, 227, 258};
static constexpr uint8_t LengthExtraBits[LengthCodes] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The code lengths of a dynamic block are themselves coded: 0-15 a length, 16 the one before
// repeated 3-6 times, 17 and 18 runs of zeros of 3-10 and 11-138; sent in this order.
static constexpr int CodeLengthCodes = 19, RepeatPrevious = 16, FewZeros = 17, ManyZeros = 18;
static constexpr uint8_t CodeLengthOrder[CodeLengthCodes] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                             11, 4,  12, 3, 13, 2, 14, 1, 15};
// Distance code 0 (one byte back) is the only one used; a dynamic block gives it and code 1
// one bit each, as a decoder needs a complete code; the fixed code gives every distance five.
static constexpr int DynamicDistanceCodes = 2, DynamicDistanceBits = 1, FixedDistanceBits = 5;
static constexpr int BlockFixed = 1, BlockDynamic = 2;
// Deflate with a window of 256 bytes, the fastest level; the check bits make the two a
// multiple of 31.
static constexpr unsigned char StreamHeader[2] = {0x08, 0x1d};
static constexpr uint32_t CrcPolynomial = 0xedb88320u;

// The index of the length code of each run length.
static constexpr auto LengthCodeOf = [] {
    std::array<uint8_t, LongestRun + 1> codes{};
    for (size_t length = ShortestRun, code = 0; length <= LongestRun; ++length) {
        while (code + 1 < LengthCodes && LengthBase[code + 1] <= length) ++code;
        codes[length] = static_cast<uint8_t>(code);
    }
    return codes;
}();

// Eight tables of the CRC, so that eight bytes are taken a step.
static constexpr auto CrcTables = [] {
    std::array<std::array<uint32_t, 256>, 8> tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? CrcPolynomial ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    for (size_t t = 1; t < tables.size(); ++t)
        for (size_t n = 0; n < 256; ++n)
            tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xff];
    return tables;
}();

//------------------------------------------------------------------------------------
// Types
//------------------------------------------------------------------------------------
// A prefix code: each symbol's bits, the first to send in the lowest bit, and their number.
struct PrefixCode {
    uint16_t bits[FixedLiteralLengthCodes];
    uint8_t lengths[FixedLiteralLengthCodes];
};

// What one token is sent as: a byte's code, or a run's length code, its extra bits and the
// distance's code, together.
struct TokenBits {
    uint32_t value;
    uint32_t count;
};
static constexpr int TokenKinds = 256 + LongestRun + 1;

// One entry of the coded code lengths: a code length code and its extra bits' value.
struct CodedLength {
    uint8_t symbol, extra;
};

//------------------------------------------------------------------------------------
// The Adler-32 check value
//------------------------------------------------------------------------------------
static void AdlerOfByte(uint32_t& a, uint32_t& b, unsigned value) {
    a += value;
    if (a >= AdlerModulus) a -= AdlerModulus;
    b += a;
    if (b >= AdlerModulus) b -= AdlerModulus;
}

// n bytes of one value at once: the second sum gains n times the first and the value times
// 1 + 2 + ... + n, all modulo 65521. Runs shorter than 65536 bytes (nearly all) keep every
// product within 64 bits unreduced, and take two reductions instead of six.
static void AdlerOfRun(uint32_t& a, uint32_t& b, unsigned value, size_t n) {
    const uint64_t m = AdlerModulus;
    if (n < 65536) {
        b = static_cast<uint32_t>((b + n * a + n * (n + 1) / 2 * value) % m);
        a = static_cast<uint32_t>((a + n * value) % m);
        return;
    }
    const uint64_t triangle =
        n % 2 == 0 ? (n / 2 % m) * ((n + 1) % m) : (n % m) * ((n + 1) / 2 % m);
    b = static_cast<uint32_t>((b + n % m * a + triangle % m * value) % m);
    a = static_cast<uint32_t>((a + n % m * value) % m);
}

//------------------------------------------------------------------------------------
// Bits out
//------------------------------------------------------------------------------------
static void FlushOutput(RunStream* stream) {
    if (stream->outputCount > 0) stream->sink(stream->context, stream->output, stream->outputCount);
    stream->outputCount = 0;
}

static void PutByte(RunStream* stream, unsigned char byte) {
    if (stream->outputCount == RunOutputBytes) FlushOutput(stream);
    stream->output[stream->outputCount++] = byte;
}

static void PutWord(RunStream* stream, uint32_t word) {
    if (stream->outputCount + 4 > RunOutputBytes) FlushOutput(stream);
    std::memcpy(stream->output + stream->outputCount, &word, 4);
    stream->outputCount += 4;
}

// Up to 32 bits of value, its lowest first.
static void PutBits(RunStream* stream, uint32_t value, int count) {
    stream->bits |= uint64_t{value} << stream->bitCount;
    stream->bitCount += count;
    if (stream->bitCount < 32) return;
    PutWord(stream, static_cast<uint32_t>(stream->bits));
    stream->bits >>= 32;
    stream->bitCount -= 32;
}

// The bits left, the last byte filled up with zeros.
static void PutBitsToByte(RunStream* stream) {
    for (; stream->bitCount > 0; stream->bitCount -= 8) {
        PutByte(stream, static_cast<unsigned char>(stream->bits));
        stream->bits >>= 8;
    }
    stream->bits = 0;
    stream->bitCount = 0;
}

//------------------------------------------------------------------------------------
// Prefix codes
//------------------------------------------------------------------------------------
void PrefixCodeLengths(const uint32_t* frequency, int count, int limit, uint8_t* lengths) {
    int order[PrefixCodeSymbols];
    int used = 0;
    for (int s = 0; s < count; ++s)
        if (frequency[s] > 0) order[used++] = s;
    for (int s = 0; used < 2; ++s)
        if (frequency[s] == 0) order[used++] = s;
    std::sort(order, order + used, [frequency](int a, int b) {
        return frequency[a] != frequency[b] ? frequency[a] < frequency[b] : a < b;
    });
    // Huffman's tree from the leaves in rising weight: the nodes made are in rising weight too,
    // so the two lightest are always at the front of the one queue or the other.
    uint64_t weight[2 * PrefixCodeSymbols];
    int parent[2 * PrefixCodeSymbols], depth[2 * PrefixCodeSymbols];
    for (int i = 0; i < used; ++i) weight[i] = frequency[order[i]];
    const int root = 2 * used - 2;
    for (int made = used, leaf = 0, node = used; made <= root; ++made) {
        int two[2];
        for (int& pick : two)
            pick = leaf < used && (node == made || weight[leaf] <= weight[node]) ? leaf++ : node++;
        weight[made] = weight[two[0]] + weight[two[1]];
        parent[two[0]] = parent[two[1]] = made;
    }
    depth[root] = 0;
    int lengthCount[PrefixCodeLongest + 1] = {};
    for (int i = root - 1; i >= 0; --i) {
        depth[i] = depth[parent[i]] + 1;
        if (i < used) ++lengthCount[std::min(depth[i], limit)];
    }
    // Codes cut to the limit claim more than the whole code space: each step gives back one
    // place at the longest length, by moving a shorter code down one (which two then share).
    uint32_t claimed = 0;
    for (int bits = 1; bits <= limit; ++bits)
        claimed += uint32_t(lengthCount[bits]) << (limit - bits);
    for (; claimed > 1u << limit; --claimed) {
        --lengthCount[limit];
        for (int bits = limit - 1; bits > 0; --bits)
            if (lengthCount[bits] > 0) {
                --lengthCount[bits];
                lengthCount[bits + 1] += 2;
                break;
            }
    }
    // The longest codes to the rarest symbols.
    std::fill(lengths, lengths + count, 0);
    for (int bits = limit, next = 0; bits > 0; --bits)
        for (int n = 0; n < lengthCount[bits]; ++n)
            lengths[order[next++]] = static_cast<uint8_t>(bits);
}

static constexpr uint16_t Reversed(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i, code >>= 1) reversed = reversed << 1 | (code & 1);
    return static_cast<uint16_t>(reversed);
}

// The canonical code of these lengths: shorter codes first, and in symbol order within a
// length.
static constexpr void MakeCode(const uint8_t* lengths, int count, PrefixCode* code) {
    int lengthCount[PrefixCodeLongest + 1] = {};
    for (int s = 0; s < count; ++s) ++lengthCount[lengths[s]];
    lengthCount[0] = 0;
    uint32_t next[PrefixCodeLongest + 1] = {};
    for (int bits = 1, first = 0; bits <= PrefixCodeLongest; ++bits) {
        first = (first + lengthCount[bits - 1]) << 1;
        next[bits] = static_cast<uint32_t>(first);
    }
    for (int s = 0; s < count; ++s) {
        code->lengths[s] = lengths[s];
        code->bits[s] = lengths[s] > 0 ? Reversed(next[lengths[s]]++, lengths[s]) : 0;
    }
}

// Made when compiling, so that it needs no guard when first used.
static constexpr PrefixCode FixedCode = [] {
    uint8_t lengths[FixedLiteralLengthCodes] = {};
    for (int s = 0; s < FixedLiteralLengthCodes; ++s)
        lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    PrefixCode made{};
    MakeCode(lengths, FixedLiteralLengthCodes, &made);
    return made;
}();

// Runs in a sequence of code lengths, as the code length codes 16, 17 and 18 say them.
static int RunLengthCoded(const uint8_t* lengths, int count, CodedLength* coded) {
    int n = 0;
    for (int i = 0; i < count;) {
        const uint8_t value = lengths[i];
        int run = 1;
        while (i + run < count && lengths[i + run] == value) ++run;
        i += run;
        if (value == 0) {
            for (; run >= 11; run -= std::min(run, 138))
                coded[n++] = {ManyZeros, static_cast<uint8_t>(std::min(run, 138) - 11)};
            if (run >= 3) {
                coded[n++] = {FewZeros, static_cast<uint8_t>(run - 3)};
                run = 0;
            }
        } else {
            coded[n++] = {value, 0};
            for (--run; run >= 3; run -= std::min(run, 6))
                coded[n++] = {RepeatPrevious, static_cast<uint8_t>(std::min(run, 6) - 3)};
        }
        for (; run > 0; --run) coded[n++] = {value, 0};
    }
    return n;
}

static int CodeLengthExtraBits(int symbol) {
    return symbol == RepeatPrevious ? 2 : symbol == FewZeros ? 3 : symbol == ManyZeros ? 7 : 0;
}

//------------------------------------------------------------------------------------
// Blocks
//------------------------------------------------------------------------------------
// What each token is sent as in this code, the distance taking distanceBits zero bits.
static void MakeTokenBits(const PrefixCode& code, int distanceBits, TokenBits* tokenBits) {
    for (int byte = 0; byte < 256; ++byte) tokenBits[byte] = {code.bits[byte], code.lengths[byte]};
    for (size_t length = ShortestRun; length <= LongestRun; ++length) {
        const int index = LengthCodeOf[length], symbol = FirstLengthCode + index;
        const uint32_t bits = code.lengths[symbol];
        tokenBits[256 + length] = {code.bits[symbol] | uint32_t(length - LengthBase[index]) << bits,
                                   bits + LengthExtraBits[index] + uint32_t(distanceBits)};
    }
}

// The block's tokens and its end; the bits kept in locals, as this is where most of them go.
static void PutTokens(RunStream* stream, const PrefixCode& code, int distanceBits) {
    TokenBits tokenBits[TokenKinds];
    MakeTokenBits(code, distanceBits, tokenBits);
    uint64_t bits = stream->bits;
    uint32_t count = uint32_t(stream->bitCount);
    for (size_t i = 0; i < stream->tokenCount; ++i) {
        const TokenBits token = tokenBits[stream->tokens[i]];
        bits |= uint64_t{token.value} << count;
        count += token.count;
        if (count >= 32) {
            PutWord(stream, static_cast<uint32_t>(bits));
            bits >>= 32;
            count -= 32;
        }
    }
    stream->bits = bits;
    stream->bitCount = int(count);
    PutBits(stream, code.bits[EndOfBlock], code.lengths[EndOfBlock]);
}

// The tokens so far as one block, in whichever code, its own or the fixed one, is shorter.
static void PutBlock(RunStream* stream, bool last) {
    uint32_t tokenFrequency[TokenKinds] = {};
    for (size_t i = 0; i < stream->tokenCount; ++i) ++tokenFrequency[stream->tokens[i]];
    uint32_t frequency[LiteralLengthCodes] = {};
    std::copy(tokenFrequency, tokenFrequency + 256, frequency);
    for (size_t length = ShortestRun; length <= LongestRun; ++length)
        frequency[FirstLengthCode + LengthCodeOf[length]] += tokenFrequency[256 + length];
    frequency[EndOfBlock] = 1;
    uint64_t runs = 0, sharedBits = 0;
    for (int index = 0; index < LengthCodes; ++index) {
        runs += frequency[FirstLengthCode + index];
        sharedBits += uint64_t{frequency[FirstLengthCode + index]} * LengthExtraBits[index];
    }
    uint8_t lengths[LiteralLengthCodes];
    PrefixCodeLengths(frequency, LiteralLengthCodes, PrefixCodeLongest, lengths);
    int literalLengthCount = LiteralLengthCodes;
    while (literalLengthCount > FirstLengthCode && lengths[literalLengthCount - 1] == 0)
        --literalLengthCount;
    // The lengths sent: the literal/length codes' that are used, then the distance codes'.
    uint8_t sent[LiteralLengthCodes + DynamicDistanceCodes];
    std::copy(lengths, lengths + literalLengthCount, sent);
    std::fill(sent + literalLengthCount, sent + literalLengthCount + DynamicDistanceCodes,
              DynamicDistanceBits);
    CodedLength coded[LiteralLengthCodes + DynamicDistanceCodes];
    const int codedCount = RunLengthCoded(sent, literalLengthCount + DynamicDistanceCodes, coded);
    uint32_t lengthFrequency[CodeLengthCodes] = {};
    for (int i = 0; i < codedCount; ++i) ++lengthFrequency[coded[i].symbol];
    uint8_t lengthLengths[CodeLengthCodes];
    PrefixCodeLengths(lengthFrequency, CodeLengthCodes, LongestCodeLengthCode, lengthLengths);
    int lengthLengthCount = CodeLengthCodes;
    while (lengthLengthCount > 4 && lengthLengths[CodeLengthOrder[lengthLengthCount - 1]] == 0)
        --lengthLengthCount;

    const PrefixCode& fixed = FixedCode;
    uint64_t dynamicBits =
        3 + 5 + 5 + 4 + 3 * uint64_t(lengthLengthCount) + sharedBits + runs * DynamicDistanceBits;
    uint64_t fixedBits = 3 + sharedBits + runs * FixedDistanceBits;
    for (int i = 0; i < codedCount; ++i)
        dynamicBits += lengthLengths[coded[i].symbol] + CodeLengthExtraBits(coded[i].symbol);
    for (int s = 0; s < LiteralLengthCodes; ++s) {
        dynamicBits += uint64_t{frequency[s]} * lengths[s];
        fixedBits += uint64_t{frequency[s]} * fixed.lengths[s];
    }
    if (fixedBits <= dynamicBits) {
        PutBits(stream, (last ? 1u : 0u) | BlockFixed << 1, 3);
        PutTokens(stream, fixed, FixedDistanceBits);
        return;
    }
    PutBits(stream, (last ? 1u : 0u) | BlockDynamic << 1, 3);
    PutBits(stream, uint32_t(literalLengthCount - FirstLengthCode), 5);
    PutBits(stream, DynamicDistanceCodes - 1, 5);
    PutBits(stream, uint32_t(lengthLengthCount - 4), 4);
    for (int i = 0; i < lengthLengthCount; ++i)
        PutBits(stream, lengthLengths[CodeLengthOrder[i]], 3);
    PrefixCode code;
    MakeCode(lengthLengths, CodeLengthCodes, &code);
    for (int i = 0; i < codedCount; ++i) {
        const int symbol = coded[i].symbol;
        PutBits(stream, code.bits[symbol], code.lengths[symbol]);
        PutBits(stream, coded[i].extra, CodeLengthExtraBits(symbol));
    }
    MakeCode(lengths, LiteralLengthCodes, &code);
    PutTokens(stream, code, DynamicDistanceBits);
}

//------------------------------------------------------------------------------------
// Bytes and runs in
//------------------------------------------------------------------------------------
// A token added to the block (whose count the caller keeps), the block coded when it is full.
static void AddToken(RunStream* stream, size_t& tokenCount, size_t token) {
    stream->tokens[tokenCount++] = static_cast<uint16_t>(token);
    if (tokenCount < RunBlockTokens) return;
    stream->tokenCount = tokenCount;
    PutBlock(stream, false);
    tokenCount = 0;
}

// The repeats waiting, as a run, or as bytes where there are too few for one.
static void AddRepeats(RunStream* stream, size_t& tokenCount, int previous, size_t repeats) {
    if (repeats >= ShortestRun)
        AddToken(stream, tokenCount, 256 + repeats);
    else
        for (; repeats > 0; --repeats) AddToken(stream, tokenCount, size_t(previous));
}

// Where the bytes from start on stop being value, compared eight at a time.
static size_t RunEnd(const unsigned char* data, size_t start, size_t length, unsigned char value) {
    const uint64_t pattern = 0x0101010101010101ull * value;
    size_t i = start;
    for (; i + 8 <= length; i += 8) {
        uint64_t word;
        std::memcpy(&word, data + i, 8);
        if (const uint64_t differ = word ^ pattern) return i + size_t(std::countr_zero(differ)) / 8;
    }
    while (i < length && data[i] == value) ++i;
    return i;
}

//------------------------------------------------------------------------------------
// Public functions
//------------------------------------------------------------------------------------
void BeginRunStream(RunStream* stream, CompressedSink sink, void* context) {
    stream->sink = sink;
    stream->context = context;
    stream->tokenCount = 0;
    stream->previous = -1;
    stream->repeats = 0;
    stream->adlerA = 1;
    stream->adlerB = 0;
    stream->bits = 0;
    stream->bitCount = 0;
    stream->outputCount = 0;
    for (unsigned char byte : StreamHeader) PutByte(stream, byte);
}

// The state that changes with each byte is kept in locals, as the block's coding, the one
// call out, needs only the tokens.
void AppendToRunStream(RunStream* stream, const unsigned char* data, size_t length) {
    int previous = stream->previous;
    size_t repeats = stream->repeats, tokenCount = stream->tokenCount;
    uint32_t adlerA = stream->adlerA, adlerB = stream->adlerB;
    for (size_t i = 0; i < length;) {
        const unsigned char byte = data[i];
        if (byte == previous) {
            const size_t end = RunEnd(data, i, length, byte);
            AdlerOfRun(adlerA, adlerB, byte, end - i);
            for (repeats += end - i; repeats >= LongestRun; repeats -= LongestRun)
                AddToken(stream, tokenCount, 256 + LongestRun);
            i = end;
            continue;
        }
        AddRepeats(stream, tokenCount, previous, repeats);
        repeats = 0;
        AdlerOfByte(adlerA, adlerB, byte);
        AddToken(stream, tokenCount, byte);
        previous = byte;
        ++i;
    }
    stream->previous = previous;
    stream->repeats = repeats;
    stream->tokenCount = tokenCount;
    stream->adlerA = adlerA;
    stream->adlerB = adlerB;
}

void EndRunStream(RunStream* stream) {
    size_t tokenCount = stream->tokenCount;
    AddRepeats(stream, tokenCount, stream->previous, stream->repeats);
    stream->repeats = 0;
    stream->tokenCount = tokenCount;
    PutBlock(stream, true);
    stream->tokenCount = 0;
    PutBitsToByte(stream);
    const uint32_t adler = stream->adlerB << 16 | stream->adlerA;
    for (int shift = 24; shift >= 0; shift -= 8)
        PutByte(stream, static_cast<unsigned char>(adler >> shift));
    FlushOutput(stream);
}

uint32_t Crc32(uint32_t crc, const unsigned char* data, size_t length) {
    const auto& t = CrcTables;
    crc = ~crc;
    for (; length >= 8; data += 8, length -= 8) {
        uint32_t low, high;
        std::memcpy(&low, data, 4);
        std::memcpy(&high, data + 4, 4);
        low ^= crc;
        crc = t[7][low & 0xff] ^ t[6][(low >> 8) & 0xff] ^ t[5][(low >> 16) & 0xff] ^
              t[4][low >> 24] ^ t[3][high & 0xff] ^ t[2][(high >> 8) & 0xff] ^
              t[1][(high >> 16) & 0xff] ^ t[0][high >> 24];
    }
    for (; length > 0; --length) crc = t[0][(crc ^ *data++) & 0xff] ^ (crc >> 8);
    return ~crc;
}
