// Tests of the screenshots' compressor: its streams inflated by zlib, which checks every code
// and the check value, for runs about each length limit, blocks that fill up and input cut
// anywhere; its sizes; its prefix codes where Huffman's would be too long; and its CRC-32
// against zlib's.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "surface/compress.h"

namespace {

void AppendTo(void* bytes, const unsigned char* data, size_t length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
}

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The stream of data, given in pieces of piece bytes (all at once for 0).
std::string Compressed(const std::string& data, size_t piece = 0) {
    static RunStream stream;
    std::string out;
    BeginRunStream(&stream, AppendTo, &out);
    const size_t step = piece == 0 ? data.size() : piece;
    for (size_t at = 0; at < data.size(); at += step)
        AppendToRunStream(&stream, Bytes(data) + at, std::min(step, data.size() - at));
    EndRunStream(&stream);
    return out;
}

// What zlib inflates the stream to, with room for a byte more than expected so that too long
// an output shows; zlib's complaint when it refuses the stream.
std::string Inflated(const std::string& stream, size_t expected) {
    std::string out(expected + 1, '\0');
    uLongf length = out.size();
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &length, Bytes(stream),
                                  static_cast<uLong>(stream.size()));
    if (status != Z_OK) return "zlib refused the stream: " + std::to_string(status);
    out.resize(length);
    return out;
}

std::string RandomBytes(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

std::string RandomNibbles(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(random() % 16);
    return bytes;
}

// Runs of random bytes and lengths, from single bytes to several longest runs.
std::string RandomRuns(size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes;
    while (bytes.size() < n) bytes.append(1 + random() % 700, static_cast<char>(random() % 4));
    return bytes;
}

std::string EveryValueTwice() {
    std::string bytes;
    for (int v = 0; v < 256; ++v) bytes.append(2, static_cast<char>(v));
    return bytes;
}

struct Case {
    const char* name;
    std::string data;
};

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"nothing", ""},
        {"one byte", "x"},
        {"two different bytes", "xy"},
        {"every value twice", EveryValueTwice()},
        {"random bytes over many blocks", RandomBytes(300000, 1)},
        {"random nibbles: bytes and short runs, no longest one", RandomNibbles(300000, 6)},
        {"random runs over many blocks", RandomRuns(1000000, 2)},
        {"a long run of zeros", std::string(1000000, '\0')},
    };
    // A byte and then its repeats, about the shortest run (3) and one and two longest ones
    // (258), where the rest is too short to be a run.
    for (size_t repeats : {1, 2, 3, 4, 257, 258, 259, 260, 261, 515, 516, 517, 518, 519})
        cases.push_back({"a byte repeated", std::string(1 + repeats, 'a')});
    return cases;
}

TEST(RunStreamTest, ZlibInflatesEveryStreamToItsBytes) {
    for (const Case& c : Cases())
        EXPECT_EQ(Inflated(Compressed(c.data), c.data.size()), c.data)
            << c.name << ", " << c.data.size() << " bytes";
}

TEST(RunStreamTest, TheStreamDoesNotDependOnHowTheInputIsCut) {
    for (const Case& c : Cases()) {
        const std::string whole = Compressed(c.data);
        for (size_t piece : {1, 7, 258, 4096})
            EXPECT_EQ(Compressed(c.data, piece), whole) << c.name << ", pieces of " << piece;
    }
}

// Runs take a few bits each; bytes with no runs grow by no more than each block's code.
TEST(RunStreamTest, RunsCompressAndOtherBytesBarelyGrow) {
    EXPECT_LT(Compressed(std::string(1000000, '\0')).size(), 1500u);
    EXPECT_LT(Compressed(RandomRuns(1000000, 3)).size(), 1000000u / 40);
    const std::string random = RandomBytes(300000, 4);
    EXPECT_LT(Compressed(random).size(), random.size() * 103 / 100);
}

// Kraft's sum of the lengths, in units of the longest code: 1 << limit for a complete code.
uint64_t KraftSum(const std::vector<uint8_t>& lengths, int limit) {
    uint64_t sum = 0;
    for (uint8_t length : lengths)
        if (length > 0) sum += uint64_t{1} << (limit - length);
    return sum;
}

uint64_t CodedBits(const std::vector<uint32_t>& frequency, const std::vector<uint8_t>& lengths) {
    uint64_t bits = 0;
    for (size_t s = 0; s < frequency.size(); ++s) bits += uint64_t{frequency[s]} * lengths[s];
    return bits;
}

