// The Qt host on its GUI configuration on a real X server: Devices › Connect manually refuses
// a port that is no number from 1 to 65535 and stays open with the fields as typed and the
// reason; the mended port connects the demo device process, which the status dock then names
// as Known devices does ("Lab (Demo)").
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <string>
#include <sys/wait.h>

namespace {

/// The host's script: reports the refusal the form shows, then the name of the current
/// device once the demo device process is current.
const char* const cScript = R"KSL(
int waited = 0;
bool windowThere() { Model d("MainWindow.DockWidgets.Window1"); return d.isModel(); }
while (!windowThere() && waited < 1200) { pause(50); waited = waited + 1; }
print("[gui] ready");
string refused = "";
waited = 0;
while (refused == "" && waited < 2400) {
    pause(50);
    waited = waited + 1;
    Model m("ProgUnitMgr.Ctrl.ConnectScriptsSettings.ConnectManually");
    if (m.isModel()) if (m.isModel("sRefused")) refused = m.sRefused;
}
print("[gui] refused: ", refused);
string serial = "";
waited = 0;
while (serial != "N1" && waited < 2400) {
    pause(50);
    waited = waited + 1;
    Model current("currentProgUnit");
    if (current.isModel()) serial = current.sDeviceID;
}
Model shown("currentProgUnit");
string shownName = shown.sShownName;
print("[gui] current device: ", serial, " shown as ", shownName);
pause(500);
print("[gui] shown");
// Time for the test's screenshot.
pause(10000);
exit(0, "[gui] end");
)KSL";

using cGuiConnectManuallyXvfb = kq4apptest::cAppTest;

TEST_F(cGuiConnectManuallyXvfb, ARefusedPortKeepsTheDialogAndTheStatusDockNamesTheDevice) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    const std::string port = device.address.substr(device.address.find(':') + 1);
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("gui.ksl"), cScript);
    // The device's discovery goes to the process only.
    FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ready = out.waitFor("[gui] ready");
    const std::string window = ready ? kovqttest::findWindowMatching("^Quillon$", 60) : "";
    std::string refused, current;
    if (!window.empty() && !kovqttest::openHostMenu(window, "alt+d").empty()) {
        (void)kovqttest::hostShell("xdotool key --clearmodifiers c");
        const std::string title = "Connect a device manually";
        std::string form = kovqttest::findWindow(title, 30);
        if (!form.empty()) {
            // The address field has the focus; the port field follows it.
            kovqttest::keys(form, {"Tab", "ctrl+a"});
            (void)kovqttest::hostShell("xdotool windowfocus --sync " + form +
                                       " type --delay 20 '99999'");
            kovqttest::keys(form, {"alt+c"});
            refused = out.waitForLine("[gui] refused:");
            // The form again, with the reason and the fields as typed.
            (void)kovqttest::windowGone(form, std::chrono::seconds(30));
            form = kovqttest::findWindow(title, 30);
            EXPECT_FALSE(form.empty()) << "the dialog did not stay open";
        }
        if (!form.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(form),
                                                  "connect-manually-port-refused"));
            kovqttest::keys(form, {"Tab", "ctrl+a"});
            (void)kovqttest::hostShell("xdotool windowfocus --sync " + form +
                                       " type --delay 20 '" + port + "'");
            kovqttest::keys(form, {"alt+c"});
            EXPECT_TRUE(kovqttest::windowGone(form, std::chrono::seconds(30)));
            current = out.waitForLine("[gui] current device:");
            if (out.waitFor("[gui] shown") && kovqttest::noHostPopup()) {
                EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "status-dock-device-name"));
            }
        }
    }
    (void)out.waitFor("the application quit");
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_EQ(refused, "[gui] refused: The port must be a number from 1 to 65535.\n")
        << out.text << err;
    EXPECT_EQ(current, "[gui] current device: N1 shown as Lab (Demo)\n") << out.text << err;
}

} // namespace

namespace {

/// The host's script: a Program that fails (Flash is empty) in the demo chip's document,
/// then the document closed and opened again.
std::string lastActionScript(const std::string& chip) {
    std::string open = kovqttest::cOpenChipDocumentScript;
    open.replace(open.find("@CHIP@"), 6, chip);
    return R"KSL(
int waited = 0;
bool windowThere() { Model d("MainWindow.DockWidgets.Window1"); return d.isModel(); }
while (!windowThere() && waited < 1200) { pause(50); waited = waited + 1; }
)KSL" + open + R"KSL(
Model j("DocMgr." + key + ".Job");
j.sState = "";
j.sAction = "program";
waited = 0;
while (j.sState != "failed" && j.sState != "done" && waited < 2400) { pause(50); waited = waited + 1; }
Model d("DocMgr." + key);
string last = d.sLastAction;
string state = j.sState;
print("[gui] program ", state, ": ", last);
pause(500);
print("[gui] failed shown");
pause(10000);
docs.closeDocument(key);
key = docs.newDocumentByDevice(")KSL" + chip + R"KSL(");
waited = 0;
while (!isOpen(key) && waited < 2400) { pause(50); waited = waited + 1; }
Model again("DocMgr." + key);
print("[gui] reopened, last action kept: ", again.isModel("sLastAction"));
pause(500);
print("[gui] reopened shown");
pause(10000);
exit(0, "[gui] end");
)KSL";
}

using cGuiLastActionXvfb = kq4apptest::cAppTest;

// The status dock names the current document's last action with its outcome, and a document
// closed and opened again starts without one.
TEST_F(cGuiLastActionXvfb, TheStatusDockShowsTheCurrentDocumentsLastAction) {
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("gui.ksl"),
                       lastActionScript(bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg"));
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string failed = out.waitForLine("[gui] program ");
    std::string window;
    if (out.waitFor("[gui] failed shown")) {
        window = kovqttest::findWindowMatching("^Quillon$", 60);
        if (!window.empty() && kovqttest::noHostPopup()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "status-dock-program-failed"));
        }
    }
    const std::string reopened = out.waitForLine("[gui] reopened, last action kept: ");
    if (!window.empty() && out.waitFor("[gui] reopened shown") && kovqttest::noHostPopup()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "status-dock-reopened"));
    }
    (void)out.waitFor("the application quit");
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_EQ(failed, "[gui] program failed: Program: failed\n") << out.text << err;
    EXPECT_EQ(reopened, "[gui] reopened, last action kept: false\n") << out.text << err;
}

} // namespace
