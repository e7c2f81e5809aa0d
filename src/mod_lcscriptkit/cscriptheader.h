// The two header lines of a tools script file (".qns"): "MenuName:" (the menu text) and
// "Documentation:" (the text the script dialogs show), each also in a language of its own
// ("MenuName[de]:", "Documentation[de]:").
#pragma once

#include "kov_core/ucs/cstring.h"

#include <string>
#include <string_view>

namespace kscript {

/// The rest of the line after the last "MenuName:" of the file, decoded from UTF-8, leading
/// blanks removed. False when the file has none; a failure while reading ends the search
/// with what was found until then.
/// With a language ("de"), the lines "MenuName[de]:" count instead when the file has one.
bool readMenuName(const kucs::cString& path, kucs::cString& menuName,
                  std::string_view language = {});
/// Every "Documentation:" block of the file: the rest of the keyword's line and the lines
/// after it up to the first empty one (CR and LF each end a line; "//" at the very start of a
/// line is removed, repeatedly; then leading blanks), joined without separator. True when
/// the text is not empty.
/// With a language ("de"), the blocks "Documentation[de]:" count instead when the file has one.
bool readDocumentation(const kucs::cString& path, kucs::cString& documentation,
                       std::string_view language = {});

/// The same on file bytes already read.
bool menuNameOf(std::string_view bytes, kucs::cString& menuName, std::string_view language = {});
bool documentationOf(std::string_view bytes, kucs::cString& documentation,
                     std::string_view language = {});

/// The language of a locale file's name: its base name without extension ("gui/lang/de.lng"
/// gives "de"); empty for none.
std::string languageOfLocaleFile(std::string_view fileName);

} // namespace kscript
