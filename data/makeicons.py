#!/usr/bin/env python3
"""Draws the icons of the chip database's shared folder as 32x22 RGBA PNG images: one per
programmer family (a chip in the family's colour) and one per manufacturer (a badge in the
maker's colour). Usage: makeicons.py FOLDER NAME...; each NAME.png is written into FOLDER."""
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake"))
from pngimage import png  # noqa: E402

WIDTH, HEIGHT = 32, 22
CLEAR = (0, 0, 0, 0)

# Family icons: body colour and the number of pin pairs on each side.
FAMILIES = {
    "V3": ((96, 96, 104), 3),
    "V4": ((40, 110, 200), 4),
    "V5M": ((40, 150, 90), 5),
    "V5D": ((200, 120, 30), 5),
    "V5P": ((170, 40, 60), 5),
}
# Manufacturer icons: badge colour.
MAKERS = {
    "Demo": (60, 60, 160),
    "Acme": (190, 70, 20),
    "Kestrel": (30, 130, 130),
}


def family(colour, pins):
    """A chip seen from above: a body with a notch, pins above and below."""
    dark = tuple(c // 2 for c in colour) + (255,)
    body = colour + (255,)
    pin = (200, 200, 200, 255)
    left, right, top, bottom = 4, 27, 5, 16

    def pixel(x, y):
        if left <= x <= right and top <= y <= bottom:
            if x in (left, right) or y in (top, bottom):
                return dark
            if x == left + 1 and 9 <= y <= 12:  # the notch
                return dark
            return body
        step = (right - left) // pins
        on_pin = any(left + 2 + i * step <= x <= left + 3 + i * step for i in range(pins))
        if on_pin and (2 <= y < top or bottom < y <= 19):
            return pin
        return CLEAR

    return pixel


def maker(colour):
    """A round badge with a light ring."""
    body = colour + (255,)
    ring = (235, 235, 235, 255)
    cx, cy, r = 15.5, 10.5, 10.0

    def pixel(x, y):
        d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if d <= r - 2.5:
            return body
        if d <= r - 1.0:
            return ring
        if d <= r:
            return tuple(c // 2 for c in colour) + (255,)
        return CLEAR

    return pixel


def main():
    folder, names = sys.argv[1], sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    for name in names:
        if name in FAMILIES:
            pixel = family(*FAMILIES[name])
        elif name in MAKERS:
            pixel = maker(MAKERS[name])
        else:
            sys.exit("makeicons.py: no drawing for icon " + name)
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(png(WIDTH, HEIGHT, pixel))


main()
