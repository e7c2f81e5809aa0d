// The Qt host on its GUI configuration on a real X server, driven with xdotool through its
// dialogs: the device search finds a demo device process on loopback, "Connect" connects it,
// the known devices show it and the disconnect dialog removes it. A script in the host reports
// what the device manager's models say; screenshots show each dialog. With Search on start on,
// the search opens once at start and not again after connects.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../gui/inkcompare.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../lib_progunit/bcp/bcptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <QImage>
#include <QRect>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

/// The Devices menu's dialogs.
const kovqttest::cWantedWindow cSearchDevices = kovqttest::titled("^Search devices$");
const kovqttest::cWantedWindow cDisconnectDevice = kovqttest::titled("^Disconnect device$");
/// The form shown at start when only the demo device is connected.
const kovqttest::cWantedWindow cNoDevices = kovqttest::titled("^No devices found$");

/// The port of an "address:port" text.
std::string portOf(const std::string& address) { return address.substr(address.rfind(':') + 1); }

const char* const cDeviceScript = R"KSL(
// The current device's serial ("" while there is none); the in-process demo device comes first.
string connectedSerial() {
    Model current("currentProgUnit");
    if (!current.isModel()) return "";
    if (!current.isModel("sDeviceID")) return "";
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
                       portOf(device.address) +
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
        searchDialog = kovqttest::openFromMenu(window, "d", "Return", cSearchDevices);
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
        disconnectDialog = kovqttest::openFromMenu(window, "d", "d", cDisconnectDevice);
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

namespace {

/// Closes the error dialogs that are open (Escape), waiting for each to go.
void closeErrorDialogs() {
    for (const std::string& dialog : kovqttest::visibleWindows(kovqttest::titled("^Problem")))
        kovqttest::keys(dialog, {"Escape"});
    (void)kovqttest::pollUntil(std::chrono::seconds(20), [] {
        return kovqttest::visibleWindows(kovqttest::titled("^Problem")).empty();
    });
}

/// The device script of the known-devices test: what the device manager's models say at each
/// step; the test drives the GUI between them.
const char* const cKnownScript = R"KSL(
string connectedSerial() {
    Model current("currentProgUnit");
    if (!current.isModel()) return "";
    if (!current.isModel("sDeviceID")) return "";
    return current.sDeviceID;
}
void waitSerial(string serial, bool equal) {
    int waited = 0;
    while ((connectedSerial() == serial) != equal && waited < 2400) { pause(50); waited = waited + 1; }
}
bool isOpen(string key) {
    Model m("DocMgr." + key + ".Job");
    if (!m.isModel()) return false;
    return m.isModel("iChipSize");
}
// A document for the demo chip with a small image in its Flash.
string openDocument() {
    KovInterface docs("DocumentManager");
    string key = docs.newDocumentByDevice("@CHIP@");
    int waited = 0;
    while (!isOpen(key) && waited < 2400) { pause(50); waited = waited + 1; }
    if (isOpen(key))
        loadFile("DocMgr." + key + ".Buffer.Flash", "@IMAGE@");
    return key;
}
bool searchOnStart() { Model ctrl("EDMgr.Ctrl"); bool v = ctrl.boShowSearchDialogOnStart; return v; }
// Runs action on the document (for at most limit * 50 ms): its state and the device's word.
string run(string key, string action, int limit) {
    Model job("DocMgr." + key + ".Job");
    job.sState = "";
    job.sAction = action;
    string state = "";
    int waited = 0;
    while (state != "done" && state != "failed" && waited < limit) {
        pause(50);
        waited = waited + 1;
        state = job.sState;
    }
    string said = job.sMessage;
    return state + " (" + said + ")";
}
print("[gui] started");
KovInterface units("ProgUnitManagement");
units.executeConnectScript("DemoConnect.ksl", "@ADDRESS@", "");
waitSerial("N1", true);
print("[gui] connected: ", connectedSerial());
waitSerial("N1", false);
print("[gui] disconnected, current device: [", connectedSerial(), "]");
waitSerial("N1", true);
print("[gui] connected again: ", connectedSerial());
string key = openDocument();
print("[gui] document open: ", isOpen(key));
// The test stops the device process, then switches Devices > Search on start.
bool searching = searchOnStart();
int waited = 0;
while (searchOnStart() == searching && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] action with the device stopped: ", run(key, "program", 200));
waitSerial("N1", false);
print("[gui] lost, current device: [", connectedSerial(), "]");
waitSerial("N1", true);
print("[gui] back: ", connectedSerial());
string again = openDocument();
print("[gui] action after connecting again: ", run(again, "program", 2400));
pause(5000);
exit(0, "[gui] end");
)KSL";

/// Selects the known device at row (0: the in-process demo device) in the main window's
/// known-devices pane (the right dock's lower part): a click into its rows gives it the focus,
/// Home and Down select the row wherever the rows are drawn.
void selectKnownDevice(const std::string& window, int row) {
    const auto [width, height] = kovqttest::windowSize(window);
    kovqttest::clickAt(window, width - 400, height * 60 / 100);
    kovqttest::keys(window, {"Home"});
    for (int i = 0; i < row; ++i)
        kovqttest::keys(window, {"Down"});
}

TEST_F(cGuiDialogsXvfb, KnownDevicesDisconnectAndConnectAgainAlsoADeviceThatWasLost) {
    auto device = std::make_unique<kovqttest::cDemoDevice>();
    ASSERT_FALSE(device->address.empty()) << "the demo device process did not start";
    const std::string port = portOf(device->address);
    const std::string bcpPort = portOf(device->discovery);
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    kovtest::writeFile(dir.path("image.bin"), std::string(256, '\x5A'));
    std::string script = cKnownScript;
    script.replace(script.find("@ADDRESS@"), 9, device->address);
    while (script.find("@IMAGE@") != std::string::npos)
        script.replace(script.find("@IMAGE@"), 7, dir.path("image.bin"));
    script.replace(script.find("@CHIP@"), 6,
                   bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host =
        kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, "--debug-terminal",
                               device->hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string connected = out.waitForLine("[gui] connected: ");
    std::string window, disconnected, again, opened, failed, lost, back, after;
    if (!connected.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty() && kovqttest::noHostPopup()) {
        const QImage shown = kovqttest::stillPicture(window);
        EXPECT_TRUE(kovqttest::saveScreenshot(shown, "known-devices-connected"));
        // "Disconnect" (Alt+I) runs the shipped disconnect script on the selected device.
        selectKnownDevice(window, 1);
        kovqttest::keys(window, {"alt+i"});
        disconnected = out.waitForLine("[gui] disconnected");
    }
    if (!disconnected.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "known-devices-disconnected"));
        // "Connect" (Alt+C) connects it again at the address the known devices show.
        selectKnownDevice(window, 1);
        kovqttest::keys(window, {"alt+c"});
        again = out.waitForLine("[gui] connected again");
    }
    if (!again.empty())
        opened = out.waitForLine("[gui] document open");
    if (!opened.empty()) {
        // The device process goes away; Devices > Search on st_art lets the script act.
        device.reset();
        kovqttest::keys(window, {"alt+d"});
        (void)kovqttest::hostShell("xdotool key --clearmodifiers a");
        failed = out.waitForLine("[gui] action with the device stopped");
        // A dialog that reports the failure holds the device until it closes.
        closeErrorDialogs();
        lost = out.waitForLine("[gui] lost");
    }
    if (!lost.empty()) {
        // Switching the search on start on also shows the search: Escape closes it.
        for (const std::string& search : kovqttest::visibleWindows(cSearchDevices))
            kovqttest::keys(search, {"Escape"});
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::stillPicture(window), "known-devices-lost"));
        // The device comes back on its ports; Connect in the known devices finds it.
        device = std::make_unique<kovqttest::cDemoDevice>(
            std::vector<std::string>{"--port", port, "--bcp-port", bcpPort});
        EXPECT_FALSE(device->address.empty()) << "the demo device process did not start again";
        selectKnownDevice(window, 1);
        kovqttest::keys(window, {"alt+c"});
        back = out.waitForLine("[gui] back");
    }
    if (!back.empty()) {
        after = out.waitForLine("[gui] action after connecting again");
        // The whole screen: the second document's window is in front.
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId{0}), "known-devices-back"));
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(disconnected, "") << out.text << err;
    EXPECT_EQ(disconnected.find("N1"), std::string::npos) << disconnected;
    ASSERT_NE(again, "") << out.text << err;
    EXPECT_NE(again.find("N1"), std::string::npos) << again;
    ASSERT_NE(opened, "") << out.text << err;
    EXPECT_EQ(failed.find("done"), std::string::npos) << failed;
    ASSERT_NE(lost, "") << out.text << err;
    EXPECT_EQ(lost.find("N1"), std::string::npos) << lost;
    ASSERT_NE(back, "") << out.text << err;
    EXPECT_NE(after.find("done"), std::string::npos) << after;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
    // The known device keeps the address it is connected at: its IP address and port.
    const std::string settings =
        kovtest::readFile(dir.path("config/kovqthost/kovqthost-settings.xml"));
    EXPECT_NE(settings.find(">127.0.0.1:" + port + "</ConnectAddress>"), std::string::npos)
        << settings;
}

