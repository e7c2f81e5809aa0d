// The two header lines of a tools script file (".qns"): "MenuName:" (the menu text) and
// "Documentation:" (the text the script dialogs show).
#pragma once

#include "kov_core/ucs/cstring.h"

#include <string_view>

namespace kscript {

/// The rest of the line after the last "MenuName:" of the file, decoded from UTF-8, leading
/// blanks removed. False when the file has none; a failure while reading ends the search
/// with what was found until then.
bool readMenuName(const kucs::cString& path, kucs::cString& menuName);
/// Every "Documentation:" block of the file: the rest of the keyword's line and the lines
/// after it up to the first empty one (CR and LF each end a line; "//" at the very start of a
/// line is removed, repeatedly; then leading blanks), joined without separator. True when
/// the text is not empty.
bool readDocumentation(const kucs::cString& path, kucs::cString& documentation);

/// The same on file bytes already read.
bool menuNameOf(std::string_view bytes, kucs::cString& menuName);
bool documentationOf(std::string_view bytes, kucs::cString& documentation);

} // namespace kscript
