// Helpers of the parallel-port tests: the port simulator as a child process with a control
// connection of its own, and the component "LptPort" loaded from its library into an
// application with a log model, called by slot name, its signals and log messages recorded.
#pragma once

#include "../../kov_core/exceptiontext.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kov_core/manualmainqueue.h"
#include "../../support/testpaths.h"
#include "../progunittestapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lptsimprotocol.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kovlpt {

/// The port simulator (lptsim with the given options) on a socket in a temporary folder,
/// which the environment names for the port library from then on, and a control connection
/// to it. Ended by its pid (SIGTERM, then reaped) at the end.
class cSimulator {
public:
    explicit cSimulator(std::vector<std::string> options) {
        const std::string socket = mDir.path("port.sock");
        ::setenv(kinpout::cSimulatorSocketVariable, socket.c_str(), 1);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        options.insert(options.begin(), KOV_LPTSIM);
        std::vector<char*> args;
        for (std::string& o : options)
            args.push_back(o.data());
        args.push_back(nullptr);
        if (::posix_spawn(&mPid, args[0], &actions, nullptr, args.data(), environ) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // It writes "ready\n" once it listens.
        pollfd p{fds[0], POLLIN, 0};
        char line[6] = {};
        if (mPid > 0 && ::poll(&p, 1, 10000) == 1 && ::read(fds[0], line, 6) == 6)
            mControl = connectTo(socket);
        ::close(fds[0]);
    }
    ~cSimulator() {
        if (mControl >= 0)
            ::close(mControl);
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            int status = 0;
            ::waitpid(mPid, &status, 0);
        }
    }
    cSimulator(const cSimulator&) = delete;
    cSimulator& operator=(const cSimulator&) = delete;

    [[nodiscard]] bool ready() const { return mControl >= 0; }

    /// Sends one request on the control connection; the reply's value, or -errno.
    int request(kinpout::SimOp op, std::uint16_t port, std::uint8_t value) {
        const kinpout::tSimRequest r = kinpout::simRequest(op, port, value);
        kinpout::tSimReply reply{};
        if (::send(mControl, r.data(), r.size(), MSG_NOSIGNAL) != 4 ||
            ::recv(mControl, reply.data(), reply.size(), MSG_WAITALL) != 2)
            return -EIO;
        return reply[0] != 0 ? -reply[0] : reply[1];
    }
    /// Sets the status pins.
    void setStatus(std::uint8_t status) {
        EXPECT_EQ(request(kinpout::SimOp::SetStatus, 0, status), status);
    }
    /// The register at port.
    int read(std::uint16_t port) { return request(kinpout::SimOp::Read, port, 0); }

private:
    static int connectTo(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    kovtest::cTempDir mDir;
    pid_t mPid = -1;
    int mControl = -1;
};

/// Records, in order, what the component makes visible: "log <text>" for a message written
/// into the log's "debug" node, "state" and "busy" for calls of its public slots of those
/// names.
class cEventLog : public krmi::cConnectable {
public:
    explicit cEventLog(kovtest::cTestLog& log) {
        log.debug.sigValueChanged().connect(krmi::slotCall(*this, &cEventLog::sltLogged), 1);
        krmi::cDirectSlotCall0<cEventLog, piVoid>(*this, &cEventLog::sltState)
            .exportSlot("state", "");
        krmi::cDirectSlotCall0<cEventLog, piVoid>(*this, &cEventLog::sltBusy)
            .exportSlot("busy", "");
    }

    std::vector<std::string> events;

private:
    piVoid sltLogged(const kucs::cLIMessage& message) {
        kstd::cAsciiString text;
        message.untranslated(text);
        events.push_back("log " + kovtest::text(text));
        return {};
    }
    piVoid sltState() {
        events.push_back("state");
        return {};
    }
    piVoid sltBusy() {
        events.push_back("busy");
        return {};
    }
};

/// The periodic works of the main queue with a 20 ms interval and no name.
inline std::vector<kpi::cWork*> pollWorks() {
    std::vector<kpi::cWork*> found;
    for (const kstd::tSharedObject<kpi::cWork>& entry : kovtest::cManualMainQueue::queue().jobs()) {
        kpi::cWork* work = entry.get();
        if (work != nullptr && work->type() == kpi::cWork::Periodic && work->interval() == 20 &&
            work->name().empty())
            found.push_back(work);
    }
    return found;
}

/// The component "LptPort" made by its library in an application with a log model, added to
/// the application's module manager, its signals connected by name to the event log.
class cLoadedPort {
public:
    cLoadedPort() {
        kstd::tAutoPtr<kpi::cAbstractClassLoader> loader =
            kpi::cPlatform::createClassLoader(kucs::cString(KOV_LPTPORT_MODULE));
        kpi::cAbstractClassLoader& raw = *loader;
        app.componentMgr().registerClassLoader(loader);
        const std::vector<kpi::cWork*> before = pollWorks();
        ksa::cReferenceFrame frame;
        mpComponent = raw.instance(frame, app.componentMgr());
        mpComponent->setClassLoader(&raw, "Main");
        app.componentMgr().addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(mpComponent),
                                        app.address());
        for (kpi::cWork* work : pollWorks())
            if (std::find(before.begin(), before.end(), work) == before.end())
                mpPoll = work;
        log.bind(app);
        component()
            .findSignal("sigStateChanged")
            .connect(events, "state", krmi::cAbstractSignal::Resolving);
        component()
            .findSignal("sigBusyChanged")
            .connect(events, "busy", krmi::cAbstractSignal::Resolving);
    }

    [[nodiscard]] kcs::cAbstractComponent& component() { return *mpComponent; }
    /// The component's poll work (null when none was planned).
    [[nodiscard]] kpi::cWork* poll() { return mpPoll; }

    /// Runs the poll work's action once, as the queue does when it is due.
    void runPoll() {
        ASSERT_NE(mpPoll, nullptr);
        mpPoll->action();
    }

    /// Calls the public slot name with args (by value: referred to as they are), the result
    /// last.
    template <class R, class... A> R call(const char* name, A... args) {
        ksa::cReferenceFrame frame;
        (frame.addRef(args, false, true), ...);
        R result{};
        frame.addRef(result, true, false);
        component().invokeIndirectSlot(name, frame);
        return result;
    }
    /// Calls the public slot name with text as its "const cString&" parameter.
    template <class R> R callText(const char* name, const char* text) {
        const kucs::cString value(text);
        return call<R, const kucs::cString>(name, value);
    }

    /// Removes the component through the module manager and waits until it is gone.
    void remove() {
        app.componentMgr().removeComponent(component().address());
        for (unsigned int i = 0; i < 100 && present(); ++i)
            kovtest::cManualMainQueue::process();
        mpPoll = nullptr;
    }
    [[nodiscard]] bool present() {
        for (kcs::cManagedComponent* entry : app.componentMgr().components())
            if (&entry->component() == mpComponent)
                return true;
        return false;
    }

    kovtest::cManualMainQueue queue;
    kovtest::cProgUnitTestApp app;
    kovtest::cTestLog log;
    cEventLog events{log};

private:
    kcs::cAbstractComponent* mpComponent = nullptr;
    kpi::cWork* mpPoll = nullptr;
};

} // namespace kovlpt
