#!/usr/bin/env python3
"""Compares what an X window shows with a PNG screenshot of the headless program.

Usage: window_capture.py WINDOW_ID PNG TIMEOUT_S [FAILED_PPM]

The window is read through libX11 (XGetImage) from the display in $DISPLAY, again and again
until its top-left corner matches the PNG pixel for pixel or the time runs out; a window
still drawing or still being mapped settles that way. Exit status 0 on a match, 1 otherwise
(then the last capture is written to FAILED_PPM, when given).
"""
import ctypes
import struct
import sys
import time
import zlib

ZPixmap = 2
AllPlanes = ctypes.c_ulong(~0 & 0xFFFFFFFFFFFFFFFF)


class XImage(ctypes.Structure):
    # Only the leading fields that are read here.
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
        ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
        ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
    ]


def read_png(path):
    """Width, height and rows of (r, g, b) of a 4- or 8-bit indexed or an 8-bit RGB PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, palette = 8, b"", []
    width = height = depth = colour_type = 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
    assert (colour_type, depth) in ((2, 8), (3, 8), (3, 4)), "only 4- or 8-bit indexed or 8-bit RGB PNGs"
    channels = 3 if colour_type == 2 else 1
    raw = zlib.decompress(idat)
    stride = (width * channels * depth + 7) // 8
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + pred) & 255
        previous = line
        if depth == 4:
            rows.append([palette[line[x // 2] >> 4 if x % 2 == 0 else line[x // 2] & 15] for x in range(width)])
        elif channels == 1:
            rows.append([palette[v] for v in line])
        else:
            rows.append([tuple(line[i:i + 3]) for i in range(0, stride, 3)])
    return width, height, rows


class Display:
    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        # A window not yet mapped or too small gives an X error; ignore it and try again.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.handler = handler_type(lambda display, event: 0)
        self.x.XSetErrorHandler(self.handler)
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the X display")

    def capture(self, window, width, height):
        """Rows of (r, g, b) of the window's top-left width x height, or None."""
        image = self.x.XGetImage(self.display, window, 0, 0, width, height, AllPlanes, ZPixmap)
        self.x.XSync(self.display, 0)
        if not image:
            return None
        img = image.contents
        if img.bits_per_pixel != 32:
            raise SystemExit("only 32-bit X visuals are handled (start Xvfb with depth 24)")
        buffer = ctypes.string_at(img.data, img.bytes_per_line * height)
        rows = []
        for y in range(height):
            line = buffer[y * img.bytes_per_line:y * img.bytes_per_line + width * 4]
            rows.append([(line[i + 2], line[i + 1], line[i]) for i in range(0, width * 4, 4)])
        self.x.XFree(img.data)
        self.x.XFree(image)
        return rows


def differing(a, b):
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb) if pa != pb)


def write_ppm(path, rows):
    with open(path, "wb") as out:
        out.write(b"P6 %d %d 255\n" % (len(rows[0]), len(rows)))
        for row in rows:
            out.write(bytes(v for pixel in row for v in pixel))


def main():
    window, png, timeout = int(sys.argv[1], 0), sys.argv[2], float(sys.argv[3])
    width, height, expected = read_png(png)
    display = Display()
    deadline = time.monotonic() + timeout
    shown = None
    while True:
        shown = display.capture(window, width, height) or shown
        if shown == expected:
            return 0
        if time.monotonic() > deadline:
            break
        time.sleep(0.1)
    if shown is None:
        print(f"{png}: the window could not be read")
    else:
        print(f"{png}: {differing(shown, expected)} pixels differ")
        if len(sys.argv) > 4:
            write_ppm(sys.argv[4], shown)
    return 1


if __name__ == "__main__":
    sys.exit(main())