/// The script of the test of a device that comes back: the document of the device keeps its
/// image when the device process goes, and programs and reads the chip again once the device
/// is connected again (the test kills and starts the process and connects it in the known
/// devices); the read-back is saved to "@OUT@", the log to "@LOG@". The serial-number file
/// "@CSV@" puts bytes of the image over themselves, so that the chip still equals the image.
const std::string cDeviceBackScript = std::string(R"KSL(
Model fileLog("lcFileJournal");
fileLog.setFilename = "@LOG@";
fileLog.enable = true;
)KSL") + kovqttest::cConnectDemoScript + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
string readBack = "DocMgr." + key + ".Buffer.ReadBack";
loadFile(flash, "@IMAGE@");
Model serialConfig("DocMgr." + key + ".externData.serialConfig.CSVConfig");
serialConfig.CSVFileName = "@CSV@";
Model j("DocMgr." + key + ".Job");
string line() { string l = j.sDevice; return l; }
// Waits (bounded) until the device line reads wanted.
void waitLine(string wanted) {
    int steps = 0;
    while (line() != wanted && steps < 2400) { pause(50); steps = steps + 1; }
}
// Runs action and waits (bounded) for its end: its state and the document's word on it.
string act(string action) {
    j.sState = "";
    j.sAction = action;
    int steps = 0;
    string s = j.sState;
    while (s != "done" && s != "failed" && steps < 2400) {
        pause(50);
        steps = steps + 1;
        s = j.sState;
    }
    string said = j.sMessage;
    return s + ": " + said;
}
// A first serial number before the device goes.
string first = act("program");
print("[gui] document open: ", line(), " | ", first);
waitLine("Device: none (Lab was lost)");
print("[gui] lost: ", act("program"), " | ", line());
waitLine("Device: Demo \"Lab\", serial N1");
string said = j.sMessage;
print("[gui] taken again: ", line(), " | message [", said, "]");
print("[gui] program: ", act("program"));
print("[gui] read: ", act("read"));
saveFile(readBack, "@OUT@");
print("[gui] saved ", mappedBytes(readBack), " bytes");
// The test hides the status dock (the Window menu's first entry) once it has its picture.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

