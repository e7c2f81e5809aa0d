// Stream-style appending to an 8-bit string: text and base-10 numbers, chained with <<.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace kstd {

/// Appends value in base 10 (a fresh base-10 format, not the global default); returns s.
cAsciiString& operator<<(cAsciiString& s, std::int64_t value);
/// Appends the C string; a null pointer fails the assertion "sCat != 0". Returns s.
cAsciiString& operator<<(cAsciiString& s, const char* text);
/// Appends text; returns s.
cAsciiString& operator<<(cAsciiString& s, const cAsciiString& text);

} // namespace kstd
