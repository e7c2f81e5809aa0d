// Helpers of the end-to-end bridge tests: child processes (the headless host, the Python
// peer) whose output is read line by line against a deadline, and host configurations.
#pragma once

#include "../support/childprocess.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../support/testpaths.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kovbridge {

/// A child process with standard output and error on one pipe. Killed (SIGKILL) and
/// reaped at the end unless it ended before.
class cChild {
public:
    explicit cChild(const std::vector<std::string>& argv) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (::posix_spawn(&mPid, args[0], &actions, nullptr, args.data(), environ) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        mFd = fds[0];
    }
    ~cChild() {
        kill();
        if (mFd >= 0)
            ::close(mFd);
    }
    cChild(const cChild&) = delete;
    cChild& operator=(const cChild&) = delete;

    [[nodiscard]] bool started() const { return mPid > 0; }

    /// Kills the child by its pid and reaps it.
    void kill() {
        kovtest::killAndReap(mPid);
    }

    /// Reads until a line holds text (returns that line) or limit has passed (returns "").
    std::string waitFor(const std::string& text,
                        std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            for (std::size_t end; (end = mPending.find('\n')) != std::string::npos;) {
                std::string line = mPending.substr(0, end);
                mPending.erase(0, end + 1);
                mOutput += line + "\n";
                if (line.find(text) != std::string::npos)
                    return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || mFd < 0)
                return {};
            pollfd p{mFd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(mFd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(mFd);
                mFd = -1; // the child ended: what is pending is all
                mPending += "\n";
                continue;
            }
            mPending.append(buffer, static_cast<std::size_t>(n));
        }
    }

    /// Every line read so far.
    [[nodiscard]] const std::string& output() const { return mOutput; }

private:
    pid_t mPid = -1;
    int mFd = -1;
    std::string mPending;
    std::string mOutput;
};

/// A configuration of the headless host that loads the network extension and components,
/// each given as its file name and the XML of its module parameters.
inline std::string hostConfig(const std::vector<std::pair<std::string, std::string>>& components) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                      "<AppConfig><Global><Version Type=\"AsciiString\">v1.0</Version></Global>"
                      "<StartUp><Modules><CoreExtension><FileName Type=\"UCString\">KCENetSockets"
                      "</FileName><ModuleParameter ContextType=\"ModuleSpecific\"/>"
                      "</CoreExtension>";
    for (const auto& [file, parameters] : components)
        xml += "<Component><FileName Type=\"UCString\">" + file +
               "</FileName><ModuleContext Type=\"AsciiString\">Main</ModuleContext>"
               "<ModuleParameter ContextType=\"ModuleSpecific\">" +
               parameters + "</ModuleParameter></Component>";
    xml += "</Modules></StartUp><Application ContextType=\"AppSpecific\"/></AppConfig>\n";
    return xml;
}

/// Starts a server host (the bridge server on address with the probe's server side; a
/// secret when not empty) from a file in dir; returns the address it listens on ("" when
/// it did not say).
inline std::string startServer(std::unique_ptr<cChild>& server, kovtest::cTempDir& dir,
                               const std::string& address, const std::string& secret = {}) {
    const std::string file = dir.path(secret.empty() ? "server.xml" : "secretserver.xml");
    std::string parameters = "<ServerAddress Type=\"AsciiString\">" + address +
                             "</ServerAddress><StartService Type=\"Bool\">true</StartService>";
    if (!secret.empty())
        parameters += "<sharedSecret Type=\"AsciiString\">" + secret + "</sharedSecret>";
    kovtest::writeFile(
        file, hostConfig({{"KCCLinkServer", parameters},
                          {"KovBridgeProbe", "<Role Type=\"AsciiString\">server</Role>"}}));
    // The address is a debug line: on the terminal, not in the run's log file.
    server = std::make_unique<cChild>(std::vector<std::string>{KOV_HOST, "--debug-terminal", file});
    const std::string line = server->waitFor("Bridge server listens on ");
    const std::size_t at = line.find("127.0.0.1:");
    if (at == std::string::npos)
        return {};
    return line.substr(at, line.find('.', line.find(':', at)) - at);
}

} // namespace kovbridge
