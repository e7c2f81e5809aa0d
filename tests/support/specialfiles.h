// Entries that a save must refuse and a read must not wait for, made in a test's own folder:
// a link to another user's file, a FIFO and a character device node (also behind links), the
// state a refused save must leave, a run of refused saves, and a read run with a bounded wait.
#pragma once

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <iostream>
#include <iterator>
#include <span>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kovtest {

enum class cSpecialKind { OtherUsersFile, Fifo, CharDevice, LinkToFifo, LinkToCharDevice, Folder };

struct cSpecialCase {
    const char* what;
    cSpecialKind kind;
};

/// What a save must refuse and leave as it is.
inline constexpr cSpecialCase cRefusedSaveTargets[] = {
    {"a link to another user's file", cSpecialKind::OtherUsersFile},
    {"a FIFO", cSpecialKind::Fifo},
    {"a character device", cSpecialKind::CharDevice},
    {"a link to a FIFO", cSpecialKind::LinkToFifo},
    {"a link to a character device", cSpecialKind::LinkToCharDevice},
};

/// What a whole-file read must refuse at once: the FIFO has no writer, the device (the zero
/// device) never ends.
inline constexpr cSpecialCase cRefusedReadSources[] = {
    {"a FIFO", cSpecialKind::Fifo},
    {"a character device", cSpecialKind::CharDevice},
    {"a link to a FIFO", cSpecialKind::LinkToFifo},
    {"a folder", cSpecialKind::Folder},
};

/// Makes kind at path; what links lead to lies beside it (path + ".real"). Returns an empty
/// string, or why the system does not allow it here (the case is then left out).
inline std::string makeSpecial(cSpecialKind kind, const std::string& path) {
    const std::string real = path + ".real";
    switch (kind) {
    case cSpecialKind::OtherUsersFile: {
        if (::geteuid() != 0)
            return "a file of another user needs root";
        std::ofstream(real, std::ios::binary) << "theirs";
        if (::chown(real.c_str(), 65534, 65534) != 0 || ::chmod(real.c_str(), 0666) != 0)
            return std::string("chown: ") + std::strerror(errno);
        break;
    }
    case cSpecialKind::Fifo:
    case cSpecialKind::LinkToFifo:
        if (::mkfifo(kind == cSpecialKind::Fifo ? path.c_str() : real.c_str(), 0666) != 0)
            return std::string("mkfifo: ") + std::strerror(errno);
        break;
    case cSpecialKind::CharDevice:
    case cSpecialKind::LinkToCharDevice:
        if (::mknod(kind == cSpecialKind::CharDevice ? path.c_str() : real.c_str(),
                    S_IFCHR | 0666, makedev(1, 5)) != 0)
            return std::string("mknod: ") + std::strerror(errno);
        break;
    case cSpecialKind::Folder:
        if (::mkdir(path.c_str(), 0777) != 0)
            return std::string("mkdir: ") + std::strerror(errno);
        break;
    }
    if ((kind == cSpecialKind::OtherUsersFile || kind == cSpecialKind::LinkToFifo ||
         kind == cSpecialKind::LinkToCharDevice) &&
        ::symlink(real.c_str(), path.c_str()) != 0)
        return std::string("symlink: ") + std::strerror(errno);
    return {};
}

/// The entry at path (not following a link) and what a link leads to: type, mode, owner,
/// device number, and the content of a regular file. A refused save leaves it as it was.
inline std::string stateOf(const std::string& path) {
    std::string state;
    for (bool follow : {false, true}) {
        struct stat st {};
        if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) {
            state += "missing;";
            continue;
        }
        state += std::to_string(st.st_mode) + "," + std::to_string(st.st_uid) + "," +
                 std::to_string(st.st_rdev) + ";";
        if (follow && S_ISREG(st.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            state.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return state;
}

/// For each case (a trace names it): removes path and path + ".real", makes the case at path
/// (or prints why it is left out), runs save(c), which saves to path and checks the refusal,
/// and expects the entry to be as it was. A fatal failure in save ends the run.
template <class F>
void expectSavesRefused(const std::string& path, F&& save,
                        std::span<const cSpecialCase> cases = cRefusedSaveTargets) {
    for (const cSpecialCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".real");
        if (const std::string skip = makeSpecial(c.kind, path); !skip.empty()) {
            std::cout << "left out (" << c.what << "): " << skip << "\n";
            continue;
        }
        const std::string before = stateOf(path);
        save(c);
        if (::testing::Test::HasFatalFailure())
            return;
        EXPECT_EQ(stateOf(path), before);
    }
}

/// The messages of e and of the exceptions linked behind it, untranslated, one per line.
inline std::string historyText(const kstd::cAbstractException& e) {
    std::string text;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history()) {
        kstd::cAsciiString one;
        p->toMessage().untranslated(one);
        text.append(one.c_str(), one.length()).append("\n");
    }
    return text;
}

/// Runs read (which returns what it failed with, or "read") in a thread and waits at most
/// seconds for it. A read still running then is reported as "blocked"; one waiting for a
/// writer of fifo is set free (a writer opens and closes it), so that the test ends.
template <class F>
std::string boundedRead(F&& read, const std::string& fifo, int seconds = 10) {
    std::future<std::string> done = std::async(std::launch::async, std::forward<F>(read));
    if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready)
        return done.get();
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    done.wait();
    return "blocked";
}

} // namespace kovtest