// The bits of Huffman's code without a limit: the sum of the weights of the nodes it makes.
uint64_t HuffmanBits(const std::vector<uint32_t>& frequency) {
    std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<>> queue;
    for (uint32_t f : frequency)
        if (f > 0) queue.push(f);
    uint64_t bits = 0;
    while (queue.size() > 1) {
        const uint64_t a = queue.top();
        queue.pop();
        const uint64_t b = queue.top();
        queue.pop();
        bits += a + b;
        queue.push(a + b);
    }
    return bits;
}

std::vector<uint32_t> Fibonacci(size_t n) {
    std::vector<uint32_t> f = {1, 2};
    while (f.size() < n) f.push_back(f[f.size() - 1] + f[f.size() - 2]);
    f.resize(n);
    return f;
}

struct CodeCase {
    const char* name;
    std::vector<uint32_t> frequency;
    int limit;
    bool limitBinds;  // Huffman's own code would be longer than the limit
};

// Fibonacci's frequencies give Huffman's code its longest lengths: 24 symbols would need 23
// bits, and 19 (the code lengths' own alphabet) 18, against limits of 15 and 7. Cut to 7
// bits, their code is 11 % longer than the best one of 7 bits (package-merge's): the worst
// case, and a rare one, as the limit binds only for such skewed frequencies.
TEST(PrefixCodeTest, CodesAreCompleteWithinTheLimitAndOptimalWhereItDoesNotBind) {
    std::vector<uint32_t> sparse(286, 0);
    sparse[7] = 5;
    sparse[200] = 1;
    sparse[285] = 9;
    const CodeCase cases[] = {
        {"Fibonacci over 24 symbols", Fibonacci(24), 15, true},
        {"Fibonacci over the code lengths' 19", Fibonacci(19), 7, true},
        {"equal frequencies", std::vector<uint32_t>(286, 3), 15, false},
        {"three symbols among 286", sparse, 15, false},
        {"nothing at all", std::vector<uint32_t>(19, 0), 7, false},
    };
    for (const CodeCase& c : cases) {
        std::vector<uint8_t> lengths(c.frequency.size(), 99);
        PrefixCodeLengths(c.frequency.data(), int(c.frequency.size()), c.limit, lengths.data());
        EXPECT_EQ(KraftSum(lengths, c.limit), uint64_t{1} << c.limit) << c.name;
        int coded = 0;
        for (size_t s = 0; s < lengths.size(); ++s) {
            EXPECT_LE(lengths[s], c.limit) << c.name << ", symbol " << s;
            if (c.frequency[s] > 0) {
                EXPECT_GT(lengths[s], 0) << c.name << ", symbol " << s;
            }
            coded += lengths[s] > 0;
        }
        EXPECT_EQ(coded, std::max(2, int(std::count_if(c.frequency.begin(), c.frequency.end(),
                                                       [](uint32_t f) { return f > 0; }))))
            << c.name;
        const uint64_t huffman = HuffmanBits(c.frequency), bits = CodedBits(c.frequency, lengths);
        if (c.limitBinds) {
            EXPECT_GT(bits, huffman) << c.name;
            EXPECT_LE(bits, huffman * 115 / 100) << c.name;
        } else {
            EXPECT_EQ(bits, huffman) << c.name;
        }
    }
}

// A single symbol still gets a code of one bit, and another one takes the other bit.
TEST(PrefixCodeTest, OneSymbolGetsOneBitBesideAnother) {
    std::vector<uint32_t> frequency(19, 0);
    frequency[5] = 40;
    std::vector<uint8_t> lengths(19);
    PrefixCodeLengths(frequency.data(), 19, 7, lengths.data());
    EXPECT_EQ(lengths[5], 1);
    EXPECT_EQ(lengths[0], 1);
    EXPECT_EQ(KraftSum(lengths, 7), 128u);
}

TEST(Crc32Test, AgreesWithZlibWholeAndInPieces) {
    const std::string check = "123456789";
    EXPECT_EQ(Crc32(0, Bytes(check), check.size()), 0xcbf43926u);
    const std::string bytes = RandomBytes(1000, 5);
    for (size_t length : {0, 1, 7, 8, 9, 15, 16, 17, 1000}) {
        const uint32_t zlibs = static_cast<uint32_t>(crc32(0, Bytes(bytes), uInt(length)));
        EXPECT_EQ(Crc32(0, Bytes(bytes), length), zlibs) << length;
        const size_t half = length / 2;
        EXPECT_EQ(Crc32(Crc32(0, Bytes(bytes), half), Bytes(bytes) + half, length - half), zlibs)
            << length;
    }
}

}  // namespace
