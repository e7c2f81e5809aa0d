// The debug lines of the buffer script methods.
#pragma once

#include <cstdint>

namespace kucs {
class cString;
}

/// Writes text and a line break to the platform's debug output.
void vmmMethodDebugLine(const char* text);
/// Writes text, value as an unsigned number and a line break.
void vmmMethodDebugLine(const char* text, std::uint64_t value);
/// Writes text, value and a line break.
void vmmMethodDebugLine(const char* text, const kucs::cString& value);
