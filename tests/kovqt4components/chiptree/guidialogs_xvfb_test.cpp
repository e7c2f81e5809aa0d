// The Qt host on its GUI configuration on a real X server, driven with xdotool through its
// dialogs: the device search finds a demo device process on loopback, "Connect" connects it,
// the known devices show it and the disconnect dialog removes it. A script in the host reports
// what the device manager's models say; screenshots show each dialog.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"

#include <QImage>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

/// The ids of the visible windows named name (a regular expression).
std::set<std::string> visibleWindows(const std::string& name) {
    std::istringstream lines(
        kovqttest::hostShell("xdotool search --onlyvisible --name '" + name + "' 2>/dev/null"));
    std::set<std::string> ids;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            ids.insert(line);
    return ids;
}

/// A visible window that is not among known, waited for up to 30 s; empty when none comes.
std::string newWindow(const std::set<std::string>& known) {
    for (int i = 0; i < 150; ++i) {
        for (const std::string& id : visibleWindows("."))
            if (known.count(id) == 0)
                return id;
        (void)kovqttest::hostShell("sleep 0.2");
    }
    return {};
}

/// Width and height of a window.
std::pair<int, int> windowSize(const std::string& window) {
    const std::string shell = kovqttest::hostShell("xdotool getwindowgeometry --shell " + window);
    auto number = [&](const std::string& key) {
        const std::size_t at = shell.find(key + "=");
        return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 1);
    };
    return {number("WIDTH"), number("HEIGHT")};
}

/// Clicks at x, y inside window.
void clickAt(const std::string& window, int x, int y) {
    (void)kovqttest::hostShell("xdotool mousemove --window " + window + " " + std::to_string(x) +
                               " " + std::to_string(y) + " click 1 sleep 0.5");
}

/// Opens the main window's menu with alt+menuKey (its first entry active) and picks an entry
/// with itemKey; returns the window the entry opens (empty when none comes).
std::string openFromMenu(const std::string& window, const std::string& menuKey,
                         const std::string& itemKey) {
    const std::set<std::string> before = visibleWindows(".");
    kovqttest::keys(window, {"alt+" + menuKey});
    // The menu is a window of its own: the entry's key goes to it.
    (void)kovqttest::hostShell("xdotool key --clearmodifiers " + itemKey + " sleep 0.5");
    return newWindow(before);
}

const char* const cDeviceScript = R"KSL(
// The current device's serial ("" while there is none); the in-process demo device comes first.
string connectedSerial() {
    Model current("currentProgUnit");
    if (!current.isModel() || !current.isModel("sDeviceID")) return "";
    return current.sDeviceID;
}
print("[gui] started");
// The search's progress: 101 while it runs, 100 once it has ended; -1 before the dialog.
int searchProgress() {
    Model search("EDMgr.Ctrl.Search");
    if (!search.isModel()) return -1;
    return search.iProgress;
}
int waited = 0;
while (searchProgress() != 100 && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] search ended: ", searchProgress());
waited = 0;
while (connectedSerial() != "N1" && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] connected: ", connectedSerial());
waited = 0;
while (connectedSerial() == "N1" && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] disconnected, current device: [", connectedSerial(), "]");
pause(1000);
exit(0, "[gui] end");
)KSL";

using cGuiDialogsXvfb = kq4apptest::cAppTest;

