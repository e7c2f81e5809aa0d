// The options every program answers before it starts anything: "--help" with its usage and
// "--version" with its name and the version of the installation's version history.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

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

/// Whether the files at a and b are one file (the same device and inode, so also through a
/// symbolic or hard link); false when either cannot be looked at (does not exist).
[[nodiscard]] bool isSameFile(const std::string& a, const std::string& b);

/// Why path may not name a file argument of a program that reads (output false) or writes
/// (output true) files only, or nothing: "-" (standard input or output is no file here), an
/// output that is a folder, or an output that is there and is no regular file (a pipe, a
/// terminal: "/dev/stdout"). The text names path as the user typed it.
[[nodiscard]] std::optional<std::string> fileArgumentProblem(const std::string& path,
                                                             bool output);

/// The first of argv[first .. argc) that looks like an option ("-x", "--x"; "-" is a name),
/// or nothing: a program whose options come before its files names it when the files
/// are too many.
[[nodiscard]] std::optional<std::string> optionAfterFiles(int argc, const char* const* argv,
                                                          int first);

/// The files of a program that takes exactly two, IN and OUT, and no options but "--help"
/// and "--version" (answered before): argv[1] and argv[2], where a first "--" ends the
/// options. Nothing, with problem set, for an option ("unknown option --x", or one after a
/// file: "options come before IN and OUT"), another count (expected), or a file argument
/// that fileArgumentProblem refuses.
[[nodiscard]] std::optional<std::pair<std::string, std::string>>
inAndOutArguments(int argc, const char* const* argv, const char* expected, std::string& problem);

/// Whether a Qt program would find no display to open its windows on: none of argv[1 ..
/// argc) is "-platform" (or "-platform=..."), QT_QPA_PLATFORM is not set, and neither
/// DISPLAY nor WAYLAND_DISPLAY is. Qt itself would then end the program with "Aborted".
[[nodiscard]] bool noDisplayFound(int argc, const char* const* argv);

/// "<program>: no display found (DISPLAY is not set). Run it on a display, or headless with
/// -platform offscreen (or QT_QPA_PLATFORM=offscreen)<alternative>." and a line end.
[[nodiscard]] std::string noDisplayText(const char* program, const char* alternative);
