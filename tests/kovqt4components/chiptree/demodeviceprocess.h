// A demo device process for the tests that run the Qt host under Xvfb, and key presses sent to
// a window with xdotool.
#pragma once

#include "../../support/childprocess.h"
#include "../../gui/hostprocess.h"
#include "../../support/testpaths.h"
#include "demodevice/plugin/cdemoprogunit.h"
#include "kov_core/sa/cserializebinary.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace kovqttest {

/// A demo device process (serial N1, "Lab") on ports the system chooses, answering the demo
/// connect script's question on a discovery port of its own; killed by its pid at the end.
class cDemoDevice {
public:
    /// extra: further options of the process (its network type, firmware, ...).
    explicit cDemoDevice(const std::vector<std::string>& extra = {}) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        std::vector<std::string> argv = {KOV_DEMO_DEVICE, "--port", "0",          "--serial", "N1",
                                         "--custom",      "Lab",    "--bcp-port", "0"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        if (::posix_spawn(&mPid, args[0], &actions, nullptr, args.data(), environ) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string output;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline &&
               (address.empty() || discovery.empty())) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            output.append(buffer, static_cast<std::size_t>(n));
            address = valueOf(output, "Demo device listens on ");
            discovery = valueOf(output, "Demo device answers discovery on ");
        }
        ::close(fds[0]);
    }
    ~cDemoDevice() { stop(); }
    /// Ends the process (by its pid) and waits for it: the device is gone.
    void stop() {
        kovtest::killAndReap(mPid);
    }
    cDemoDevice(const cDemoDevice&) = delete;
    cDemoDevice& operator=(const cDemoDevice&) = delete;

    /// Inverts the chip byte at address through a connection of its own.
    std::int64_t corruptByte(unsigned int at) const {
        cDemoProgUnit link(kstd::cAsciiString(address.c_str()), 5000);
        ksa::cSerializeBinary s;
        s.store(at);
        cByteArray data;
        s.swapData(data);
        return link.edHandleIOCTL(259, data);
    }

    /// The environment that sends a host's device discovery to this process only.
    [[nodiscard]] std::string hostEnvironment() const {
        return "KOV_UDPB_DESTINATION=" + discovery + " KOV_UDPB_PORTS=9001=0";
    }

    std::string address;
    std::string discovery;

private:
    static std::string valueOf(const std::string& output, const std::string& lead) {
        const std::size_t at = output.find(lead);
        const std::size_t end = at == std::string::npos ? at : output.find('\n', at);
        if (end == std::string::npos)
            return {};
        return output.substr(at + lead.size(), end - at - lead.size());
    }
    pid_t mPid = -1;
};

/// The start of the host scripts: fail(why) ends the script with "[gui] failed: " and why;
/// the demo device at "@ADDRESS@" is connected through DemoConnect.ksl, waited for (bounded)
/// as the current device N1.
inline constexpr const char* cConnectDemoScript = R"KSL(
void fail(string why) { exit(1, "[gui] failed: " + why); }
KovInterface units("ProgUnitManagement");
units.executeConnectScript("DemoConnect.ksl", "@ADDRESS@", "");
int waited = 0;
string serial = "";
while (serial != "N1" && waited < 1200) {
    pause(50);
    waited = waited + 1;
    Model current("currentProgUnit");
    if (current.isModel()) serial = current.sDeviceID;
}
if (serial != "N1") fail("the demo device did not connect");
)KSL";

/// What follows cConnectDemoScript where a script opens a chip's document: isOpen(key) tells
/// whether document key is ready, and the document of the chip "@CHIP@" is opened as key and
/// waited for (bounded).
inline constexpr const char* cOpenChipDocumentScript = R"KSL(
// The document is ready once its script has made "Job.iChipSize", the model's last node.
bool isOpen(string key) {
    Model m("DocMgr." + key + ".Job");
    if (!m.isModel()) return false;
    return m.isModel("iChipSize");
}
KovInterface docs("DocumentManager");
string key = docs.newDocumentByDevice("@CHIP@");
waited = 0;
while (!isOpen(key) && waited < 2400) { pause(50); waited = waited + 1; }
)KSL";

/// Presses keys one after the other in the window; the host takes them in this order.
inline void keys(const std::string& window, const std::vector<std::string>& names) {
    for (const std::string& k : names)
        (void)kovqttest::hostShell("xdotool windowfocus --sync " + window +
                                   " key --clearmodifiers " + k);
}

/// Hides the status dock through the Window menu's first entry, which ends the scripts that
/// wait for it: the menu's key (Alt+W; Alt+F in German) until the menu shows (a key can go
/// astray while the host repaints), then Return.
inline void hideStatusDock(const std::string& window, const std::string& menuKey = "alt+w") {
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys(window, {menuKey});
        if (pollUntil(std::chrono::seconds(10), [] { return !visibleWindows(hostMenu()).empty(); }))
            break;
    }
    (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
}

} // namespace kovqttest