TEST_F(cGuiDialogsXvfb, TheDeviceSearchFindsConnectsListsAndDisconnectsTheDemoDevice) {
    // A Vorta5-P with firmware 4: the network connect script connects it.
    kovqttest::cDemoDevice device(
        {"--net-type", "vorta5p", "--mac", "02:4B:7E:F0:00:01", "--firmware", "4.10"});
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    ASSERT_FALSE(device.discovery.empty()) << "the demo device answers no discovery";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    kovtest::writeFile(dir.path("gui.ksl"), cDeviceScript);
    // The GUI configuration with the demo device's programming port for the network connect
    // script.
    std::string config = kovtest::readFile(bin + "/gui/app.xml");
    const std::string hide = "<HideNoEDsDialog Type=\"Bool\">true</HideNoEDsDialog>";
    ASSERT_NE(config.find(hide), std::string::npos);
    config.replace(config.find(hide), hide.size(),
                   hide +
                       "<ConnectScriptsSettings ContextType=\"ConnectScriptsSettings\">"
                       "<NetV5PUnknownFw4Connect ContextType=\"NetV5PUnknownFw4Connect\">"
                       "<sPort Type=\"UCString\">" +
                       device.address.substr(device.address.rfind(':') + 1) +
                       "</sPort></NetV5PUnknownFw4Connect></ConnectScriptsSettings>");
    kovtest::writeFile(dir.path("app.xml"), config);
    FILE* const host = ::popen(
        ("cd '" + bin + "' && XDG_CONFIG_HOME='" + dir.path("config") +
         "' KOV_UDPB_DESTINATION=" + device.discovery +
         " KOV_UDPB_PORTS=9001=0 timeout 240 ./kovqthost --debug-terminal --script '" +
         dir.path("gui.ksl") + "' '" + dir.path("app.xml") + "' 2>'" + dir.path("stderr.txt") + "'")
            .c_str(),
        "r");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool started = out.waitFor("[gui] started");
    std::string window;
    if (started)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::string searchDialog, searched, connected, disconnectDialog, disconnected;
    if (!window.empty()) {
        (void)kovqttest::hostShell("sleep 1");
        searchDialog = openFromMenu(window, "d", "Return");
    }
    if (!searchDialog.empty())
        searched = out.waitForLine("[gui] search ended");
    if (!searched.empty()) {
        (void)kovqttest::hostShell("sleep 0.5");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(searchDialog, "dialogs-device-search"));
        // The network devices list the device under its custom name: a click on the first row
        // gives the tree the focus, typing the name's start selects the device.
        clickAt(searchDialog, 60, 48);
        (void)kovqttest::hostShell("xdotool type --delay 50 Lab; sleep 0.5");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(searchDialog, "dialogs-device-selected"));
        // "Connect": the second of the four buttons along the bottom.
        const auto [width, height] = windowSize(searchDialog);
        clickAt(searchDialog, width * 3 / 8, height - 18);
        connected = out.waitForLine("[gui] connected");
    }
    if (!connected.empty()) {
        (void)kovqttest::hostShell("sleep 1");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(searchDialog, "dialogs-device-connected"));
        kovqttest::keys(searchDialog, {"Escape"});
        (void)kovqttest::hostShell("sleep 0.5");
        // The known devices are in the main window's right dock.
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "dialogs-known-devices"));
        disconnectDialog = openFromMenu(window, "d", "d");
    }
    if (!disconnectDialog.empty()) {
        (void)kovqttest::hostShell("sleep 0.5");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(disconnectDialog, "dialogs-disconnect"));
        // The in-process demo device comes first, the demo process ("Demo (Lab, N1)") next;
        // Tab Tab reaches "Remove".
        clickAt(disconnectDialog, 60, 25);
        kovqttest::keys(disconnectDialog, {"Home", "Down"});
        EXPECT_TRUE(kovqttest::screenshotOfWindow(disconnectDialog, "dialogs-disconnect-selected"));
        kovqttest::keys(disconnectDialog, {"Tab", "Tab", "space"});
        disconnected = out.waitForLine("[gui] disconnected");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(started) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(searchDialog.empty()) << out.text << err;
    ASSERT_NE(searched, "") << out.text << err;
    EXPECT_NE(searched.find("ended: 100"), std::string::npos) << searched;
    ASSERT_NE(connected, "") << out.text << err;
    EXPECT_NE(connected.find("connected: N1"), std::string::npos) << connected;
    ASSERT_FALSE(disconnectDialog.empty()) << out.text << err;
    ASSERT_NE(disconnected, "") << out.text << err;
    EXPECT_EQ(disconnected.find("N1"), std::string::npos) << disconnected;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