// The device a document lost is connected again in the known devices (the same process on
// the same ports): the document takes it again without being reopened, and its Program
// reaches the chip of the new process, whose read-back equals the image (srec_cmp).
TEST_F(cGuiDialogsXvfb, ADocumentTakesItsDeviceAgainWhenItConnectsAgainAndPrograms) {
    auto device = std::make_unique<kovqttest::cDemoDevice>();
    ASSERT_FALSE(device->address.empty()) << "the demo device process did not start";
    const std::string address = device->address;
    const std::string port = portOf(device->address);
    const std::string bcpPort = portOf(device->discovery);
    kovtest::cTempDir dir;
    const kovtest::cProgramRun made = kovtest::runProgram(
        "srec_cat -generate 0x100 0x1100 -repeat-string 'Device back. ' -o '" +
        dir.path("image.hex") + "' -intel 2>&1");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    std::string script = cDeviceBackScript;
    const auto put = [&script](const std::string& name, const std::string& value) {
        script.replace(script.find(name), name.size(), value);
    };
    put("@ADDRESS@", device->address);
    put("@CHIP@", bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    put("@IMAGE@", dir.path("image.hex"));
    put("@OUT@", dir.path("readback.hex"));
    put("@LOG@", dir.path("journal.log"));
    put("@CSV@", dir.path("serial.csv"));
    // "Devi" at 0x100, where the image starts.
    kovtest::writeFile(dir.path("serial.csv"), "1, 44657669, 100, 4, R\n2, 44657669, 100, 4, R\n");
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device->hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string opened = out.waitForLine("[gui] document open");
    std::string window, lost, taken, programmed, read, saved;
    if (!opened.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty()) {
        device.reset();
        lost = out.waitForLine("[gui] lost");
        // A dialog that reports the failure holds the device until it closes.
        closeErrorDialogs();
    }
    if (!lost.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "device-back-lost"));
        device = std::make_unique<kovqttest::cDemoDevice>(
            std::vector<std::string>{"--port", port, "--bcp-port", bcpPort});
        EXPECT_EQ(device->address, address) << "the demo device process did not start again";
        // "Connect" (Alt+C) in the known devices connects it again.
        selectKnownDevice(window, 1);
        kovqttest::keys(window, {"alt+c"});
        taken = out.waitForLine("[gui] taken again");
    }
    if (!taken.empty()) {
        programmed = out.waitForLine("[gui] program");
        read = out.waitForLine("[gui] read");
        saved = out.waitForLine("[gui] saved");
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::stillPicture(window), "device-back-programmed"));
        kovqttest::hideStatusDock(window);
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(opened, "") << out.text << err;
    EXPECT_NE(opened.find("Device: Demo \"Lab\", serial N1 | done"), std::string::npos) << opened;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(lost, "") << out.text << err;
    EXPECT_NE(lost.find("lost: failed: The device Lab was lost: "), std::string::npos) << lost;
    EXPECT_NE(lost.find("| Device: none (Lab was lost)"), std::string::npos) << lost;
    ASSERT_NE(taken, "") << out.text << err;
    // The failure the loss caused went with it.
    EXPECT_NE(taken.find("taken again: Device: Demo \"Lab\", serial N1 | message []"),
              std::string::npos)
        << taken;
    // The log names the device as Known devices does, through its loss and return.
    const std::string journal = kovtest::readFile(dir.path("journal.log"));
    for (const char* line : {"The device Lab (Demo) was lost: ",
                             "Demo DemoChip DIP8: now without device (Lab (Demo) was lost)",
                             "The document Demo DemoChip DIP8 took the device Lab (Demo) again."})
        EXPECT_NE(journal.find(line), std::string::npos) << line << "\n" << journal;
    EXPECT_EQ(journal.find("Demo (Lab, N1)"), std::string::npos) << journal;
    EXPECT_NE(programmed.find("program: done"), std::string::npos) << programmed;
    EXPECT_NE(read.find("read: done"), std::string::npos) << read;
    ASSERT_NE(saved, "") << out.text << err;
    // The chip of the new process started erased: it holds what the document programmed.
    const kovtest::cProgramRun compared =
        kovtest::runProgram("srec_cmp '" + dir.path("image.hex") + "' -intel '" +
                            dir.path("readback.hex") + "' -intel 2>&1");
    EXPECT_EQ(compared.exitCode, 0) << compared.output;
    // The device taken again reported the action's end: its serial number counts as used.
    EXPECT_EQ(kovtest::readFile(dir.path("serial.csv")),
              "1, 44657669, 100, 4, R, pu \n2, 44657669, 100, 4, R, pu \n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// The script of the test of the device line's key: once the document's device is gone, the
/// first press finds no current device, the second takes the in-process demo device, which the
/// script makes current in between, and the document programs with it.
const std::string cTakeCurrentScript = std::string(kovqttest::cConnectDemoScript) +
                                       kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
loadFile("DocMgr." + key + ".Buffer.Flash", "@IMAGE@");
Model j("DocMgr." + key + ".Job");
string line() { string l = j.sDevice; return l; }
string said() { string m = j.sMessage; return m; }
void waitLine(string wanted) {
    int steps = 0;
    while (line() != wanted && steps < 2400) { pause(50); steps = steps + 1; }
}
print("[gui] document open: ", line());
waitLine("Device: none (Lab was lost)");
print("[gui] lost: ", line());
waited = 0;
while (said() == "" && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] refused: ", said(), " | ", line());
// The in-process demo device, the only one listed now, becomes current.
Model ctrl("EDMgr.Ctrl");
ctrl.ProgUnitListIndex = 0;
string current = "";
waited = 0;
while (current != "0" && waited < 2400) {
    pause(50);
    waited = waited + 1;
    Model device("currentProgUnit");
    if (device.isModel()) current = device.sDeviceID;
}
print("[gui] demo current: ", current);
waitLine("Device: Demo, serial 0");
j.sState = "";
j.sAction = "program";
string s = j.sState;
waited = 0;
while (s != "done" && s != "failed" && waited < 2400) { pause(50); waited = waited + 1; s = j.sState; }
print("[gui] taken: ", line(), " | program: ", s, " ", said());
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

// The device line's button, by its key (Alt+U): refused while no device is current, it takes
// the current device once the document's device is gone, and the document programs with it.
TEST_F(cGuiDialogsXvfb, TheDeviceLinesKeyTakesTheCurrentDeviceOnceTheDocumentsDeviceIsGone) {
    auto device = std::make_unique<kovqttest::cDemoDevice>();
    ASSERT_FALSE(device->address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("image.hex"), ":0400000001020304F2\n:00000001FF\n");
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    std::string script = cTakeCurrentScript;
    const auto put = [&script](const std::string& name, const std::string& value) {
        script.replace(script.find(name), name.size(), value);
    };
    put("@ADDRESS@", device->address);
    put("@CHIP@", bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    put("@IMAGE@", dir.path("image.hex"));
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device->hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string opened = out.waitForLine("[gui] document open");
    std::string window, lost, refused, current, taken;
    if (!opened.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty()) {
        device.reset();
        lost = out.waitForLine("[gui] lost");
    }
    if (!lost.empty()) {
        kovqttest::keys(window, {"alt+u"});
        refused = out.waitForLine("[gui] refused");
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "device-line-take-refused"));
        current = out.waitForLine("[gui] demo current");
    }
    if (!current.empty()) {
        kovqttest::keys(window, {"alt+u"});
        taken = out.waitForLine("[gui] taken");
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::stillPicture(window), "device-line-taken"));
        kovqttest::hideStatusDock(window);
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(lost, "") << out.text << err;
    ASSERT_NE(refused, "") << out.text << err;
    EXPECT_NE(refused.find("refused: There is no current device to take. | Device: none (Lab "
                           "was lost)"),
              std::string::npos)
        << refused;
    ASSERT_NE(taken, "") << out.text << err;
    EXPECT_NE(taken.find("taken: Device: Demo, serial 0 | program: done"), std::string::npos)
        << taken;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// The device script of the Remove hint test: the known devices' hint for the selected device
