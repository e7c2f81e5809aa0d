// The built-in icons of the script tools component, PNG images made at build time by
// icons/makeicons.py.
#pragma once

namespace kscript {

/// A 32x32 RGBA PNG image: the icon of a script without its own.
extern const unsigned char cScriptIconPng[];
extern const unsigned int cScriptIconPngSize;
/// A 128x128 RGBA PNG image: the icon of a folder without its own.
extern const unsigned char cFolderIconPng[];
extern const unsigned int cFolderIconPngSize;

} // namespace kscript
