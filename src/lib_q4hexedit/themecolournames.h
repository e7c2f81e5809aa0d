// The labels of a hex view theme's named colours: what the theme tool writes and what the
// view's configuration reads.
#pragma once

namespace q4hexedit {

/// The number of named colours of a colour scheme.
inline constexpr int cThemeColourCount = 14;

/// The labels of the named colours in scheme order (cDataViewConfig::Colour).
inline constexpr const char* cThemeColourNames[cThemeColourCount] = {
    "ViewBackground",
    "DataViewBackground",
    "AsciiViewBackground",
    "AbsAddressViewBackground",
    "OffsetAddressViewBackground",
    "HexValuesForegroundColor",
    "AsciiValuesForegroundColor",
    "UnmappedHexValuesForegroundColor",
    "cUnmappedAsciiValuesForegroundColor",
    "DataPresenterPassiveFrame",
    "DataPresenterActiveFrame",
    "DataViewPresenterHighlight",
    "AsciiViewPresenterSelection",
    "AsciiViewPresenterHighlight"};

} // namespace q4hexedit
