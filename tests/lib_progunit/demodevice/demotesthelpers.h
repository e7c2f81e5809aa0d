// Helpers of the demo device tests: a host side that keeps the device's reports, the
// LogMessage record read back, the main queue driven against a deadline, and the plug-in
// loaded from its file as a component, and the device process reached over BCP.
#pragma once

#include "../../support/childprocess.h"
#include "../../support/testpaths.h"
#include "../bcp/bcptesthelpers.h"
#include "../progunittesthelpers.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kovtest {

/// The message key of a LogMessage record, read as the host reads it: the label
/// "LogMessage", its context and the six labels in order.
inline std::string logMessageKey(const cByteArray& record) {
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(record, 0)};
    d.findLabel("LogMessage");
    ksa::cContext context(d.getContext(nullptr));
    kucs::cString source, node, file;
    kucs::cLIMessage message;
    unsigned int line = 1, colour = 1;
    d.findLabel("LogSource").load(source);
    d.findLabel("ModelNode").load(node);
    d.findLabel("LIMessage");
    message << d;
    d.findLabel("Filename").load(file);
    d.findLabel("LineNumber").load(line);
    d.findLabel("colorRGB").load(colour);
    context.release();
    return text(message.key());
}

/// A host side whose message reports are recorded as "message <doc id> <message key>".
class cDemoHost : public cRecordingHost {
public:
    void edHandleReceiveMessage(const kstd::cAsciiString& sDocId,
                                const cByteArray& baMessage) override {
        calls.push_back("message " + text(sDocId) + " " + logMessageKey(baMessage));
    }
};

/// Runs the main work queue until done() holds or limit passed; a 5 ms periodic work keeps
/// every wait of the queue short. Returns done().
inline bool driveUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    kpi::cWork tick;
    tick.setName("demo test tick");
    kpi::system().workQueue.addJob(tick);
    tick.start(5, kpi::cWork::Periodic);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        kpi::system().workQueue.process();
    return done();
}

/// The network extension in the system's core-extension manager (loaded once).
inline void loadNetExtension() {
    static bool loaded = false;
    if (!loaded)
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_DEMO_NET_EXTENSION));
    loaded = true;
}

/// The plug-in's component made with a parameter frame holding the given parameter record
/// (none when empty), and its published device side. The library is found as the host finds
/// it: by the name "lib/edPlugins/lcUnitDemo" through the platform's library file name,
/// relative to the program's folder. The component goes before the module manager, which
/// owns the library.
class cLoadedDemoPlugin {
public:
    explicit cLoadedDemoPlugin(const cByteArray& parameters = {}, bool withFrame = false)
        : mMgr(kpi::system().coreExtensionMgr), mParameters(parameters) {
        kucs::cString file("lib/edPlugins/lcUnitDemo");
        kpi::cPlatform::createPlatformInfo()->osSpecificSOName(file);
        kstd::tAutoPtr<kpi::cAbstractClassLoader> loader = kpi::cPlatform::createClassLoader(file);
        kpi::cAbstractClassLoader& raw = *loader;
        mMgr.registerClassLoader(loader);
        ksa::cReferenceFrame frame;
        const cByteArray& record = mParameters; // components read their record as const
        if (withFrame)
            frame.addRef(record, false, true);
        mpComponent.reset(raw.instance(frame, mMgr));
        mpComponent->setClassLoader(&raw, "DemoProgUnit");
    }
    cLoadedDemoPlugin(const cLoadedDemoPlugin&) = delete;
    cLoadedDemoPlugin& operator=(const cLoadedDemoPlugin&) = delete;
    ~cLoadedDemoPlugin() { mpComponent.reset(); }

    [[nodiscard]] kcs::cAbstractComponent& component() { return *mpComponent; }
    /// The device side, found as the device manager finds it.
    [[nodiscard]] kcs::cAbstractInterface* device() {
        return mpComponent->hasMatchingInterface(cProgUnitManagerInterface::desc());
    }

private:
    kcs::cModuleMgr mMgr;
    cByteArray mParameters;
    kstd::tAutoPtr<kcs::cAbstractComponent> mpComponent;
};

