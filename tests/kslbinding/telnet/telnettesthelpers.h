// Helpers of the telnet tests: the network extension loaded for the run, the text of a whole
// exception chain, a recorder of finished commands, scripts run on the main work queue and
// busybox's telnetd as a real peer with a login script of the test's own.
#pragma once

#include "../../net/nettesthelpers.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/objects/cabstractobject.h"
#include "telnet/libtelnet/ctelnetclient.h"
#include "telnet/telnetkslbinding/ctelnetkslbinding.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

namespace kovtelnet {

using namespace kovnet;

/// The messages of the exception and its causes, joined by " | ".
inline std::string chainText(const kstd::cAbstractException& e) {
    std::string text;
    for (const kstd::cAbstractException* p = &e; p != nullptr; p = p->history())
        text += (text.empty() ? "" : " | ") + kovtest::exceptionText(*p);
    return text;
}

/// The text of the error that call raises as kstd::cRuntimeException; "(none)" when it
/// returns.
template <class F> std::string runtimeErrorOf(F&& call) {
    try {
        call();
    } catch (const kstd::cRuntimeException& e) {
        return chainText(e);
    }
    return "(none)";
}

/// Records the emissions of a client's sigFinished.
class cFinishedLog : public krmi::cConnectable {
public:
    explicit cFinishedLog(cTelnetClient& client) {
        client.sigFinished.connect(krmi::slotCall(*this, &cFinishedLog::sltFinished), 1);
    }
    int emissions = 0;
    int status = -1;
    std::string output;

private:
    piVoid sltFinished(int s, const kstd::cAsciiString& text) {
        ++emissions;
        status = s;
        output = textOf(text);
        return {};
    }
};

/// A script with a telnet binding, run as works on the main queue.
class cTelnetScript {
public:
    explicit cTelnetScript(const std::string& text) : mText(text.c_str()) {
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cTelnetKSLBinding));
        script.reset(kstd::tConstArrayRef<char>(mText, 0, mText.length()));
        script.schedule(kpi::system().workQueue);
    }
    /// Runs the queue until the global done is true or the script stopped.
    bool runUntilDone() {
        return drive([&] { return script.isError() || global("done") == "true"; },
                     std::chrono::seconds(20));
    }
    /// The text of a global object, "(none)" when there is none.
    std::string global(const char* name) {
        const kstd::cAsciiString key(name);
        const kstd::tSharedObject<ksl::cAbstractObject> object =
            script.interpreter().globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        return object ? textOf(object->toString()) : "(none)";
    }

    ksl::cKSLScript script;

private:
    kstd::cAsciiString mText;
};

/// The path of busybox, or empty when it is missing.
inline std::string findBusybox() {
    for (const char* path : {"/bin/busybox", "/usr/bin/busybox"})
        if (::access(path, X_OK) == 0)
            return path;
    return {};
}

/// busybox's telnetd on a free port of 127.0.0.1 in the foreground, with a login script
/// that asks "login: " and "password: " (echo off), accepts only tester/secret (else asks
/// for the password again) and starts a shell with the prompt "~ # ". Ended (SIGTERM to its
/// own process id) and reaped when the object goes; the folder is removed.
class cTelnetd {
public:
    explicit cTelnetd(const std::string& busybox) {
        char folder[] = "/tmp/kovtelnetXXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        mFolder = folder;
        const std::string login = mFolder + "/login.sh";
        std::ofstream(login) << "#!" << busybox << " sh\n"
                             << "printf 'login: '\nread -r user\n"
                             << "stty -echo\nprintf 'password: '\nread -r pass\nstty echo\n"
                             << "if [ \"$user\" != tester ] || [ \"$pass\" != secret ]; then\n"
                             << "  printf 'Login incorrect\\r\\npassword: '\n  read -r pass\n"
                             << "  exit 1\nfi\n"
                             << "PS1='~ # ' exec " << busybox << " sh -i\n";
        ::chmod(login.c_str(), 0700);
        cReservedPort reserved;
        mPort = reserved.port();
        reserved.release();
        std::vector<std::string> all{
            busybox, "telnetd", "-F", "-b", "127.0.0.1", "-p", std::to_string(mPort), "-l", login};
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&mPid, busybox.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            mPid = -1;
    }
    ~cTelnetd() {
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
        if (!mFolder.empty())
            (void)std::system(("rm -rf '" + mFolder + "'").c_str());
    }
    cTelnetd(const cTelnetd&) = delete;
    cTelnetd& operator=(const cTelnetd&) = delete;

    /// Waits until the daemon accepts connections (a refused attempt is tried again).
    [[nodiscard]] bool ready() const {
        if (mPid <= 0)
            return false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<std::uint16_t>(mPort));
            const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(fd);
            if (up)
                return true;
            driveFor(20);
        }
        return false;
    }
    [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(mPort); }
    /// A folder of the test's own, removed at the end.
    [[nodiscard]] const std::string& folder() const { return mFolder; }

private:
    pid_t mPid = -1;
    unsigned int mPort = 0;
    std::string mFolder;
};

} // namespace kovtelnet
