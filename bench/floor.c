/* floor.c - the least a process can do to write Pallorin's screenshot: read the picture's
 * colour numbers and palette from a raw file and write them as a PNG with the same library
 * and settings as the program's `shot FILE`, and as the program writes every file: into a
 * temporary file beside the destination, flushed to the disk when it replaces a file that is
 * not empty (a new file is not: a crash can then lose only the new file), then renamed over
 * it. The headless benchmarks compare the program against it. Usage: floor RAW WIDTH HEIGHT
 * OUT.png, RAW being 48 bytes of palette (r, g, b for colours 0-15) and then WIDTH x HEIGHT colour
 * numbers, one byte each. */
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    int width = atoi(argv[2]), height = atoi(argv[3]);
    static png_color palette[16];
    static unsigned char pixels[4096 * 4096], row[2048];
    FILE* in = fopen(argv[1], "rb");
    if (!in || width < 1 || width > 4096 || height < 1 || height > 4096 ||
        fread(palette, 3, 16, in) != 16 ||
        fread(pixels, (size_t)width, (size_t)height, in) != (size_t)height)
        return 1;
    fclose(in);
    struct stat old;
    int replaces = stat(argv[4], &old) == 0 && old.st_size > 0;
    char temp[4096];
    const char* slash = strrchr(argv[4], '/');
    snprintf(temp, sizeof temp, "%.*s.floor-XXXXXX", slash ? (int)(slash - argv[4] + 1) : 0,
             argv[4]);
    int fd = mkstemp(temp);
    FILE* out = fd < 0 ? NULL : fdopen(fd, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png_create_info_struct(png);
    if (!out || !png || !info || setjmp(png_jmpbuf(png))) return 1;
    png_init_io(png, out);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_set_compression_level(png, 2);
    png_set_compression_mem_level(png, 6);
    png_set_check_for_invalid_index(png, 0);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = pixels + (size_t)y * (size_t)width;
        for (int i = 0; i < width / 2; ++i) row[i] = (unsigned char)(p[2 * i] << 4 | p[2 * i + 1]);
        if (width % 2) row[width / 2] = (unsigned char)(p[width - 1] << 4);
        png_write_row(png, row);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    if (fflush(out) != 0 || (replaces && fsync(fd) != 0) || fclose(out) != 0) return 1;
    return rename(temp, argv[4]) != 0;
}
