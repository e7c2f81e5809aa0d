// The 16 x 16 button icons of the property widgets, PNGs drawn at build time by
// makeicons.py (propertywidgeticons.cpp).
#pragma once

class QIcon;

namespace kqpwicons {

/// The PNG bytes of each icon (generated).
extern const unsigned char cClearPng[];
extern const unsigned int cClearPngSize;
extern const unsigned char cChoosePng[];
extern const unsigned int cChoosePngSize;
extern const unsigned char cUnbindPng[];
extern const unsigned int cUnbindPngSize;

/// A red disc with a light cross: the revert buttons.
[[nodiscard]] QIcon clearIcon();
/// A list with a pointer: choosing a node from the models.
[[nodiscard]] QIcon chooseIcon();
/// A broken link: removing a binding.
[[nodiscard]] QIcon unbindIcon();

} // namespace kqpwicons
