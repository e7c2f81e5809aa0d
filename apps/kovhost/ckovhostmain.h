// The body of the host programs' main functions.
#pragma once

#include <functional>

class cKovHostOptions;

/// Answers "--help" and "--version" first (answerProgramOptions; the help text is
/// cKovHostOptions::helpText). Then parses the command line: a usage error prints "<program>: " with the reason and a hint
/// to "--help" and gives 2. Then prints the help text, or sends the debug output where the
/// options say (kovHostOpenDebugLog, named on standard output) and gives run's result. An
/// exception that leaves run prints "<program>: error: ..." ("out of memory" for an
/// allocation failure) and gives 1. Cleans the platform up in every case.
int kovHostMain(int& argc, char** argv, const char* program,
                const std::function<int(const cKovHostOptions&, int& argc, char** argv)>& run);
