// The splash screen's images as PNG bytes, drawn at build time by makeicons.py.
#pragma once

namespace kq4splash {

/// The start image, 340 x 240.
extern const unsigned char cStartPng[];
extern const unsigned int cStartPngSize;
/// The final image (progress 100), 340 x 240.
extern const unsigned char cFinalPng[];
extern const unsigned int cFinalPngSize;

} // namespace kq4splash
