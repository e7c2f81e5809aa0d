// The Qt host on its GUI configuration on a real X server, with a demo device process that the
// device manager's demo connect script connects: the device tree lists the chip database by
// family for the programmer the device names; a double click (xdotool) on the demo chip opens
// its document, whose Program button programs a 64 MiB image that the script loads; after a
// chip byte is inverted behind the host's back, Verify fails; a second chip is opened and
// programmed from the keyboard. A script in the host follows the document's job nodes and
// measures how late its 10 ms pauses return while the actions run (the event loop's delay).
// Screenshots show the tree, the document and the finished job.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The centre line of the highlighted (selected) row of the device tree (the window's left
/// dock), or -1.
int selectedRow(const QImage& image) {
    const int x = 200;
    int first = -1;
    int last = -1;
    for (int y = 30; y < std::min(image.height(), 700); ++y) {
        const QRgb c = image.pixel(x, y);
        const bool highlight = qBlue(c) > 150 && qRed(c) < 120 && qGreen(c) < 180;
        if (highlight && first < 0)
            first = y;
        if (highlight)
            last = y;
        else if (first >= 0)
            break;
    }
    return first < 0 ? -1 : (first + last) / 2;
}

/// The number after "name " in a report line of the host's script, or -1.
long numberAfter(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + " ");
    return at == std::string::npos ? -1
                                   : std::strtol(line.c_str() + at + name.size() + 1, nullptr, 10);
}

const char* const cHostScript = R"KSL(
void fail(string why) { exit(1, "[gui] failed: " + why); }
KovInterface units("ProgUnitManagement");
units.executeConnectScript("DemoConnect.ksl", "@ADDRESS@", "");
int waited = 0;
string filter = "";
string serial = "";
while ((filter != "VORTA 3 V5P" || serial != "N1") && waited < 1200) {
    pause(50);
    waited = waited + 1;
    Model current("currentProgUnit");
    if (current.isModel()) {
        filter = current.sProgUnitFilter;
        serial = current.sDeviceID;
    }
}
print("[gui] ready: device ", serial, ", filter ", filter);
// The document is ready once its script has made "Job.iChipSize", the model's last node.
bool isOpen(string key) {
    Model m("DocMgr." + key + ".Job");
    if (!m.isModel()) return false;
    return m.isModel("iChipSize");
}
void waitOpen(string key) {
    waited = 0;
    while (!isOpen(key) && waited < 2400) { pause(50); waited = waited + 1; }
    if (!isOpen(key)) fail("the document " + key + " did not open");
    // The whole chip's image: an empty Flash is refused.
    loadFile("DocMgr." + key + ".Buffer.Flash", "@IMAGE@");
    Model opened("DocMgr." + key + ".Job");
    string device = opened.sDevice;
    print("[gui] ", key, " open: ", device);
}
// Follows the next action of the document: it has started once both outcome LEDs are off
// (the start switches them off) and ended once one is on and its state says so. Measures how
// late each 10 ms pause returns meanwhile.
void follow(string key, string name) {
    Model j("DocMgr." + key + ".Job");
    Model a("DocMgr." + key + ".VortaActionState");
    int worst = 0;
    int first = msecs();
    int last = first;
    int steps = 0;
    bool passed = j.bPassed;
    bool failed = j.bFailed;
    bool started = !passed && !failed;
    while (!(started && (passed || failed)) && steps < 30000) {
        pause(10);
        int now = msecs();
        if (now - last - 10 > worst)
            worst = now - last - 10;
        last = now;
        steps = steps + 1;
        passed = j.bPassed;
        failed = j.bFailed;
        if (!passed && !failed)
            started = true;
    }
    // "sState" is the last node the document's handler sets, a moment after the lamp.
    string s = j.sState;
    while (s != "done" && s != "failed" && steps < 30000) {
        pause(10);
        steps = steps + 1;
        s = j.sState;
    }
    int progress = j.iProgress;
    int state = a.iVrkState;
    string message = j.sMessage;
    print("[gui] ", name, " ended: ", s, " state ", state, " progress ", progress, " passed ",
          passed, " failed ", failed, " delay ", worst, " ms took ", last - first, " ms: ",
          message);
}
waitOpen("document0");
follow("document0", "program");
follow("document0", "verify");
waitOpen("document1");
follow("document1", "keyboard");
// The test hides the status dock once it has its last picture.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

/// The longest the host's event loop may stay away: 100 ms, or a third of the action where it
/// takes longer. The sanitizers slow the whole host several times over, and a loaded machine
/// holds any process back for a while, so the check is that the loop keeps running through the
/// action (a loop held by the action would be away for all of it).
constexpr long cMaxDelayMs = 100;

using cChipTreeGuiXvfb = kq4apptest::cAppTest;

