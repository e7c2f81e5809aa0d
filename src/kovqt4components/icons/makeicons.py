#!/usr/bin/env python3
"""Draws the images of the Qt service components and writes them, as RGBA PNG byte arrays,
into a C++ source. Usage: makeicons.py levels|splash|propertywidgets|devdefault OUTPUT.cpp
- levels: the message view's level images: 22x22 for the levels 0 to 4 and any other level,
  44x22 for the levels 0 to 5 and any other level, and the 22x22 mark of deep rows shown
  without icons (see qmod_q4msgpane/cmsglevelicons.h);
- splash: the splash screen's start and final images, 340x240 (q4splash/csplashimages.h);
- propertywidgets: the form designer's 16x16 property buttons: the red clear disc of the
  revert buttons, the list of the model choice and the broken link of the binding clear
  (q4kmvdialogeditor/qdialogeditorwidget/propertywidgets/cqpwicons.h);
- devdefault: the device tree's built-in leaf icon, 32x32 (qmod_q4chiptree/cdevdefaulticon.h)."""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "cmake"))
from pngimage import cpp_array, png  # noqa: E402


CLEAR = (0, 0, 0, 0)
# Level colours: debug, developer error, message, warning, error, none, any other.
LEVEL_COLOURS = [(120, 120, 120), (150, 60, 190), (40, 110, 210), (235, 160, 20),
                 (210, 40, 40), (90, 90, 90), (0, 0, 0)]


def disc(cx, cy, radius, colour, glyph):
    """A filled disc with a dark rim and a white glyph (a function of the offsets)."""
    def pixel(x, y):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d > radius:
            return None
        if d > radius - 1.2:
            return tuple(c // 2 for c in colour) + (255,)
        if glyph(x + 0.5 - cx, y + 0.5 - cy):
            return (255, 255, 255, 255)
        return colour + (255,)
    return pixel


def glyph_for(level):
    """The glyph of a level: a dot (debug), a cross (developer error), a bar (message),
    an exclamation mark (warning and error), a ring (none), a question-like hook (other)."""
    if level == 0:
        return lambda dx, dy: math.hypot(dx, dy) < 2.2
    if level == 1:
        return lambda dx, dy: abs(abs(dx) - abs(dy)) < 1.1 and abs(dx) < 5
    if level == 2:
        return lambda dx, dy: abs(dx) < 5.5 and (abs(dy + 3) < 0.9 or abs(dy) < 0.9 or
                                                  abs(dy - 3) < 0.9)
    if level in (3, 4):
        return lambda dx, dy: abs(dx) < 1.3 and (-6 < dy < 2 or 3.5 < dy < 6)
    if level == 5:
        return lambda dx, dy: 3 < math.hypot(dx, dy) < 5
    return lambda dx, dy: abs(dx) < 1.3 and abs(dy) < 6


def level_image(level):
    shape = disc(11, 11, 10, LEVEL_COLOURS[min(level, 6)], glyph_for(level))
    return lambda x, y: shape(x, y) or CLEAR


def wide_image(level):
    """The level's disc on the right, a grey arrow into it on the left: a row deeper than
    the tree shows."""
    shape = disc(33, 11, 10, LEVEL_COLOURS[min(level, 6)], glyph_for(level))

    def pixel(x, y):
        p = shape(x, y)
        if p:
            return p
        if 3 <= x <= 15 and abs(y - 11) <= 1:
            return (110, 110, 110, 255)
        if 14 <= x <= 20 and abs(y - 11) <= 20 - x:
            return (110, 110, 110, 255)
        return CLEAR
    return pixel


def deep_mark(x, y):
    """Three grey steps going down to the right."""
    for i in range(3):
        if 3 + 6 * i <= x <= 8 + 6 * i and 4 + 5 * i <= y <= 7 + 5 * i:
            return (100, 100, 100, 255)
    return CLEAR


def splash(final):
    """A dark blue (start) or dark green (final) gradient with a chip: a body with pins and a
    notch; the final image adds a check mark on the chip."""
    top, bottom = ((20, 30, 70), (5, 10, 30)) if not final else ((20, 70, 40), (5, 30, 15))

    def pixel(x, y):
        t = y / 239.0
        base = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom))
        # Soft circles for some texture.
        glow = max(0.0, 1.0 - math.hypot(x - 280, y - 40) / 160.0)
        base = tuple(min(255, int(c + 60 * glow * glow)) for c in base)
        chip_l, chip_r, chip_t, chip_b = 20, 96, 110, 186
        if chip_l <= x <= chip_r and chip_t <= y <= chip_b:
            if math.hypot(x - chip_l - 10, y - chip_t - 10) < 5:
                return (30, 30, 30, 255)
            if final and abs((y - 150) - (x - 45)) < 3 and 40 <= x <= 55:
                return (80, 230, 110, 255)
            if final and abs((y - 165) + (x - 55) * 1.2) < 3.5 and 55 <= x <= 80:
                return (80, 230, 110, 255)
            return (55, 55, 60, 255)
        for edge in (chip_l - 8, chip_r + 1):
            if edge <= x <= edge + 7 and chip_t + 6 <= y <= chip_b - 6 and (y - chip_t) % 12 < 5:
                return (200, 200, 205, 255)
        return base + (255,)
    return pixel


