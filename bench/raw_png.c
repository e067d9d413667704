/* raw_png.c - the raw picture and its PNG, for the benchmarks' C peers (raw_png.h). */
#include "raw_png.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

int ReadRawPicture(const char* path, int width, int height, struct RawPicture* picture) {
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
    for (int i = 0; i < 4; ++i) at[i] = (unsigned char)(value >> (24 - 8 * i));
}

/* One chunk: length, type, data and the CRC of type and data; 0 when the write fails. */
static int WriteChunk(FILE* out, const char* type, const unsigned char* data, size_t length) {
    unsigned char head[8], tail[4];
    PutBigEndian(head, (unsigned long)length);
    memcpy(head + 4, type, 4);
    uLong crc = crc32(crc32(0, head + 4, 4), data, (uInt)length);
    PutBigEndian(tail, crc);
    return fwrite(head, 1, 8, out) == 8 && fwrite(data, 1, length, out) == length &&
           fwrite(tail, 1, 4, out) == 4;
}

/* The rows, each after its filter byte 2 (Up) and less the packed row above (zeros above the
 * first), compressed with zlib's run-length strategy in batches of about 16 KB into IDAT
 * chunks of 8192 bytes (the last one shorter); pictures of these sizes (over 16 KB) take
 * zlib's whole window and its header unchanged. */
static int WriteImageData(FILE* out, const struct RawPicture* picture) {
    static unsigned char batch[16384 + RawMaxSide / 2 + 1], idat[8192];
    static unsigned char rows[2][RawMaxSide / 2 + 1];
    unsigned char *above = rows[0], *packed = rows[1];
    const size_t rowBytes = (size_t)(picture->width + 1) / 2 + 1;
    z_stream z = {0};
    memset(rows, 0, sizeof rows);
    if (deflateInit2(&z, 2, Z_DEFLATED, 15, 6, Z_RLE) != Z_OK) return 0;
    z.next_out = idat;
    z.avail_out = sizeof idat;
    int ok = 1;
    for (int y = 0; ok && y < picture->height;) {
        size_t n = 0;
        for (; n + rowBytes <= 16384 && y < picture->height; n += rowBytes, ++y) {
            const unsigned char* p = picture->pixels + (size_t)y * (size_t)picture->width;
            unsigned char* swap = above;
            batch[n] = 2;
            for (int i = 0; i < picture->width / 2; ++i)
                packed[i] = (unsigned char)(p[2 * i] << 4 | p[2 * i + 1]);
            if (picture->width % 2)
                packed[picture->width / 2] = (unsigned char)(p[picture->width - 1] << 4);
            for (size_t i = 0; i + 1 < rowBytes; ++i)
                batch[n + 1 + i] = (unsigned char)(packed[i] - above[i]);
            above = packed;
            packed = swap;
        }
        const int flush = y < picture->height ? Z_NO_FLUSH : Z_FINISH;
        z.next_in = batch;
        z.avail_in = (uInt)n;
        for (;;) {
            const int status = deflate(&z, flush);
            if (status != Z_OK && status != Z_STREAM_END) ok = 0;
            if (ok && z.avail_out == 0) {
                ok = WriteChunk(out, "IDAT", idat, sizeof idat);
                z.next_out = idat;
                z.avail_out = sizeof idat;
            }
            if (!ok || status == Z_STREAM_END) {
                if (ok && z.avail_out < sizeof idat)
                    ok = WriteChunk(out, "IDAT", idat, sizeof idat - z.avail_out);
                break;
            }
            if (flush == Z_NO_FLUSH && z.avail_in == 0) break;
        }
    }
    deflateEnd(&z);
    return ok;
}

/* Only pictures over 16 KB of rows (the screenshots and the window's pictures): smaller ones
 * would get a smaller window, which the peers have no need of. */
int WriteRawPng(const char* path, const struct RawPicture* picture) {
    static const unsigned char signature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    if ((size_t)((picture->width + 1) / 2 + 1) * (size_t)picture->height <= 16384) return 0;
    struct stat old;
    int replaces = stat(path, &old) == 0 && old.st_size > 0;
    char temp[4096];
    const char* slash = strrchr(path, '/');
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
    ok = ok && fflush(out) == 0 && (!replaces || fsync(fd) == 0);
    ok = fclose(out) == 0 && ok && rename(temp, path) == 0;
    if (!ok) unlink(temp);
    return ok;
}
