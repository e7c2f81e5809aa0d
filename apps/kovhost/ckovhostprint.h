// What the hosts print: texts as UTF-8, an exception chain with the place of a parse error,
// the progress line of a start-up step and the line of a skipped one. Shared by kovhost and kovqthost.
#pragma once

#include "kov_core/ucs/cstring.h"

#include <cstdio>

class cKovAppLoader;

namespace kstd {
class cAbstractException;
}

/// Writes text to out as UTF-8 and flushes it.
void kovHostPrint(std::FILE* out, const kucs::cString& text);
/// Writes "<program>: in <file>, line <row>" (without the file when the text was none) for
/// the innermost place of a text in e's chain (the last kstd::cTextParseException with a
/// row); nothing when the chain names none.
void kovHostPrintPlace(std::FILE* out, const kstd::cAbstractException& e,
                       const char* program = "kovhost");
/// Writes "<program>: error: " and e's chain, one "because: " line per cause, then the
/// place (kovHostPrintPlace).
void kovHostPrintError(std::FILE* out, const kstd::cAbstractException& e, const char* program);
/// What loader is doing: "loading", "configuring", "applying", or "started" once finished.
[[nodiscard]] const char* kovHostPhaseOf(const cKovAppLoader& loader);
/// The step loader is at, as "<phase> <module>" ("loading lcJournal", "configuring
/// application"); also for a failed step.
[[nodiscard]] kucs::cString kovHostStepName(const cKovAppLoader& loader);
/// Writes the one line of a skipped step: "<program>: <step> failed: " and e's chain (causes
/// after " because: "), then "; the step was skipped".
void kovHostPrintSkipped(std::FILE* out, const kucs::cString& step,
                         const kstd::cAbstractException& e, const char* program);
/// The line of loader's step ("[ 27%] configuring application"), with a line feed; empty
/// for a failed step.
[[nodiscard]] kucs::cString kovHostProgressLine(const cKovAppLoader& loader);