/// (untranslated) as the test selects the in-process demo device, switches to German and
/// disconnects the device; then whether a current device is still named.
const char* const cRemoveHintScript = R"KSL(
string removeHint() {
    Model known("EDMgr.Ctrl.KnownCtrl");
    if (!known.isModel() || !known.isModel("RemoveHint")) return "";
    string hint = known.RemoveHint;
    return hint;
}
bool demoConnected() { Model current("currentProgUnit"); return current.isModel(); }
int waited = 0;
while (!demoConnected() && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] demo connected: ", demoConnected());
waited = 0;
while (removeHint() == "" && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] remove hint: ", removeHint());
waited = 0;
while (removeHint() != "" && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] remove hint after disconnecting: [", removeHint(), "]");
waited = 0;
while (demoConnected() && waited < 600) { pause(50); waited = waited + 1; }
print("[gui] current device after disconnecting: ", demoConnected());
// The test hides the status dock once it has its last picture.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

TEST_F(cGuiDialogsXvfb, KnownDevicesSayWhyRemoveIsOffForTheDemoDevice) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    kovtest::writeFile(dir.path("gui.ksl"), cRemoveHintScript);
    // No device is known or found: the in-process demo device is the only known device.
    FILE* const host =
        kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 240, "--debug-terminal");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string ready = out.waitForLine("[gui] demo connected: ");
    std::string window, hint, disconnected, current;
    bool statusChanged = false;
    QImage english, german;
    if (!ready.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty() && kovqttest::noHostPopup()) {
        const QImage shown = kovqttest::stillPicture(window);
        selectKnownDevice(window, 0);
        hint = out.waitForLine("[gui] remove hint: ");
        english = kovqttest::pictureAfterChange(window, shown, QRect());
        EXPECT_TRUE(kovqttest::saveScreenshot(english, "known-devices-remove-hint"));
    }
    if (!hint.empty()) {
        // Language > Deutsch: the line speaks German too.
        const std::string menu = kovqttest::openHostMenu(window, "alt+l");
        if (!menu.empty()) {
            (void)kovqttest::hostShell("xdotool key --clearmodifiers d");
            (void)kovqttest::windowGone(menu, std::chrono::seconds(30));
            german = kovqttest::pictureAfterChange(window, english, QRect());
        }
        EXPECT_TRUE(kovqttest::saveScreenshot(german, "known-devices-remove-hint-german"));
        // "Trennen" (Alt+T), as the hint says: then Remove is on and the hint goes; the
        // status dock (the right dock's upper part) no longer names the demo device.
        kovqttest::keys(window, {"alt+t"});
        disconnected = out.waitForLine("[gui] remove hint after disconnecting");
        current = out.waitForLine("[gui] current device after disconnecting");
        const auto [width, height] = kovqttest::windowSize(window);
        const QRect status(width * 65 / 100, 30, width * 35 / 100, height * 40 / 100);
        if (!german.isNull())
            statusChanged = !kovqttest::pictureAfterChange(window, german.copy(status), status,
                                                           10000)
                                 .isNull();
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "known-devices-remove-hint-disconnected"));
        // The host speaks German now: "Fenster" (Alt+F).
        kovqttest::hideStatusDock(window, "alt+f");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(ready.find("connected: true"), std::string::npos) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(hint.find("The demo device runs inside this program."), std::string::npos)
        << out.text << err;
    EXPECT_NE(disconnected.find("disconnecting: []"), std::string::npos) << out.text << err;
    EXPECT_NE(current.find("disconnecting: false"), std::string::npos) << out.text << err;
    EXPECT_TRUE(statusChanged) << "the status dock still names the demo device";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// What the scripts below read of the device manager: the current device's serial, the
