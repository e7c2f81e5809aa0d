// The Qt host on its GUI configuration on a real X server, with a demo device process on
// loopback: a device process that is killed while nothing runs shows as lost at once (the
// known devices, the document's device line), and a known device connected automatically at
// the next start is the current device; the in-process demo device connected again through
// the device search is listed once, and the search's status line says that it is connected
// already. A script in the host reports what the models say.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <QImage>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/wait.h>

namespace {

const std::string cLostScript = std::string(kovqttest::cConnectDemoScript) +
                                kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
Model j("DocMgr." + key + ".Job");
string line = j.sDevice;
print("[gui] document open: ", line);
// Nothing is asked of the device from here on: the device manager tells the document.
waited = 0;
while (line != "Device: none (Lab was lost)" && waited < 3000) {
    pause(10);
    waited = waited + 1;
    line = j.sDevice;
}
waited = 0;
string current = "N1";
while (current == "N1" && waited < 3000) {
    pause(10);
    waited = waited + 1;
    current = "";
    Model device("currentProgUnit");
    if (device.isModel()) current = device.sDeviceID;
}
print("[gui] lost: ", line, "; current device [", current, "]");
// The test hides the status dock (the Window menu's first entry) once it has its picture.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

using cGuiDevicesXvfb = kq4apptest::cAppTest;

TEST_F(cGuiDevicesXvfb, AKilledDeviceProcessShowsLostWithoutAnyAction) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    std::string script = cLostScript;
    script.replace(script.find("@ADDRESS@"), 9, device.address);
    script.replace(script.find("@CHIP@"), 6,
                   bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string opened = out.waitForLine("[gui] document open");
    std::string window, lost;
    long waitedMs = -1;
    if (!opened.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "devices-before-loss"));
        const auto killed = std::chrono::steady_clock::now();
        device.stop();
        lost = out.waitForLine("[gui] lost");
        waitedMs = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - killed)
                                         .count());
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "devices-lost"));
        kovqttest::hideStatusDock(window);
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(opened, "") << out.text << err;
    EXPECT_NE(opened.find("Device: Demo \"Lab\", serial N1"), std::string::npos) << opened;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(lost, "") << out.text << err;
    std::cout << "the loss showed " << waitedMs << " ms after the kill\n";
    EXPECT_NE(lost.find("lost: Device: none (Lab was lost); current device []"), std::string::npos)
        << lost;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// The first start connects the device through the demo connect script and ends; the second
/// reports the current device once the known device marked for automatic connection is
/// connected again (or the wait ends).
const std::string cFirstStartScript =
    std::string(kovqttest::cConnectDemoScript) + "exit(0, \"[gui] first start: N1\");\n";

const char* const cNextStartScript = R"KSL(
// The device list as its names, and the current device's serial.
string current() {
    Model device("currentProgUnit");
    if (!device.isModel()) return "";
    string serial = device.sDeviceID;
    return serial;
}
int waited = 0;
while (current() != "N1" && waited < 1200) { pause(50); waited = waited + 1; }
// The start-up has ended once the device manager's works have run: the demo device it
// loads when nothing came would come within this time.
pause(3000);
print("[gui] next start: current device [", current(), "]");
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

/// Marks the known device stored with connectAddress for automatic connection in the
/// settings file text (its record's "AutoConnect" follows the address); false when the
/// record is not there.
bool markAutoConnect(std::string& settings, const std::string& connectAddress) {
    const std::size_t record = settings.find(">" + connectAddress + "</ConnectAddress>");
    if (record == std::string::npos)
        return false;
    const std::size_t flag = settings.find("<AutoConnect", record);
    const std::size_t value = flag == std::string::npos ? flag : settings.find(">false<", flag);
    if (value == std::string::npos || value > settings.find("</AutoConnect>", flag))
        return false;
    settings.replace(value, 7, ">true<");
    return true;
}

