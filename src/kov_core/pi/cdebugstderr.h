// kpi::cDebugStdErr: the debug output on standard error, with source tags and the
// PIDBG_FILTER filter.
#pragma once

#include "kov_core/pi/cabstractout.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"

#include <cstdio>

namespace kpi {

/// Collects characters into lines and writes each finished line to its target (standard
/// error by default) as "<base name>:<line>: <indentation><text>" while a debug message is
/// open, or as the plain indented text otherwise. Tagged lines whose source file name
/// contains one of the blank-separated words of PIDBG_FILTER (read once, at construction)
/// are dropped. Does not own the target.
class cDebugStdErr : public cAbstractOut {
public:
    /// Writes to standard error.
    cDebugStdErr();
    /// Writes to target instead; for redirection (tests, log capture).
    explicit cDebugStdErr(std::FILE* target);
    ~cDebugStdErr() override;

    void printChar(char c) override;
    /// Writes the unfinished line as it is (no tag, no indentation, no line end) and
    /// flushes the target.
    void flush() override;

private:
    /// Writes the line buffer as a finished line, unless the filter drops it.
    void writeLine();

    std::FILE* mTarget;
    kstd::cAsciiString mLine;
    kstd::tVector<kstd::cAsciiString> mFilter;
};

} // namespace kpi
