// The message view's level images as PNG bytes, drawn at build time by makeicons.py.
#pragma once

namespace kq4msgpane {

/// 22 x 22 images of the levels 0 to 4 and, at index 5, of any other level (level 5 has none).
extern const unsigned char* const cLevelPngs[6];
extern const unsigned int cLevelPngSizes[6];
/// 44 x 22 images of rows deeper than the tree shows: levels 0 to 5 and, at index 6, any
/// other level.
extern const unsigned char* const cWidePngs[7];
extern const unsigned int cWidePngSizes[7];
/// The 22 x 22 mark of a deep row while icons are off.
extern const unsigned char cDeepMarkPng[];
extern const unsigned int cDeepMarkPngSize;

} // namespace kq4msgpane
