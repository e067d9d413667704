/* raw_png.c - the raw picture and its PNG, for the benchmarks' C peers (raw_png.h). */
#include "raw_png.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "surface/compress.h"

int ReadRawPicture(const char* path, int width, int height, struct RawPicture* picture) {
    /* The side limit also protects WriteImageData, whose fixed row buffers hold 2050 bytes: a row
       4096 wide needs 2048 packed bytes and a filter byte. */
    if (width < 1 || width > RawMaxSide || height < 1 || height > RawMaxSide) return 0;
    picture->width = width;
    picture->height = height;
    picture->pixels = malloc((size_t)width * (size_t)height);
    FILE* in = fopen(path, "rb");
    int done = in && picture->pixels && fread(picture->palette, 3, 16, in) == 16 &&
               fread(picture->pixels, (size_t)width, (size_t)height, in) == (size_t)height;
    if (in) fclose(in);
    return done;
}

static void PutBigEndian(unsigned char* at, unsigned long value) {
    /* PNG stores its integers high byte first: 640 becomes 0, 0, 2, 128. */
    for (int i = 0; i < 4; ++i) at[i] = (unsigned char)(value >> (24 - 8 * i));
}

/* One chunk: length, type, data and the CRC of type and data; 0 when the write fails. */
static int WriteChunk(FILE* out, const char* type, const unsigned char* data, size_t length) {
    unsigned char head[8], tail[4];
    PutBigEndian(head, (unsigned long)length);
    memcpy(head + 4, type, 4);
    /* The second call continues the CRC of the type over the data; the length field stays outside
       it. */
    uint32_t crc = Crc32(Crc32(0, head + 4, 4), data, length);
    PutBigEndian(tail, crc);
    return fwrite(head, 1, 8, out) == 8 && fwrite(data, 1, length, out) == length &&
           fwrite(tail, 1, 4, out) == 4;
}

/* The compressed bytes of a picture, gathered for its one IDAT chunk. */
struct Gathered {
    unsigned char* bytes;
    size_t length, capacity;
    int failed;
};

static void Gather(void* context, const unsigned char* bytes, size_t length) {
    struct Gathered* gathered = context;
    /* The callback returns nothing, so a failed growth is kept in this flag and later pieces are
       dropped until WriteImageData tests it. */
    if (gathered->failed) return;
    if (gathered->length + length > gathered->capacity) {
        /* Twice the needed size keeps reallocations rare: with 100 bytes held in a full buffer, 50
           more make it 300. */
        const size_t capacity = 2 * (gathered->length + length);
        unsigned char* grown = realloc(gathered->bytes, capacity);
        /* A failed realloc leaves the old block valid and still owned here, so WriteImageData can
           free it. */
        if (!grown) {
            gathered->failed = 1;
            return;
        }
        gathered->bytes = grown;
        gathered->capacity = capacity;
    }
    memcpy(gathered->bytes + gathered->length, bytes, length);
    gathered->length += length;
}

/* The rows, each after its filter byte (2, Up; 0 for a picture of one row) and less the
 * packed row above (zeros above the first), compressed by the program's compressor into one
 * IDAT chunk. */
static int WriteImageData(FILE* out, const struct RawPicture* picture) {
    static struct RunStream stream;
    static unsigned char rows[3][RawMaxSide / 2 + 2];
    unsigned char *above = rows[0], *packed = rows[1], *stored = rows[2];
    const size_t rowBytes = (size_t)(picture->width + 1) / 2 + 1;
    struct Gathered gathered = {0};
    memset(rows, 0, sizeof rows);
    stored[0] = picture->height > 1 ? 2 : 0;
    BeginRunStream(&stream, Gather, &gathered);
    for (int y = 0; y < picture->height; ++y) {
        const unsigned char* p = picture->pixels + (size_t)y * (size_t)picture->width;
        unsigned char* swap = above;
        /* The left pixel takes the high four bits: colours 3 and 10 give 58. Numbers must stay
           within 0-15, or the right one spills into the left. */
        for (int i = 0; i < picture->width / 2; ++i)
            packed[i] = (unsigned char)(p[2 * i] << 4 | p[2 * i + 1]);
        if (picture->width % 2)
            packed[picture->width / 2] = (unsigned char)(p[picture->width - 1] << 4);
        /* The difference wraps modulo 256, as the Up filter expects: 16 below 32 is stored as 240.
           A single row is unchanged, since the row above is zeros. */
        for (size_t i = 0; i + 1 < rowBytes; ++i)
            stored[1 + i] = (unsigned char)(packed[i] - above[i]);
        AppendToRunStream(&stream, stored, rowBytes);
        /* The buffers trade places, so this row becomes the next one's reference without a copy. */
        above = packed;
        packed = swap;
    }
    EndRunStream(&stream);
    const int ok = !gathered.failed && WriteChunk(out, "IDAT", gathered.bytes, gathered.length);
    free(gathered.bytes);
    return ok;
}

int WriteRawPng(const char* path, const struct RawPicture* picture) {
    static const unsigned char signature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    /* Pictures of 16384 filtered bytes or fewer are refused before any file is made: 180 x 180
       gives 91 * 180 = 16380 and fails. */
    if ((size_t)((picture->width + 1) / 2 + 1) * (size_t)picture->height <= 16384) return 0;
    struct stat old;
    int replaces = stat(path, &old) == 0 && old.st_size > 0;
    char temp[4096];
    const char* slash = strrchr(path, '/');
    /* The temporary file shares the target's folder so that rename stays within one file system:
       out/a.png gives out/.floor-XXXXXX, and a bare name uses the current folder. */
    snprintf(temp, sizeof temp, "%.*s.floor-XXXXXX", slash ? (int)(slash - path + 1) : 0, path);
    int fd = mkstemp(temp);
    FILE* out = fd < 0 ? NULL : fdopen(fd, "wb");
    if (!out) return 0;
    unsigned char header[13] = {0};
    PutBigEndian(header, (unsigned long)picture->width);
    PutBigEndian(header + 4, (unsigned long)picture->height);
    header[8] = 4;
    header[9] = 3;
    int ok = fwrite(signature, 1, 8, out) == 8 && WriteChunk(out, "IHDR", header, 13) &&
             WriteChunk(out, "PLTE", picture->palette, 48) && WriteImageData(out, picture) &&
             WriteChunk(out, "IEND", (const unsigned char*)"", 0);
    /* fflush must come first, because fsync reaches only what has left the stdio buffer. */
    ok = ok && fflush(out) == 0 && (!replaces || fsync(fd) == 0);
    /* fclose stands first so that it runs even after a failure; rename follows only a complete
       file, leaving any old picture intact otherwise. */
    ok = fclose(out) == 0 && ok && rename(temp, path) == 0;
    if (!ok) unlink(temp);
    return ok;
}
