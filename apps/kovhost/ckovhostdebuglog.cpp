// The log file of a program run's debug output: made, named and set as the target.
#include "kovhost/ckovhostdebuglog.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_core/ucs/systembytes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void throwCannotWrite(const std::string& path, int error) {
    throw std::runtime_error("cannot write the debug log " + path + ": " + std::strerror(error));
}

/// A new file "<program>-debug-<date>-<time>-XXXXXX.log" in the temporary folder, made with
/// mkstemps (a name nobody had, mode 0600); its path goes to path.
std::FILE* makeNewLog(const char* program, std::string& path) {
    const char* folder = std::getenv("TMPDIR");
    if (folder == nullptr || *folder == '\0')
        folder = "/tmp";
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string pattern = std::string(folder) + "/" + program + "-debug-" + stamp + "-XXXXXX.log";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0)
        throwCannotWrite(pattern, errno);
    path.assign(name.data());
    std::FILE* const file = ::fdopen(fd, "w");
    if (file == nullptr) {
        const int error = errno;
        ::close(fd);
        throwCannotWrite(path, error);
    }
    return file;
}

/// Opens the named log, or a new one when file is empty; its path goes to path.
std::FILE* openLog(const char* program, const std::string& file, std::string& path) {
    if (file.empty())
        return makeNewLog(program, path);
    path = file;
    int fd = -1;
    try {
        // A link is followed, and a device or FIFO refused, as the saves do.
        fd = kio::openLogFile(kucs::fromSystemBytes(file), true);
    } catch (const kstd::cAbstractException& e) {
        if (const kstd::cAbstractException* os = e.has("cOSErrorException"))
            throwCannotWrite(file, static_cast<const kstd::cOSErrorException*>(os)->osErrorCode());
        const kstd::cAbstractException* cause = &e;
        while (cause->history() != nullptr)
            cause = cause->history();
        kucs::cString text;
        cause->toMessage().untranslated(text);
        throw std::runtime_error("cannot write the debug log " + file + ": " +
                                 kucs::systemBytes(text, '?'));
    }
    std::FILE* const log = ::fdopen(fd, "w");
    if (log == nullptr) {
        const int error = errno;
        ::close(fd);
        throwCannotWrite(file, error);
    }
    return log;
}

/// The open debug log: writes its lines and says once on standard error when a write fails
/// (a full disk), naming the file and the reason; later lines are still tried.
struct cLogFile {
    const char* program;
    std::string path;
    std::FILE* file;
    bool told = false;

    void write(const char* text, std::size_t size) {
        errno = 0;
        if (std::fwrite(text, 1, size, file) == size && std::fflush(file) == 0)
            return;
        const int error = errno != 0 ? errno : EIO;
        std::clearerr(file);
        if (told)
            return;
        told = true;
        std::fprintf(stderr, "%s: cannot write the debug log %s: %s; debug lines are lost\n",
                     program, path.c_str(), std::strerror(error));
    }

    static ssize_t cookieWrite(void* cookie, const char* text, std::size_t size) {
        static_cast<cLogFile*>(cookie)->write(text, size);
        return static_cast<ssize_t>(size);
    }
};

/// Writes "<program>: debug output in <path>" to notice.
void printNotice(std::FILE* notice, const char* program, const std::string& path) {
    std::fprintf(notice, "%s: debug output in %s\n", program, path.c_str());
    std::fflush(notice);
}

} // namespace

std::string kovHostOpenDebugLog(const char* program, const std::string& file, bool toTerminal,
                                std::FILE* notice) {
    if (toTerminal)
        return {};
    std::string path;
    std::FILE* const log = openLog(program, file, path);
    // Open until the process ends, as the stream that writes through it.
    static cLogFile* open = nullptr;
    open = new cLogFile{program, path, log, false};
    std::FILE* stream = ::fopencookie(open, "w",
                                      cookie_io_functions_t{nullptr, &cLogFile::cookieWrite,
                                                            nullptr, nullptr});
    if (stream == nullptr)
        stream = log;
    // Line by line: what was written is in the file also when the program ends abruptly.
    std::setvbuf(stream, nullptr, _IOLBF, 0);
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    out.setTarget(stream);
    out.setErrorTarget(stderr);
    printNotice(notice, program, path);
    return path;
}

/// What the stream of a later log writes through (fopencookie's cookie).
struct cKovHostLaterDebugLog::cState {
    const char* program;
    std::string file;
    std::FILE* notice;
    std::unique_ptr<cLogFile> log;
    bool failed = false;

    static ssize_t write(void* cookie, const char* text, std::size_t size) {
        auto* const state = static_cast<cState*>(cookie);
        if (state->log == nullptr && !state->failed) {
            try {
                std::string path;
                std::FILE* const file = openLog(state->program, state->file, path);
                state->log = std::make_unique<cLogFile>(cLogFile{state->program, path, file, false});
                printNotice(state->notice, state->program, path);
            } catch (const std::exception& e) {
                state->failed = true;
                std::fprintf(stderr, "%s: %s\n", state->program, e.what());
            }
        }
        if (state->log != nullptr) {
            state->log->write(text, size);
            return static_cast<ssize_t>(size);
        }
        const std::size_t written = std::fwrite(text, 1, size, stderr);
        std::fflush(stderr);
        return static_cast<ssize_t>(written);
    }
};

cKovHostLaterDebugLog::cKovHostLaterDebugLog(const char* program, const std::string& file,
                                             std::FILE* notice)
    : mpState(new cState{program, file, notice, nullptr, false}) {
    mStream = ::fopencookie(mpState.get(), "w",
                            cookie_io_functions_t{nullptr, &cState::write, nullptr, nullptr});
    if (mStream == nullptr)
        throwCannotWrite(file.empty() ? std::string("(a new file)") : file, errno);
    std::setvbuf(mStream, nullptr, _IOLBF, 0);
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    out.setTarget(mStream);
    out.setErrorTarget(stderr);
}

cKovHostLaterDebugLog::~cKovHostLaterDebugLog() {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    out.setTarget(nullptr);
    out.setErrorTarget(nullptr);
    std::fclose(mStream);
    if (mpState->log != nullptr)
        std::fclose(mpState->log->file);
}
