// The menu dock's trace lines on the debug output.
#pragma once

namespace kstd {
class cAsciiString;
}

namespace kovmenudock {

/// One line on the debug output: text followed by value.
void traceLine(unsigned int line, const char* text, const kstd::cAsciiString& value,
               const char* tail);

} // namespace kovmenudock
