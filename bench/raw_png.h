/* raw_png.h - what the benchmarks' C peers share (png_floor and bare_window): a picture of
 * colour numbers read from a raw file, and written as a PNG the way Pallorin writes its
 * screenshots (raw_png.c). */
#pragma once

/* The largest picture the peers take. */
enum { RawMaxSide = 4096 };

/* A picture: its palette (r, g, b of colours 0-15) and one colour number a pixel, row by
 * row. */
struct RawPicture {
    int width, height;
    unsigned char palette[48];
    unsigned char* pixels;
};

/* Reads RAW, 48 bytes of palette (r, g, b for colours 0-15) and then width x height colour
 * numbers, into picture (its pixels in memory of its own); 0 when that fails. */
int ReadRawPicture(const char* path, int width, int height, struct RawPicture* picture);

/* Writes the picture as a 4-bit PNG with the program's settings, its compressor
 * (platform/surface/compress.cpp, compiled into the peers) and its way of putting the file
 * together (its chunks, the rows in one IDAT chunk), as the program writes every file: into a
 * temporary file beside path, flushed to the disk only when it replaces a file that is not
 * empty, then renamed over path; 0 when that fails. */
int WriteRawPng(const char* path, const struct RawPicture* picture);
