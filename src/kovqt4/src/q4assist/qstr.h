// qstr: the text conversions between the framework's strings and Qt's QString; every text
// that crosses into Qt goes through them.
#pragma once

class QString;

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cLILocale;
class cString;
} // namespace kucs

/// The code points of s through UTF-8 (a code point above U+FFFF becomes a surrogate pair);
/// an empty s gives an empty, not null, QString. Errors of the UTF-8 encoder pass on.
[[nodiscard]] QString qstr(const kucs::cString& s);
/// Each byte of s up to its first 0 byte as the Latin-1 character of that value.
[[nodiscard]] QString qstr(const kstd::cAsciiString& s);
/// The code points of s (a surrogate pair becomes one code point); an empty or null s gives
/// an empty string. Errors of the UTF-8 decoder pass on (a U+0000 in s is one).
[[nodiscard]] kucs::cString qstr(const QString& s);

/// Longest text, in UTF-16 units before the ellipsis, that a widget hands to Qt's text
/// layout: the layout of a longer one costs time and memory without end, and nobody reads
/// it on a screen.
inline constexpr int cDisplayTextLimit = 4096;
/// text as a widget shows it: unchanged up to cDisplayTextLimit units, else its first
/// cDisplayTextLimit units (one less when that would split a surrogate pair) and "\u2026".
[[nodiscard]] QString displayText(const QString& text);
/// displayText(qstr(s)), converting no more of s than is shown.
[[nodiscard]] QString qstrDisplay(const kucs::cString& s);

/// A form's text as shown: the locale's translation when text is a key (7-bit characters
/// only), else text itself, which no key can match.
[[nodiscard]] QString qstrTranslated(const kucs::cLILocale& locale, const kucs::cString& text);
