// Stack traces of the calling thread: raw return addresses, readable traces for the debug
// output and a dump to standard error.
#pragma once

#include "kov_core/std/casciistring.h"

namespace kpi {
class cDebugStdErr;
}

/// Fills buffer[0 .. count-1] with the return addresses of the calling stack, innermost
/// caller first. count is clamped to 1..128; unused entries and the last entry are 0.
/// Addresses that do not fit in 32 bits are stored as 0 (no frame) rather than truncated.
void piBackTrace(unsigned int* buffer, unsigned int count);

/// A readable trace of the calling stack with at most limit frames (clamped to 1..128):
/// two line feeds, then one line per frame, each indented two blanks more than the one
/// before, holding the frame's function name or, when it has none, "0x" and its address
/// in hexadecimal. The trace ends after the frame of "main".
[[nodiscard]] kstd::cAsciiString piStackTrace(unsigned int limit);

/// Writes a trace of the calling stack (128 frames, the text of piStackTrace(128)) and a line
/// feed as one debug message tagged with file and line, under out's lock, with one write to
/// the target. When out's filter drops the lines of file, no frame is captured or named.
void piWriteStackTrace(kpi::cDebugStdErr& out, const char* file, unsigned int line);

/// Stores in out the function name at address, or "0x" and the address in lower-case
/// hexadecimal when no symbol is found; returns whether a symbol was found. Names are looked
/// up once per address and kept until a library is loaded or unloaded.
bool piResolveAddress(unsigned int address, kstd::cAsciiString& out);

/// Writes "Stackdump: ", a line feed and piStackTrace(128) to standard error; a dump
/// started while another one is being taken writes nothing.
void piStackDump();
