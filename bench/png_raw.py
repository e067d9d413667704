#!/usr/bin/env python3
"""The raw picture of one of Pallorin's 640x480 4-bit screenshots, for the C peers
(bench/raw_png.h): 48 bytes of palette, then one colour number a pixel, row by row.

Usage: png_raw.py SHOT.png OUT.raw
"""
import struct
import sys
import zlib


def main():
    data = open(sys.argv[1], "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth = struct.unpack(">IIB", body[:9])
        if kind == b"PLTE":
            palette = body
        if kind == b"IDAT":
            idat += body
        pos += 12 + length
    assert depth == 4 and width == 640 and height == 480, "the shot is not a 640x480 4-bit PNG"
    raw, stride, pixels = zlib.decompress(idat), (width + 1) // 2, bytearray()
    above = bytes(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]
        assert kind in (0, 2), "a row filtered other than by none or Up"
        if kind == 2:
            line = bytes((a + b) & 255 for a, b in zip(line, above))
        above = line
        pixels += bytes(line[x // 2] >> 4 if x % 2 == 0 else line[x // 2] & 15 for x in range(width))
    open(sys.argv[2], "wb").write(palette + bytes(pixels))


if __name__ == "__main__":
    main()