TEST_F(cGuiDevicesXvfb, AKnownDeviceConnectedAgainAtTheNextStartIsTheCurrentDevice) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    std::string script = cFirstStartScript;
    script.replace(script.find("@ADDRESS@"), 9, device.address);
    kovtest::writeFile(dir.path("first.ksl"), script);
    FILE* host = kovqttest::startQtHost(dir, program, dir.path("first.ksl"), 300, {},
                                        device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    {
        kovqttest::cHostOutput out(host);
        (void)out.waitFor("the application quit");
        const int status = ::pclose(host);
        ASSERT_NE(out.text.find("[gui] first start: N1"), std::string::npos)
            << out.text << kovtest::readFile(dir.path("stderr.txt"));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text;
    }
    // The user ticks "AutoConnect" of the device in the known devices.
    const std::string settingsFile = dir.path("config/kovqthost/kovqthost-settings.xml");
    std::string settings = kovtest::readFile(settingsFile);
    ASSERT_TRUE(markAutoConnect(settings, device.address)) << settings;
    kovtest::writeFile(settingsFile, settings);

    kovtest::writeFile(dir.path("next.ksl"), cNextStartScript);
    host = kovqttest::startQtHost(dir, program, dir.path("next.ksl"), 300, {},
                                  device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string next = out.waitForLine("[gui] next start");
    if (!next.empty()) {
        const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
        if (!window.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                                  "devices-current-after-start"));
            kovqttest::hideStatusDock(window);
        }
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(next, "") << out.text << err;
    EXPECT_NE(next.find("current device [N1]"), std::string::npos) << next;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

const char* const cConnectedAgainScript = R"KSL(
print("[gui] started");
int searchProgress() {
    Model search("EDMgr.Ctrl.Search");
    if (!search.isModel()) return -1;
    return search.iProgress;
}
string said() {
    Model search("EDMgr.Ctrl.Search");
    if (!search.isModel()) return "";
    string m = search.sMessage;
    return m;
}
// The device models the device manager lists.
int listed() {
    int n = 0;
    Model e("EDMgr.ProgUnits.ed");
    if (e.isModel()) n = n + 1;
    Model e0("EDMgr.ProgUnits.ed0");
    if (e0.isModel()) n = n + 1;
    Model e1("EDMgr.ProgUnits.ed1");
    if (e1.isModel()) n = n + 1;
    Model e2("EDMgr.ProgUnits.ed2");
    if (e2.isModel()) n = n + 1;
    return n;
}
int waited = 0;
while (searchProgress() != 100 && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] search ended: ", searchProgress(), "; listed: ", listed());
// Connect shows what runs, then how it ended.
waited = 0;
while (said() == "" && waited < 2400) { pause(50); waited = waited + 1; }
string running = said();
waited = 0;
while (said() == running && waited < 1200) { pause(50); waited = waited + 1; }
print("[gui] connect said: ", said(), "; listed: ", listed());
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

// The in-process demo device, connected at start, is chosen in the device search and
// connected again: it stays listed once (the disconnect dialog shows one "Demo (0)"), and
// the search's status line says that it is connected already.
TEST_F(cGuiDevicesXvfb, ADeviceConnectedAgainIsListedOnceAndTheSearchSaysSo) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    kovtest::writeFile(dir.path("gui.ksl"), cConnectedAgainScript);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, search, searched, said, disconnect;
    if (out.waitFor("[gui] started"))
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty() && kovqttest::noHostPopup())
        search =
            kovqttest::openFromMenu(window, "d", "Return", kovqttest::titled("^Search devices$"));
    if (!search.empty())
        searched = out.waitForLine("[gui] search ended");
    if (!searched.empty()) {
        // A click on the first row gives the tree the focus; typing selects the plug-in's row.
        kovqttest::clickAt(search, 60, 48);
        (void)kovqttest::hostShell("xdotool type --delay 50 Demo");
        const auto [width, height] = kovqttest::windowSize(search);
        kovqttest::clickAt(search, width * 3 / 8, height - 18);
        said = out.waitForLine("[gui] connect said");
    }
    if (!said.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(search),
                                              "devices-connected-again-search"));
        kovqttest::keys(search, {"Escape"});
        EXPECT_TRUE(kovqttest::windowGone(search));
        disconnect =
            kovqttest::openFromMenu(window, "d", "d", kovqttest::titled("^Disconnect device$"));
    }
    if (!disconnect.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(disconnect),
                                              "devices-connected-again-disconnect"));
        kovqttest::keys(disconnect, {"Escape"});
        EXPECT_TRUE(kovqttest::windowGone(disconnect));
    }
    if (!window.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "devices-connected-again-log"));
        kovqttest::hideStatusDock(window);
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(search.empty()) << out.text << err;
    ASSERT_NE(searched, "") << out.text << err;
    EXPECT_NE(searched.find("; listed: 1\n"), std::string::npos) << searched;
    ASSERT_NE(said, "") << out.text << err;
    // "Connect <the plug-in's name>: Demo is already connected."
    EXPECT_EQ(said.rfind("[gui] connect said: Connect ", 0), 0u) << said;
    EXPECT_NE(said.find(": Demo is already connected.; listed: 1\n"), std::string::npos) << said;
    EXPECT_FALSE(disconnect.empty()) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
