// The options every program answers before it starts anything: "--help" with its usage and
// "--version" with its name and the version of the installation's version history.
#pragma once

#include <functional>
#include <optional>
#include <string>

/// The version line of program: "<program> (<module>) <version>", with the module name and the
/// version ("<history>-<prerequisites>") of the version history "res/quillon-vsh" beside the
/// program, as the about box shows them. Throws the file layer's or the record's exception
/// when that file is missing or damaged.
[[nodiscard]] std::string programVersionLine(const char* program);

/// Answers "--help" (also "-h") and "--version" when one of argv[1 .. argc) up to a "--"
/// is one of them: "--help" writes usage() to standard output, "--version" the version line;
/// both give 0. A version history that cannot be read (or a usage that throws) writes
/// "<program>: error: " and why to standard error and gives 1. An answer cleans the platform up (kpi::cSystem), as
/// the program ends then. Without either option: nothing, and nothing is written.
[[nodiscard]] std::optional<int> answerProgramOptions(int argc, const char* const* argv,
                                                      const char* program,
                                                      const std::function<std::string()>& usage);