/// The plug-in's parameter record for the process at address.
inline cByteArray demoParameters(const std::string& address, unsigned int timeOutMs) {
    ksa::cSerializeBinary s;
    s.newLabel("Address").store(kstd::cAsciiString(address.c_str()));
    s.newLabel("TimeOut").store(timeOutMs);
    return s.ownData();
}

/// A demo device process with the given serial and custom string (and extra options) on a
/// port the system chooses, and the address it says it listens on (empty when it did not say in time).
/// Killed (SIGKILL, by its pid) and reaped at the end unless kill() ran before.
class cDemoProcess {
public:
    cDemoProcess(const std::string& serial, const std::string& custom,
                 const std::vector<std::string>& extra = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        std::vector<std::string> argv = {KOV_DEMO_DEVICE, "--port",   "0",   "--serial",
                                         serial,          "--custom", custom};
        argv.insert(argv.end(), extra.begin(), extra.end());
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        if (::posix_spawn(&mPid, args[0], &actions, nullptr, args.data(), environ) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        const std::string output = readOutput(fds[0]);
        ::close(fds[0]);
        address = valueOf(output, "Demo device listens on ");
        discovery = valueOf(output, "Demo device answers discovery on ");
    }
    ~cDemoProcess() { kill(); }
    cDemoProcess(const cDemoProcess&) = delete;
    cDemoProcess& operator=(const cDemoProcess&) = delete;

    /// Sends the signal (SIGSTOP, SIGCONT) to the process, when it runs.
    void signal(int number) {
        if (mPid > 0)
            ::kill(mPid, number);
    }

    void kill() {
        kovtest::killAndReap(mPid);
    }

    /// Where the process listens for hosts, empty when it did not start.
    std::string address;
    /// Where it answers the discovery scans ("--bcp-port"), else empty.
    std::string discovery;

private:
    /// The rest of the line that begins with lead in output, or empty.
    static std::string valueOf(const std::string& output, const std::string& lead) {
        const std::size_t at = output.find(lead);
        const std::size_t end = output.find('\n', at);
        if (at == std::string::npos || end == std::string::npos)
            return {};
        return output.substr(at + lead.size(), end - at - lead.size());
    }
    /// The output up to the line "Demo device listens on <address>", read within 20 s.
    static std::string readOutput(int fd) {
        const std::string lead = "Demo device listens on ";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string output;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!valueOf(output, lead).empty())
                return output;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(n));
        }
        return output;
    }

    pid_t mPid = -1;
};

/// A demo device process (serial A1, "lab") answering BCP on a port of its own, with the
/// host's BCP destination and ports pointed at it while it lives.
class cBcpDemoProcess : public cDemoProcess {
public:
    cBcpDemoProcess() : cBcpDemoProcess(freePort()) {}

private:
    /// A UDP port free a moment ago (its socket is closed on return).
    static unsigned int freePort() { return cUdpPeer().port(); }

    explicit cBcpDemoProcess(unsigned int bcpPort)
        : cDemoProcess("A1", "lab", {"--bcp-port", std::to_string(bcpPort)}),
          mDestination("KOV_UDPB_DESTINATION", "127.0.0.1:" + std::to_string(bcpPort)),
          mPorts("KOV_UDPB_PORTS", "9001=0") {}

    cScopedEnv mDestination;
    cScopedEnv mPorts;
};

/// Device manager settings that give the network connect scripts ("NetV5PUnknownFw4Connect",
/// "NetAuto") the programming port of the demo process at address ("<host>:<port>").
inline cByteArray networkPortSettings(const std::string& address) {
    const kucs::cString port(address.substr(address.rfind(':') + 1).c_str());
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("ConnectScriptsSettings");
    ksa::cContext scripts(s.newContext(nullptr));
    for (const char* script : {"NetV5PUnknownFw4Connect", "NetAuto"}) {
        ksa::cContext settings(s.newContext(script));
        s.newLabel("sPort").store(port);
        settings.release();
    }
    scripts.release();
    cByteArray bytes;
    s.swapData(bytes);
    return bytes;
}

} // namespace kovtest
