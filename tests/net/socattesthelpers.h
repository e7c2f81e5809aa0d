// socat as a real peer of the tests: found on PATH and run with its standard input and output
// on pipes of the test.
#pragma once

#include "../support/childprocess.h"
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kovnet {

/// The path of socat on PATH, or empty.
inline std::string findSocat() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/socat";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

/// A program (socat, or socat under another user) run with the given arguments; its standard
/// input and output are pipes of ours. Ended (SIGTERM to its own process id) and reaped when the object goes.
class cSocat {
public:
    cSocat(const std::string& program, const std::vector<std::string>& arguments) {
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<std::string> all{program};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            mPid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        mIn = in[1];
        mOut = out[0];
        ::fcntl(mOut, F_SETFL, O_NONBLOCK);
    }
    ~cSocat() {
        closeInput();
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
        if (mOut >= 0)
            ::close(mOut);
    }
    cSocat(const cSocat&) = delete;
    cSocat& operator=(const cSocat&) = delete;

    [[nodiscard]] bool started() const { return mPid > 0; }
    /// Kills the program (SIGKILL to its process id) and reaps it, as a crash ends a client.
    void kill() {
        kovtest::killAndReap(mPid);
    }
    void write(const std::string& data) const { (void)!::write(mIn, data.data(), data.size()); }
    void closeInput() {
        if (mIn >= 0)
            ::close(mIn);
        mIn = -1;
    }
    /// Everything socat wrote so far.
    const std::string& output() {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(mOut, buffer, sizeof buffer)) > 0)
            mOutput.append(buffer, static_cast<std::size_t>(n));
        if (n == 0)
            mEnded = true;
        return mOutput;
    }
    /// socat has closed its output (it ends when its connection ends); reads what is left.
    bool ended() {
        (void)output();
        return mEnded;
    }

private:
    pid_t mPid = -1;
    int mIn = -1;
    int mOut = -1;
    std::string mOutput;
    bool mEnded = false;
};

/// The user id of user nobody, the other user of the peer tests.
constexpr unsigned int cNobody = 65534;
/// Where the tests run a peer under another user with setpriv: as root with setpriv there.
inline bool canRunAsOtherUser() {
    return ::geteuid() == 0 && ::access("/usr/bin/setpriv", X_OK) == 0;
}

/// socat with arguments, run as user uid through setpriv (see canRunAsOtherUser).
class cSocatAs : public cSocat {
public:
    cSocatAs(unsigned int uid, const std::string& socat, const std::vector<std::string>& arguments)
        : cSocat("/usr/bin/setpriv", withUser(uid, socat, arguments)) {}

private:
    static std::vector<std::string> withUser(unsigned int uid, const std::string& socat,
                                             const std::vector<std::string>& arguments) {
        const std::string id = std::to_string(uid);
        std::vector<std::string> all{"--reuid=" + id, "--regid=" + id, "--clear-groups", socat};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return all;
    }
};

/// socat with arguments, as the test's user or, asNobody, as user nobody.
inline std::unique_ptr<cSocat> startSocat(const std::string& socat, bool asNobody,
                                          const std::vector<std::string>& arguments) {
    if (asNobody)
        return std::make_unique<cSocatAs>(cNobody, socat, arguments);
    return std::make_unique<cSocat>(socat, arguments);
}

/// Whether a peer of that kind can run here; one that cannot is noted in skipped.
inline bool canRunPeer(bool asNobody, bool& skipped) {
    if (!asNobody || canRunAsOtherUser())
        return true;
    skipped = true;
    return false;
}

/// The message of a test that skipped its peers of other users.
constexpr const char* cOtherUsersSkipped =
    "peers of other users need root and setpriv; only the own user was checked";

} // namespace kovnet
