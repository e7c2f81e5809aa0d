#!/usr/bin/env python3
"""Draws the Qt host's application icon, a chip in a programming socket, as a 64x64 RGBA PNG.
Usage: appicon.py FILE."""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake"))
from pngimage import png  # noqa: E402

SIZE = 64
CLEAR = (0, 0, 0, 0)
SOCKET = (40, 110, 200, 255)
SOCKET_EDGE = (20, 55, 100, 255)
CHIP = (45, 45, 50, 255)
PIN = (205, 205, 210, 255)
LEVER = (230, 230, 235, 255)
DOT = (200, 200, 205, 255)


def pixel(x, y):
    if 4 <= x <= 59 and 6 <= y <= 57:
        if x in (4, 59) or y in (6, 57):
            return SOCKET_EDGE
        if 14 <= x <= 49 and 10 <= y <= 53:
            if 18 <= x <= 45 and 14 <= y <= 49:
                if (x - 23) ** 2 + (y - 19) ** 2 <= 6:
                    return DOT
                return CHIP
            if (x < 18 or x > 45) and 15 <= y <= 48 and (y - 15) % 6 < 3:
                return PIN
        if 8 <= x <= 10 and 10 <= y <= 53:
            return LEVER
        return SOCKET
    return CLEAR


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(png(SIZE, SIZE, pixel))
