// The one conversion between the framework's text and the bytes the system hands over and
// takes: arguments, environment, folder listings, file names, terminal and log output.
#pragma once

#include <string>
#include <string_view>

namespace kucs {

class cString;

/// Text of bytes from outside the program (command line, environment, folder listings,
/// file names from Qt): valid UTF-8 is decoded; each byte that does not belong to a valid
/// UTF-8 sequence (overlong forms, surrogates and code points above U+10FFFF are not
/// valid) becomes U+DC00 plus the byte (U+DC80..U+DCFF), so that systemBytes gives back the
/// same bytes. Never throws but std::bad_alloc. Cost O(bytes.size()).
[[nodiscard]] cString fromSystemBytes(std::string_view bytes);

/// The bytes of text for the system, a terminal or a log file: UTF-8, with U+DC80..U+DCFF
/// as the byte they stand for. A code point that no UTF-8 sequence encodes (another
/// surrogate, or one above U+10FFFF) throws cRuntimeException "Code point U+<hex> has no
/// UTF-8 form!", or becomes the byte replacement when that is not 0 (for messages).
/// U+0000 gives a 0 byte. Cost O(text.length()).
[[nodiscard]] std::string systemBytes(const cString& text, char replacement = 0);

} // namespace kucs
