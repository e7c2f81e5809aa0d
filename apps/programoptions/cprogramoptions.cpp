// The options "--help" and "--version" of every program, and the version line read from the
// installation's version history.
#include "programoptions/cprogramoptions.h"

#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsmodule.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

std::string utf8(const kucs::cString& text) {
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>> bytes;
    text.toUTF8(bytes);
    return std::string(bytes.data(), bytes.length());
}

/// Writes text to out and flushes it.
void write(std::FILE* out, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

/// The answer to option arg, or nothing when it is neither "--help" nor "--version".
std::optional<int> answer(std::string_view arg, const char* program,
                          const std::function<std::string()>& usage) {
    const bool help = arg == "--help" || arg == "-h";
    if (!help && arg != "--version")
        return std::nullopt;
    try {
        write(stdout, help ? usage() : programVersionLine(program));
        return 0;
    } catch (const kstd::cAbstractException& e) {
        kucs::cString why;
        e.createMessage(why, kucs::cString(" "), 1, nullptr);
        write(stderr, std::string(program) + ": error: " + utf8(why) + "\n");
        return 1;
    }
}

} // namespace

std::string programVersionLine(const char* program) {
    kucs::cString file = kpi::cPlatform::programDirectory();
    file.appendC("/res/quillon-vsh");
    cVSModule module;
    module.loadRecordFile(file);
    const kstd::cAsciiString version = module.versionText();
    return std::string(program) + " (" + utf8(module.name()) + ") " + version.c_str() + "\n";
}

std::optional<int> answerProgramOptions(int argc, const char* const* argv, const char* program,
                                        const std::function<std::string()>& usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--")
            break;
        if (const std::optional<int> answered = answer(arg, program, usage)) {
            kpi::cSystem::cleanup();
            return answered;
        }
    }
    return std::nullopt;
}

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<std::string> fileArgumentProblem(const std::string& path, bool output) {
    if (path == "-")
        return std::string(output ? "\"-\" names no file: the output is written to a file, not "
                                    "to standard output; name the file"
                                  : "\"-\" names no file: the input is read from a file, not "
                                    "from standard input; name the file");
    if (!output)
        return std::nullopt;
    struct stat info {};
    if (path.ends_with('/') || (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
        return "the output " + path + " is a folder: name a file in it";
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return std::nullopt;
    const char* const kind = S_ISFIFO(info.st_mode)   ? "a pipe"
                             : S_ISCHR(info.st_mode)  ? "a device"
                             : S_ISBLK(info.st_mode)  ? "a device"
                             : S_ISSOCK(info.st_mode) ? "a socket"
                                                      : "not a file";
    return "the output " + path + " is no regular file (" + kind + "): name a file";
}

std::optional<std::string> optionAfterFiles(int argc, const char* const* argv, int first) {
    for (int i = first; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg.size() > 1 && arg[0] == '-')
            return std::string(arg);
    }
    return std::nullopt;
}

std::optional<std::pair<std::string, std::string>>
inAndOutArguments(int argc, const char* const* argv, const char* expected, std::string& problem) {
    std::vector<std::string> files;
    bool ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (!ended && arg == "--") {
            ended = true;
        } else if (!ended && arg.starts_with("--")) {
            problem = files.empty() ? "unknown option " + std::string(arg)
                                    : "the option " + std::string(arg) +
                                          " comes after a file: options come before IN and OUT";
            return std::nullopt;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2) {
        problem = expected;
        return std::nullopt;
    }
    for (const bool output : {false, true}) {
        if (std::optional<std::string> refused = fileArgumentProblem(files[output], output)) {
            problem = std::move(*refused);
            return std::nullopt;
        }
    }
    return std::make_pair(std::move(files[0]), std::move(files[1]));
}

bool noDisplayFound(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "-platform" || arg.starts_with("-platform=") || arg == "--platform" ||
            arg.starts_with("--platform="))
            return false;
    }
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return !set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
}

std::string noDisplayText(const char* program, const char* alternative) {
    return std::string(program) +
           ": no display found (DISPLAY is not set). Run it on a display, or headless with "
           "-platform offscreen (or QT_QPA_PLATFORM=offscreen)" +
           alternative + ".\n";
}
