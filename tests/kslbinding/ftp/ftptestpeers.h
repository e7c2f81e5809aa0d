// FTP peers of the tests: Debian's pyftpdlib run as a process of its own, and a scripted
// peer on plain sockets that plays what no real server does on demand.
#pragma once

#include "../../net/nettesthelpers.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace ftptest {

/// A free port of 127.0.0.1 (bound to 0 and released again).
inline unsigned int freePort() {
    kovnet::cReservedPort port;
    return port.port();
}

/// pyftpdlib serving dir with one user that may write, on a free port. started() is true
/// once it announced that it listens; ended (SIGTERM to its process id) and reaped at the
/// end.
class cPyFtpd {
public:
    cPyFtpd(const std::string& dir, const std::string& user, const std::string& password)
        : mPort(freePort()) {
        if (::access("/usr/bin/python3", X_OK) != 0)
            return;
        int err[2];
        if (::pipe2(err, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        std::vector<std::string> args{"/usr/bin/python3", "-m",  "pyftpdlib", "-i", "127.0.0.1",
                                      "-p", std::to_string(mPort), "-w", "-d", dir, "-u", user,
                                      "-P", password};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&mPid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            mPid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(err[1]);
        mErr = err[0];
        // pyftpdlib logs ">>> starting FTP server on ..." to its standard error once it
        // listens.
        std::string log;
        pollfd p{mErr, POLLIN, 0};
        while (mPid > 0 && log.find("starting FTP server") == std::string::npos &&
               ::poll(&p, 1, 10000) > 0) {
            char buffer[512];
            const ssize_t n = ::read(mErr, buffer, sizeof buffer);
            if (n <= 0)
                break;
            log.append(buffer, static_cast<std::size_t>(n));
        }
        mStarted = log.find("starting FTP server") != std::string::npos;
        ::fcntl(mErr, F_SETFL, O_NONBLOCK);
    }
    ~cPyFtpd() {
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
        if (mErr >= 0)
            ::close(mErr);
    }
    cPyFtpd(const cPyFtpd&) = delete;
    cPyFtpd& operator=(const cPyFtpd&) = delete;

    [[nodiscard]] bool started() const { return mStarted; }
    [[nodiscard]] unsigned int port() const { return mPort; }
    [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(mPort); }
    /// What the server logged since the start (its standard error).
    std::string log() {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(mErr, buffer, sizeof buffer)) > 0)
            mLog.append(buffer, static_cast<std::size_t>(n));
        return mLog;
    }

private:
    unsigned int mPort;
    pid_t mPid = -1;
    int mErr = -1;
    bool mStarted = false;
    std::string mLog;
};

/// One step of a scripted peer: when the client's line starts with expect (an empty expect:
/// at once, or right after the previous step), send reply; with afterData the reply waits
/// until the data connection has ended; with close the control connection is closed after
/// the reply. "%PORT%" in a reply becomes the port of the peer's data listener.
struct cStep {
    std::string expect;
    std::string reply;
    bool afterData = false;
    bool close = false;
};

/// A scripted FTP server on non-blocking sockets, served by pump() on the test's thread (the
/// tests call it from their drive predicate). Records the client's lines and the data.
class cScriptedPeer {
public:
    explicit cScriptedPeer(std::vector<cStep> steps) : mSteps(std::move(steps)) {
        mListener = listenOn(mPort);
        mDataListener = listenOn(mDataPort);
    }
    ~cScriptedPeer() {
        for (int fd : {mListener, mDataListener, mControl, mData})
            if (fd >= 0)
                ::close(fd);
    }
    cScriptedPeer(const cScriptedPeer&) = delete;
    cScriptedPeer& operator=(const cScriptedPeer&) = delete;

    [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(mPort); }

    /// Accepts, reads and answers what is due; never blocks.
    void pump() {
        if (mControl < 0 && mListener >= 0) {
            mControl = ::accept4(mListener, nullptr, nullptr, SOCK_NONBLOCK);
            if (mControl < 0)
                return;
        }
        if (mData < 0 && mDataListener >= 0)
            mData = ::accept4(mDataListener, nullptr, nullptr, SOCK_NONBLOCK);
        if (mData >= 0 && !mDataEnded) {
            char buffer[65536];
            ssize_t n;
            while ((n = ::read(mData, buffer, sizeof buffer)) > 0)
                data.append(buffer, static_cast<std::size_t>(n));
            if (n == 0)
                mDataEnded = true;
        }
        if (mControl < 0)
            return;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(mControl, buffer, sizeof buffer)) > 0)
            mIn.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t lf; (lf = mIn.find("\r\n")) != std::string::npos;) {
            lines.push_back(mIn.substr(0, lf));
            mIn.erase(0, lf + 2);
        }
        while (mNext < mSteps.size()) {
            cStep& step = mSteps[mNext];
            if (!step.expect.empty()) {
                if (mMatched >= lines.size() || lines[mMatched].rfind(step.expect, 0) != 0)
                    return;
            }
            if (step.afterData && !mDataEnded)
                return;
            if (!step.expect.empty())
                ++mMatched;
            std::string reply = step.reply;
            if (const std::size_t at = reply.find("%PORT%"); at != std::string::npos)
                reply.replace(at, 6, std::to_string(mDataPort));
            (void)!::write(mControl, reply.data(), reply.size());
            ++mNext;
            if (step.close) {
                ::close(mControl);
                mControl = -1;
                mListener = closed(mListener);
                return;
            }
        }
    }
    /// Sends text on the control connection now.
    void send(const std::string& text) const {
        (void)!::write(mControl, text.data(), text.size());
    }
    /// Every step has been played.
    [[nodiscard]] bool done() const { return mNext == mSteps.size(); }

    std::vector<std::string> lines;
    std::string data;

private:
    static int listenOn(unsigned int& port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd, 4);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        port = ntohs(a.sin_port);
        return fd;
    }
    static int closed(int fd) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    std::vector<cStep> mSteps;
    std::size_t mNext = 0;
    std::size_t mMatched = 0;
    unsigned int mPort = 0;
    unsigned int mDataPort = 0;
    int mListener = -1;
    int mDataListener = -1;
    int mControl = -1;
    int mData = -1;
    bool mDataEnded = false;
    std::string mIn;
};

} // namespace ftptest