def clear_disc(x, y):
    """A red disc with a soft rim and a light diagonal cross, on transparent ground."""
    d = math.hypot(x + 0.5 - 8, y + 0.5 - 8)
    if d > 7.5:
        return CLEAR
    alpha = 255 if d < 6.8 else int(255 * (7.5 - d) / 0.7)
    dx, dy = x + 0.5 - 8, y + 0.5 - 8
    if abs(abs(dx) - abs(dy)) < 1.2 and abs(dx) < 4.2:
        return (250, 235, 235, alpha)
    shade = int(40 * (dx + dy) / 15)
    return (max(0, 205 - shade), max(0, 30 - shade // 2), 30, alpha)


def choose_list(x, y):
    """Three list lines with bullets and a blue arrow pointing at the middle one."""
    if 1 <= x <= 3 and y in (3, 4, 7, 8, 11, 12):
        return (40, 40, 40, 255)
    if 5 <= x <= 10 and y in (3, 4, 11, 12):
        return (90, 90, 90, 255)
    if 5 <= x <= 8 and y in (7, 8):
        return (90, 90, 90, 255)
    # Arrow head at the right, pointing left onto the middle line.
    if 10 <= x <= 15 and abs(y + 0.5 - 8) <= (x - 9.5) * 0.6 and x <= 12:
        return (30, 90, 200, 255)
    if 12 <= x <= 15 and 7 <= y <= 8:
        return (30, 90, 200, 255)
    return CLEAR


def broken_link(x, y):
    """Two chain links apart, with a red gap mark: the binding removed."""
    cx, cy = x + 0.5, y + 0.5
    for ox, oy in ((4.5, 11.5), (11.5, 4.5)):
        dx, dy = cx - ox, cy - oy
        # An ellipse ring along the diagonal.
        u, v = (dx + dy) / 1.414, (dx - dy) / 1.414
        r = math.hypot(u / 1.6, v)
        if 1.6 <= r <= 2.7:
            return (70, 70, 80, 255)
    if abs(cx - cy) < 1.0 and abs(cx - 8) < 2.5:
        return (210, 40, 40, 255)
    return CLEAR


def dev_default(x, y):
    """A light grey 26x26 square at (3, 3), a transparent gap of one pixel around it and a
    dark outline of one pixel around that (from (1, 1) to (30, 30)) with its corners cut off
    diagonally."""
    if 3 <= x <= 28 and 3 <= y <= 28:
        return (0xf0, 0xf0, 0xf0, 255)
    on_frame = (x in (1, 30) and 2 <= y <= 29) or (y in (1, 30) and 2 <= x <= 29)
    # The cut corners: the pixels next to each corner of the frame, on the diagonal.
    on_cut = (x, y) in ((2, 2), (29, 2), (2, 29), (29, 29))
    if on_frame or on_cut:
        return (0x0f, 0x0f, 0x0f, 255)
    return CLEAR


def main():
    what, output = sys.argv[1], sys.argv[2]
    if what == "levels":
        body = "".join(cpp_array("cLevelPng%d" % i, png(22, 22, level_image(i))) for i in range(6))
        body += "".join(cpp_array("cWidePng%d" % i, png(44, 22, wide_image(i))) for i in range(7))
        body += cpp_array("cDeepMarkPng", png(22, 22, deep_mark))
        body += ("const unsigned char* const cLevelPngs[6] = {%s};\n"
                 "const unsigned int cLevelPngSizes[6] = {%s};\n"
                 "const unsigned char* const cWidePngs[7] = {%s};\n"
                 "const unsigned int cWidePngSizes[7] = {%s};\n") % (
            ", ".join("cLevelPng%d" % i for i in range(6)),
            ", ".join("cLevelPng%dSize" % i for i in range(6)),
            ", ".join("cWidePng%d" % i for i in range(7)),
            ", ".join("cWidePng%dSize" % i for i in range(7)))
        out = ("// Generated by makeicons.py: the level images of the message view.\n"
               "#include \"kovqt4components/src/qmod_q4msgpane/cmsglevelicons.h\"\n\n"
               "namespace kq4msgpane {\n" + body + "} // namespace kq4msgpane\n")
    elif what == "splash":
        out = ("// Generated by makeicons.py: the splash screen's images.\n"
               "#include \"kovqt4components/src/q4splash/csplashimages.h\"\n\n"
               "namespace kq4splash {\n" + cpp_array("cStartPng", png(340, 240, splash(False))) +
               cpp_array("cFinalPng", png(340, 240, splash(True))) + "} // namespace kq4splash\n")
    elif what == "propertywidgets":
        out = ("// Generated by makeicons.py: the property widgets' button icons.\n"
               "#include \"kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/"
               "propertywidgets/cqpwicons.h\"\n\n"
               "namespace kqpwicons {\n" + cpp_array("cClearPng", png(16, 16, clear_disc)) +
               cpp_array("cChoosePng", png(16, 16, choose_list)) +
               cpp_array("cUnbindPng", png(16, 16, broken_link)) + "} // namespace kqpwicons\n")
    elif what == "devdefault":
        out = ("// Generated by makeicons.py: the device tree's built-in leaf icon.\n"
               "#include \"kovqt4components/src/qmod_q4chiptree/cdevdefaulticon.h\"\n\n"
               "namespace kq4chiptree {\n" + cpp_array("cDevDefaultPng", png(32, 32, dev_default)) +
               "} // namespace kq4chiptree\n")
    else:
        sys.exit("makeicons.py: unknown image set " + what)
    with open(output, "w", encoding="ascii") as f:
        f.write(out)


main()