/// search's progress (-1 before its dialog) and its message.
const std::string cSearchFunctions = R"KSL(
string connectedSerial() {
    Model current("currentProgUnit");
    if (!current.isModel()) return "";
    if (!current.isModel("sDeviceID")) return "";
    return current.sDeviceID;
}
int searchProgress() {
    Model search("EDMgr.Ctrl.Search");
    if (!search.isModel()) return -1;
    return search.iProgress;
}
string searchMessage() {
    Model search("EDMgr.Ctrl.Search");
    if (!search.isModel()) return "";
    return search.sMessage;
}
)KSL";

/// The device manager's models as they change, until the Devices menu's "Search on start"
/// changes; the message view's lines also go to the file log (after cSearchFunctions).
const char* const cDevicesMenuScript = R"KSL(
bool searchOnStart() { Model ctrl("EDMgr.Ctrl"); bool v = ctrl.boShowSearchDialogOnStart; return v; }
Model fileLog("lcFileJournal");
fileLog.setFilename = "@LOG@";
fileLog.enable = true;
bool start = searchOnStart();
string serial = "-";
int progress = -2;
string message = "";
print("[gui] started");
int waited = 0;
while (searchOnStart() == start && waited < 6000) {
    pause(50);
    waited = waited + 1;
    if (connectedSerial() != serial) { serial = connectedSerial(); print("[gui] current device: [", serial, "]"); }
    if (searchProgress() != progress) { progress = searchProgress(); print("[gui] search progress: ", progress); }
    if (searchMessage() != message) { message = searchMessage(); print("[gui] search message: ", message); }
}
print("[gui] search on start: ", searchOnStart());
pause(1000);
exit(0, "[gui] end");
)KSL";

