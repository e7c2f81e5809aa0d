// The debug lines of the hex view: one line with its source location on the platform's debug
// output.
#pragma once

namespace q4hexedit {

/// Writes text as one debug message of file and line (file must outlive the call).
void debugLine(const char* file, unsigned int line, const char* text);

} // namespace q4hexedit
