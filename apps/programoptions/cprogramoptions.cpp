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
