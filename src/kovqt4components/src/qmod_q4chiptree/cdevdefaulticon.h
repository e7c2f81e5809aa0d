// The device tree's built-in leaf icon "DevDefault" as PNG bytes, drawn at build time by
// makeicons.py.
#pragma once

namespace kq4chiptree {

/// A 32 x 32 image: a light grey square framed by a dark outline with cut corners.
extern const unsigned char cDevDefaultPng[];
extern const unsigned int cDevDefaultPngSize;

} // namespace kq4chiptree