/// Types text with xdotool into the window that has the focus.
void typeText(const std::string& text) {
    (void)kovqttest::hostShell("xdotool type --delay 50 '" + text + "'");
}

/// Devices > Connect manually: its form (the connect dialog opens beside it); empty when it
/// does not come.
std::string openManualForm(const std::string& window) {
    return kovqttest::openFromMenu(window, "d", "c",
                                   kovqttest::titled("^Connect a device manually$"));
}

/// Fills the manual connection's form (the address as it stands, port) and presses its
/// "Connect" (Alt+C).
void connectManually(const std::string& form, const std::string& port) {
    // Keys reach the fields once the form has painted them.
    (void)kovqttest::stillPicture(form);
    kovqttest::keys(form, {"Tab", "ctrl+a"});
    typeText(port);
    kovqttest::keys(form, {"alt+c"});
}

TEST_F(cGuiDialogsXvfb, DevicesMenuConnectsManuallySearchesIdentifiesAndReportsFailures) {
    kovqttest::cDemoDevice device(
        {"--net-type", "vorta5p", "--mac", "02:4B:7E:F0:00:01", "--firmware", "4.10"});
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    const std::string port = portOf(device.address);
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    std::string script = cSearchFunctions + cDevicesMenuScript;
    script.replace(script.find("@LOG@"), 5, dir.path("journal.log"));
    kovtest::writeFile(dir.path("gui.ksl"), script);
    // Both parts of the network scan reach the device; no programming port is set.
    FILE* const host = kovqttest::startQtHost(
        dir, program, dir.path("gui.ksl"), 300, "--debug-terminal",
        "KOV_UDPB_DESTINATION=" + device.discovery + " KOV_UDPB_PORTS=9000=0,9001=0");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool started = out.waitFor("[gui] started");
    std::string window, badForm, badError, goodForm, manual, search, searched,
        identified, portError, failedConnect, disconnectDialog, toggled;
    std::pair<int, int> searchSize;
    bool searchClosed = false;
    bool disconnectClosed = false;
    if (started)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty() && kovqttest::noHostPopup()) {
        // Devices > Connect manually: a port where no device listens fails.
        badForm = openManualForm(window);
    }
    if (!badForm.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(badForm), "manual-form"));
        connectManually(badForm, "1");
        badError = kovqttest::findWindowMatching("^Problem", 30);
    }
    if (!badError.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(badError),
                                              "manual-unreachable"));
        closeErrorDialogs();
        goodForm = openManualForm(window);
    }
    if (!goodForm.empty()) {
        connectManually(goodForm, port);
        manual = out.waitForLine("[gui] current device: [N1]");
    }
    if (!manual.empty())
        search = kovqttest::openFromMenu(window, "d", "s", cSearchDevices);
    if (!search.empty()) {
        searchSize = kovqttest::windowSize(search);
        searched = out.waitForLine("[gui] search progress: 100");
    }
    if (!searched.empty()) {
        const QImage listed = kovqttest::stillPicture(search);
        EXPECT_TRUE(kovqttest::saveScreenshot(listed, "search-listed"));
        // The device's row (the first network device): a click gives the tree the focus,
        // typing the name's start selects it; Identify (Alt+I).
        kovqttest::clickAt(search, 60, 48);
        typeText("Lab");
        // Identify is enabled once the row is selected: the picture shows both.
        (void)kovqttest::pictureAfterChange(search, listed, QRect());
        kovqttest::keys(search, {"alt+i"});
        identified = out.waitForLine("[gui] search message: Identify Lab (Vorta5-P):");
    }
    if (!identified.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(search), "search-identified"));
        // Connect (Alt+C) without a programming port: a dialog and the message view say so.
        kovqttest::keys(search, {"alt+c"});
        portError = kovqttest::findWindowMatching("^Problem", 30);
        failedConnect = out.waitForLine("[gui] search message: Connect Lab (Vorta5-P) failed");
    }
    if (!portError.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(portError),
                                              "search-connect-without-port"));
        closeErrorDialogs();
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "search-connect-without-port-log"));
        // Escape closes the search dialog and the disconnect dialog.
        kovqttest::keys(search, {"Escape"});
        searchClosed = kovqttest::windowGone(search, std::chrono::seconds(20));
        disconnectDialog = kovqttest::openFromMenu(window, "d", "d", cDisconnectDevice);
    }
    if (!disconnectDialog.empty()) {
        kovqttest::keys(disconnectDialog, {"Escape"});
        disconnectClosed = kovqttest::windowGone(disconnectDialog, std::chrono::seconds(20));
        // Devices > Search on st_art.
        kovqttest::keys(window, {"alt+d"});
        (void)kovqttest::hostShell("xdotool key --clearmodifiers a");
        toggled = out.waitForLine("[gui] search on start");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    const std::string journal = kovtest::readFile(dir.path("journal.log"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(badForm.empty()) << out.text << err;
    ASSERT_FALSE(badError.empty()) << out.text << err;
    ASSERT_FALSE(manual.empty()) << out.text << err;
    ASSERT_FALSE(search.empty()) << out.text << err;
    EXPECT_GE(searchSize.first, 500);
    EXPECT_GE(searchSize.second, 270);
    ASSERT_FALSE(identified.empty()) << out.text << err;
    EXPECT_NE(identified.find(": The network device answers."), std::string::npos) << identified;
    ASSERT_FALSE(portError.empty()) << out.text << err;
    EXPECT_NE(failedConnect.find("No programming port is set"), std::string::npos)
        << failedConnect;
    EXPECT_TRUE(searchClosed);
    ASSERT_FALSE(disconnectDialog.empty()) << out.text << err;
    EXPECT_TRUE(disconnectClosed);
    EXPECT_NE(toggled.find("search on start: true"), std::string::npos) << out.text;
    // The message view's lines: each outcome the user started.
    for (const char* line :
         {"DemoConnect.ksl failed: No demo device listens at 127.0.0.1:1.",
          "DemoConnect.ksl: Demo device connected.",
          "NetV5PUnknownFw4Identify.ksl: The network device answers.",
          "NetV5PUnknownFw4Connect.ksl failed: No programming port is set for network devices."})
        EXPECT_NE(journal.find(line), std::string::npos) << line << "\n" << journal;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// After cSearchFunctions: reports each start and end of a search, the search dialog's message
/// and the current device; ends five seconds after the device "N2" (which the test connects
/// last) is current.
const char* const cSearchOnStartScript = R"KSL(
print("[gui] started");
string serial = "-";
int progress = -2;
string message = "";
int quiet = -1;
int waited = 0;
while (quiet != 0 && waited < 6000) {
    pause(50);
    waited = waited + 1;
    if (quiet > 0) quiet = quiet - 1;
    if (searchProgress() != progress) {
        progress = searchProgress();
        if (progress == 101) print("[gui] search running");
        if (progress == 100) print("[gui] search ended");
    }
    if (searchMessage() != message) { message = searchMessage(); print("[gui] search message: ", message); }
    if (connectedSerial() != serial) {
        serial = connectedSerial();
        print("[gui] current device: [", serial, "]");
        if (serial == "N2" && quiet < 0) quiet = 100;
    }
}
print("[gui] quiet");
pause(2000);
exit(0, "[gui] end");
)KSL";

TEST_F(cGuiDialogsXvfb, SearchOnStartOpensTheSearchOnceAndNotAfterConnects) {
    // The network search and the demo connect script ask the first device process's
    // discovery port only.
    auto first = std::make_unique<kovqttest::cDemoDevice>();
    ASSERT_FALSE(first->address.empty()) << "the demo device process did not start";
    const std::string port = portOf(first->address);
    const std::string bcpPort = portOf(first->discovery);
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    kovtest::writeFile(dir.path("gui.ksl"), cSearchFunctions + cSearchOnStartScript);
    // Search on start on, and the no-devices form not switched off (as the settings start).
    std::string config = kovtest::readFile(bin + "/gui/app.xml");
    const std::string hide = "<HideNoEDsDialog Type=\"Bool\">true</HideNoEDsDialog>";
    ASSERT_NE(config.find(hide), std::string::npos);
    config.replace(config.find(hide), hide.size(),
                   "<HideNoEDsDialog Type=\"Bool\">false</HideNoEDsDialog>"
                   "<ShowSearchDialogOnStart Type=\"Bool\">true</ShowSearchDialogOnStart>");
    kovtest::writeFile(dir.path("app.xml"), config);
    FILE* const host =
        kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, "--debug-terminal",
                               first->hostEnvironment(), dir.path("app.xml"));
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool started = out.waitFor("[gui] started");
    std::string window, search, searched, connected, firstForm, firstManual, secondForm, manual,
        quiet;
    bool searchClosed = false;
    std::set<std::string> noDevicesForms, searchesAtEnd;
    if (started)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty())
        search = kovqttest::newWindow({}, cSearchDevices, 60);
    if (!search.empty())
        searched = out.waitForLine("[gui] search ended");
    if (!searched.empty()) {
        // No modal no-devices form over the search: its "Search" would open the search again.
        noDevicesForms = kovqttest::visibleWindows(cNoDevices);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(search), "search-on-start"));
        // The demo plug-in's row: a click on the first row gives the tree the focus, typing
        // the name's start selects it; then "Connect", the second of the four buttons.
        kovqttest::clickAt(search, 60, 25);
        (void)kovqttest::hostShell("xdotool type --delay 50 Demo");
        (void)kovqttest::stillPicture(search);
        const auto [width, height] = kovqttest::windowSize(search);
        kovqttest::clickAt(search, width * 3 / 8, height - 18);
        connected = out.waitForLine("[gui] search message: Connect Demo programmer device:");
    }
    if (!connected.empty()) {
        kovqttest::keys(search, {"Escape"});
        searchClosed = kovqttest::windowGone(search, std::chrono::seconds(20));
        firstForm = openManualForm(window);
    }
    if (!firstForm.empty()) {
        connectManually(firstForm, port);
        firstManual = out.waitForLine("[gui] current device: [N1]");
    }
    if (!firstManual.empty()) {
        // Another device process, started now in place of the first, connected the same way.
        first.reset();
        first = std::make_unique<kovqttest::cDemoDevice>(
            std::vector<std::string>{"--port", port, "--bcp-port", bcpPort, "--serial", "N2"});
        EXPECT_FALSE(first->address.empty()) << "the second demo device did not start";
        secondForm = openManualForm(window);
    }
    if (!secondForm.empty()) {
        connectManually(secondForm, port);
        manual = out.waitForLine("[gui] current device: [N2]");
    }
    if (!manual.empty()) {
        quiet = out.waitForLine("[gui] quiet");
        searchesAtEnd = kovqttest::visibleWindows(cSearchDevices);
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(search.empty()) << out.text << err;
    ASSERT_FALSE(searched.empty()) << out.text << err;
    EXPECT_TRUE(noDevicesForms.empty());
    ASSERT_FALSE(connected.empty()) << out.text << err;
    EXPECT_TRUE(searchClosed);
    ASSERT_FALSE(firstManual.empty()) << out.text << err;
    ASSERT_FALSE(manual.empty()) << out.text << err;
    ASSERT_FALSE(quiet.empty()) << out.text << err;
    EXPECT_TRUE(searchesAtEnd.empty()) << out.text;
    // One search: the one at start.
    const std::size_t firstRun = out.text.find("[gui] search running");
    ASSERT_NE(firstRun, std::string::npos);
    EXPECT_EQ(out.text.find("[gui] search running", firstRun + 1), std::string::npos) << out.text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// Whether the picture of the search dialog has ink between 16 % and 50 % of its height (its
/// tree's rows below the header) and 60 % and 80 % of its width: only a note as long as the
/// one of a network search that found nothing reaches there (the rows' names end left of it).
bool treeHasLongRow(const QImage& dialog) {
    for (int y = dialog.height() * 16 / 100; y < dialog.height() / 2; ++y)
        for (int x = dialog.width() * 6 / 10; x < dialog.width() * 8 / 10; ++x)
            if (kovqttest::isInk(dialog, x, y))
                return true;
    return false;
}

TEST_F(cGuiDialogsXvfb, ASearchThatFindsNoNetworkDeviceSaysWhereItAsked) {
    // Every datagram of the search goes to a port on loopback that never answers.
    const kovtest::cUdpPeer silent;
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    std::string script = cSearchFunctions + cDevicesMenuScript;
    script.replace(script.find("@LOG@"), 5, dir.path("journal.log"));
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(
        dir, program, dir.path("gui.ksl"), 300, "--debug-terminal",
        "KOV_UDPB_DESTINATION=" + silent.address() + " KOV_UDPB_PORTS=9000=0,9001=0");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, search, searched, toggled;
    bool noted = false;
    if (out.waitFor("[gui] started"))
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty() && kovqttest::noHostPopup())
        search = kovqttest::openFromMenu(window, "d", "s", cSearchDevices);
    if (!search.empty())
        searched = out.waitForLine("[gui] search progress: 100");
    if (!searched.empty()) {
        const QImage shown = kovqttest::stillPicture(search);
        noted = treeHasLongRow(shown);
        EXPECT_TRUE(kovqttest::saveScreenshot(shown, "search-no-network-device"));
        kovqttest::keys(search, {"Escape"});
        (void)kovqttest::windowGone(search, std::chrono::seconds(20));
        // Devices > Search on st_art ends the script.
        kovqttest::keys(window, {"alt+d"});
        (void)kovqttest::hostShell("xdotool key --clearmodifiers a");
        toggled = out.waitForLine("[gui] search on start");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(search.empty()) << out.text << err;
    ASSERT_FALSE(searched.empty()) << out.text << err;
    EXPECT_TRUE(noted) << "no note under the network devices";
    ASSERT_FALSE(toggled.empty()) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
