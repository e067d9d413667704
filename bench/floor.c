/* floor.c - the least a process can do to write Pallorin's screenshot: read the picture's
 * colour numbers and palette from a raw file and write them as a PNG with the same library,
 * settings and way of putting the file together as the program's `shot FILE`, as the program
 * writes every file (raw_png.h).
 * The headless benchmarks compare the program against it.
 * Usage: png_floor RAW WIDTH HEIGHT OUT.png */
#include <stdlib.h>

#include "raw_png.h"

int main(int argc, char** argv) {
    struct RawPicture picture;
    if (argc != 5) return 2;
    if (!ReadRawPicture(argv[1], atoi(argv[2]), atoi(argv[3]), &picture)) return 1;
    return WriteRawPng(argv[4], &picture) ? 0 : 1;
}