TEST_F(cChipTreeGuiXvfb, AChipChosenInTheTreeIsProgrammedAndVerifiedByMouseAndKeyboard) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    ASSERT_FALSE(device.discovery.empty()) << "the demo device answers no discovery";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    std::string image(std::size_t{64} << 20, '\0');
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
    kovtest::writeFile(dir.path("image.bin"), image);
    std::string script = cHostScript;
    script.replace(script.find("@ADDRESS@"), 9, device.address);
    script.replace(script.find("@IMAGE@"), 7, dir.path("image.bin"));
    kovtest::writeFile(dir.path("gui.ksl"), script);
    // The connect script's question goes to the demo device's discovery port only.
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ready = out.waitFor("[gui] ready");
    std::string window;
    if (ready)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::string opened, programmed, verified, keyboard;
    int row = -1;
    if (!window.empty()) {
        // The tree lists the families; a click gives it the focus, the arrows open the groups
        // down to the demo chip in DIP8, and a double click on its row opens it.
        (void)kovqttest::hostShell("sleep 1; xdotool mousemove --window " + window +
                                   " 60 45 click 1 sleep 0.5");
        // The tree is read right after the last key: each key gets its time.
        for (const char* key :
             {"Home", "Down", "Right", "Down", "Down", "Right", "Down", "Right", "Down"})
            (void)kovqttest::hostShell("xdotool windowfocus --sync " + window +
                                       " key --clearmodifiers " + key + " sleep 0.3");
        const QImage tree = kovqttest::grabScreen(window);
        EXPECT_TRUE(kovqttest::saveScreenshot(tree, "chiptree-gui-tree"));
        row = selectedRow(tree);
        EXPECT_GT(row, 0);
        if (row > 0)
            (void)kovqttest::hostShell("xdotool mousemove --window " + window + " 120 " +
                                       std::to_string(row) + " click --repeat 2 --delay 80 1");
        opened = out.waitForLine("[gui] document0 open");
    }
    if (!opened.empty()) {
        (void)kovqttest::hostShell("sleep 1");
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::grabScreen(window), "chiptree-gui-document"));
        // From the tree, the second Tab reaches the document's Program button.
        kovqttest::keys(window, {"Tab", "Tab", "space"});
        programmed = out.waitForLine("[gui] program ended");
    }
    if (!programmed.empty()) {
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::grabScreen(window), "chiptree-gui-programmed"));
        // Behind the host's back: invert the chip byte at 0x1234.
        kpi::system().coreExtensionMgr.load(kucs::cString(KOV_DEMO_NET_EXTENSION));
        EXPECT_EQ(device.corruptByte(0x1234), 0);
        kovqttest::keys(window, {"Tab", "space"});
        verified = out.waitForLine("[gui] verify ended");
    }
    if (!verified.empty()) {
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::grabScreen(window), "chiptree-gui-verify-failed"));
        // The keyboard from the tree on: Tab stays inside the document's window, so a click on
        // the selected row gives the tree the focus back; then the next chip (PLCC32), Return
        // opens it, Tab Tab Space programs it.
        (void)kovqttest::hostShell("xdotool mousemove --window " + window + " 200 " +
                                   std::to_string(row) + " click 1 sleep 0.5");
        kovqttest::keys(window, {"Down", "Return"});
        if (out.waitFor("[gui] document1 open")) {
            (void)kovqttest::hostShell("sleep 1");
            kovqttest::keys(window, {"Tab", "Tab", "space"});
            keyboard = out.waitForLine("[gui] keyboard ended");
            EXPECT_TRUE(
                kovqttest::saveScreenshot(kovqttest::grabScreen(window), "chiptree-gui-keyboard"));
        }
    }
    if (!window.empty())
        kovqttest::hideStatusDock(window);
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(ready) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(opened, "") << out.text << err;
    EXPECT_NE(opened.find("Device: Demo \"Lab\", serial N1"), std::string::npos) << opened;
    ASSERT_NE(programmed, "") << out.text << err;
    EXPECT_NE(programmed.find("ended: done state 2 progress 100 passed true failed false"),
              std::string::npos)
        << programmed;
    ASSERT_NE(verified, "") << out.text << err;
    EXPECT_NE(verified.find("ended: failed state 3"), std::string::npos) << verified;
    EXPECT_NE(verified.find("passed false failed true"), std::string::npos) << verified;
    EXPECT_NE(verified.find("0x00001234"), std::string::npos) << verified;
    // The window stays responsive while 64 MiB are programmed and verified.
    std::printf("%s%s", programmed.c_str(), verified.c_str());
    for (const std::string* line : {&programmed, &verified}) {
        const long delay = numberAfter(*line, "delay");
        const long took = numberAfter(*line, "took");
        EXPECT_GE(delay, 0) << *line;
        EXPECT_LE(delay, std::max(cMaxDelayMs, took / 3)) << *line;
    }
    ASSERT_NE(keyboard, "") << out.text << err;
    EXPECT_NE(keyboard.find("ended: done state 2"), std::string::npos) << keyboard;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
