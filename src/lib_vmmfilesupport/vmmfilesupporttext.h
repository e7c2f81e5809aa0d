// Text scanning shared by the S-record, TI and JEDEC readers and writers: the file as one
// view, lines ended by LF, CR LF, LF CR or CR alone, and hexadecimal digits.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>
#include <string_view>

namespace vmmtext {

/// The upper-case hexadecimal digits.
inline constexpr char cHexDigits[] = "0123456789ABCDEF";

/// The whole of data as one contiguous view, provided by data's proxy (a file's cache holds
/// the file). Valid while the proxy lives and is not read elsewhere.
[[nodiscard]] std::string_view wholeView(const kstd::tConstArrayRef<char>& data);

/// A copy of text as an 8-bit string (for messages).
[[nodiscard]] inline kstd::cAsciiString asciiText(std::string_view text) {
    kstd::cAsciiString copy;
    copy.append(text.data(), static_cast<unsigned int>(text.size()));
    return copy;
}

/// Cuts a text into lines. A line ends at CR LF, LF CR, LF or CR (the end is not part of
/// the line) or at the end of the text; lines are counted from 1. Borrows the text.
class cLineCursor {
public:
    explicit cLineCursor(std::string_view text) noexcept : mText(text) {}

    /// The next line into line; false when the text is used up. Cost: the line's length.
    bool next(std::string_view& line) noexcept;
    /// Number of the line next() gave last (0 before the first).
    [[nodiscard]] std::uint32_t lineNumber() const noexcept { return miLine; }

private:
    std::string_view mText;
    std::size_t miPos = 0;
    std::uint32_t miLine = 0;
};

/// 0 to 15 for a hexadecimal digit of either case, -1 for any other character.
[[nodiscard]] inline int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

[[nodiscard]] inline bool isDecDigit(char c) noexcept { return c >= '0' && c <= '9'; }

/// Whether every character of text is a hexadecimal digit (true for an empty text).
[[nodiscard]] bool allHexDigits(std::string_view text) noexcept;

/// The byte written by the two digits at p, high nibble first; both checked by the caller.
[[nodiscard]] inline unsigned hexByteAt(const char* p) noexcept {
    return unsigned(hexValue(p[0]) << 4 | hexValue(p[1]));
}

/// Writes value as two upper-case digits at p.
inline void putHexByte(char* p, unsigned value) noexcept {
    p[0] = cHexDigits[(value >> 4) & 0xF];
    p[1] = cHexDigits[value & 0xF];
}

} // namespace vmmtext

namespace vmmtext {

/// Stores n bytes at address through a load buffer, first moving its position there when
/// the bytes do not continue the pending ones.
template <class tLoadBuffer>
void storeBytes(tLoadBuffer& buffer, std::uint32_t address, const char* data, std::uint32_t n) {
    if (n == 0)
        return;
    if (address != buffer.position()) {
        buffer.flush();
        buffer.setPosition(address);
    }
    for (std::uint32_t i = 0; i < n; ++i)
        buffer.put(data[i]);
}

} // namespace vmmtext
