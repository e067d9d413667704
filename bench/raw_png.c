/* raw_png.c - the raw picture and its PNG, for the benchmarks' C peers (raw_png.h). */
#include "raw_png.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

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

int WriteRawPng(const char* path, const struct RawPicture* picture) {
    static unsigned char row[RawMaxSide / 2 + 1];
    struct stat old;
    int replaces = stat(path, &old) == 0 && old.st_size > 0;
    char temp[4096];
    const char* slash = strrchr(path, '/');
    snprintf(temp, sizeof temp, "%.*s.floor-XXXXXX", slash ? (int)(slash - path + 1) : 0, path);
    int fd = mkstemp(temp);
    FILE* out = fd < 0 ? NULL : fdopen(fd, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    if (!out || !png || !info || setjmp(png_jmpbuf(png))) return 0;
    int width = picture->width, height = picture->height;
    png_init_io(png, out);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, picture->palette, 16);
    png_set_compression_level(png, 2);
    png_set_compression_mem_level(png, 6);
    png_set_check_for_invalid_index(png, 0);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = picture->pixels + (size_t)y * (size_t)width;
        for (int i = 0; i < width / 2; ++i) row[i] = (unsigned char)(p[2 * i] << 4 | p[2 * i + 1]);
        if (width % 2) row[width / 2] = (unsigned char)(p[width - 1] << 4);
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    if (fflush(out) != 0 || (replaces && fsync(fd) != 0) || fclose(out) != 0) return 0;
    return rename(temp, path) == 0;
}
