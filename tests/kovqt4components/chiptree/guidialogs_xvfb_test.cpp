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
#include "xdowindows.h"

#include <QImage>
#include <QRect>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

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
    FILE* const host =
        kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 240, "--debug-terminal",
                               device.hostEnvironment(), dir.path("app.xml"));
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool started = out.waitFor("[gui] started");
    std::string window;
    if (started)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::string searchDialog, searched, connected, disconnectDialog, disconnected;
    // The splash screen closes once the window is ready.
    if (!window.empty() && kovqttest::noHostPopup())
        searchDialog = kovqttest::openFromMenu(window, "d", "Return");
    if (!searchDialog.empty())
        searched = out.waitForLine("[gui] search ended");
    if (!searched.empty()) {
        const QImage listed = kovqttest::stillPicture(searchDialog);
        EXPECT_TRUE(kovqttest::saveScreenshot(listed, "dialogs-device-search"));
        // The network devices list the device under its custom name: a click on the first row
        // gives the tree the focus, typing the name's start selects the device.
        kovqttest::clickAt(searchDialog, 60, 48);
        (void)kovqttest::hostShell("xdotool type --delay 50 Lab");
        EXPECT_TRUE(kovqttest::saveScreenshot(
            kovqttest::pictureAfterChange(searchDialog, listed, QRect()), "dialogs-device-selected"));
        // "Connect": the second of the four buttons along the bottom.
        const auto [width, height] = kovqttest::windowSize(searchDialog);
        kovqttest::clickAt(searchDialog, width * 3 / 8, height - 18);
        connected = out.waitForLine("[gui] connected");
    }
    if (!connected.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(searchDialog),
                                              "dialogs-device-connected"));
        kovqttest::keys(searchDialog, {"Escape"});
        // The known devices are in the main window's right dock.
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::stillPicture(window), "dialogs-known-devices"));
        disconnectDialog = kovqttest::openFromMenu(window, "d", "d");
    }
    if (!disconnectDialog.empty()) {
        const QImage shown = kovqttest::stillPicture(disconnectDialog);
        EXPECT_TRUE(kovqttest::saveScreenshot(shown, "dialogs-disconnect"));
        // The in-process demo device comes first, the demo process ("Demo (Lab, N1)") next;
        // Tab Tab reaches "Remove".
        kovqttest::clickAt(disconnectDialog, 60, 25);
        kovqttest::keys(disconnectDialog, {"Home", "Down"});
        EXPECT_TRUE(kovqttest::saveScreenshot(
            kovqttest::pictureAfterChange(disconnectDialog, shown, QRect()),
            "dialogs-disconnect-selected"));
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
