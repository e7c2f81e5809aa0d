// qstr: the text conversions between the framework's strings and Qt's QString; every text
// that crosses into Qt goes through them.
#pragma once

class QString;

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cString;
}

/// The code points of s through UTF-8 (a code point above U+FFFF becomes a surrogate pair);
/// an empty s gives an empty, not null, QString. Errors of the UTF-8 encoder pass on.
[[nodiscard]] QString qstr(const kucs::cString& s);
/// Each byte of s up to its first 0 byte as the Latin-1 character of that value.
[[nodiscard]] QString qstr(const kstd::cAsciiString& s);
/// The code points of s (a surrogate pair becomes one code point); an empty or null s gives
/// an empty string. Errors of the UTF-8 decoder pass on (a U+0000 in s is one).
[[nodiscard]] kucs::cString qstr(const QString& s);
