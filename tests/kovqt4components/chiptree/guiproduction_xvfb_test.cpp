// The Qt host on its GUI configuration on a real X server runs remote control: the examples
// of the help page, sent with socat as the page shows them, open the demo chip's document and
// program the in-process demo device; a port that is taken does not stop the start and is
// reported in the message view. Devices › Gang setup… sets up a gang of two devices; a member
// killed during Program fails it naming the member and why, with the red lamp lit.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/helpexamples.h"
#include "../../support/remotescriptstop.h"
#include "../../support/reservedport.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <chrono>
#include <map>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

/// The shipped GUI configuration with the remote-control server on address.
std::string configOn(const std::string& bin, const kovtest::cTempDir& dir,
                     const std::string& address) {
    std::string config = kovtest::readFile(bin + "/gui/app.xml");
    const std::string shipped = "<Address Type=\"AsciiString\">127.0.0.1:1233</Address>";
    const std::size_t at = config.find(shipped);
    if (at == std::string::npos)
        return {};
    config.replace(at, shipped.size(), "<Address Type=\"AsciiString\">" + address + "</Address>");
    kovtest::writeFile(dir.path("app.xml"), config);
    return dir.path("app.xml");
}

/// The host's error output once a line of it matches pattern (bounded wait); empty when none
/// comes.
std::string errorOutputMatching(const kovtest::cTempDir& dir, const std::string& pattern) {
    std::string text;
    const std::regex wanted(pattern);
    return kovqttest::pollUntil(std::chrono::seconds(120),
                                [&] {
                                    text = kovtest::readFile(dir.path("stderr.txt"));
                                    return std::regex_search(text, wanted);
                                })
               ? text
               : std::string();
}

/// Ends the host with Ctrl+Q in its main window, answering its questions: the first-quit
/// question about the settings with Return, a question about unsaved changes with Discard.
void quit(FILE* host, const std::string& window) {
    if (!window.empty()) {
        kovqttest::keys(window, {"ctrl+q"});
        for (int asked = 0; asked < 2; ++asked) {
            std::string question;
            bool settings = false;
            // Until a question comes or the main window goes.
            (void)kovqttest::pollUntil(std::chrono::seconds(30), [&] {
                const std::map<std::string, std::string> titles = kovqttest::windowTitles();
                for (const auto& [id, title] : titles)
                    if (title == "Save settings" || title == "Unsaved changes") {
                        question = id;
                        settings = title == "Save settings";
                        return true;
                    }
                return titles.count(window) == 0;
            });
            if (question.empty())
                break;
            kovqttest::keys(question, {settings ? "Return" : "alt+d"});
            EXPECT_TRUE(kovqttest::windowGone(question, std::chrono::seconds(30)));
        }
    }
    (void)::pclose(host);
}

using cGuiRemoteXvfb = kq4apptest::cAppTest;

TEST_F(cGuiRemoteXvfb, TheHelpsExamplesRunThroughSocatAgainstTheGui) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    // Port 0: the system chooses a free port, which the host names on its debug output.
    const std::string config = configOn(bin, dir, "127.0.0.1:0");
    ASSERT_FALSE(config.empty()) << "the GUI configuration does not load remote control";
    FILE* const host = kovqttest::startQtHost(dir, program, {}, 300, "--debug-terminal", {}, config);
    ASSERT_NE(host, nullptr);
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 60);
    const std::string err = errorOutputMatching(dir, "Remote control listens on 127\\.0\\.0\\.1:[0-9]+");
    std::smatch found;
    const std::regex listening("Remote control listens on 127\\.0\\.0\\.1:([0-9]+)");
    const std::string port = std::regex_search(err, found, listening) ? found[1].str() : "";
    std::string hi, action;
    if (!port.empty()) {
        const std::vector<std::string> examples =
            kovtest::helpExamples(kovtest::readFile(bin + "/help/remotecontrol.html"));
        ASSERT_EQ(examples.size(), 3u);
        // The shell session as written, on the test's port.
        std::string shell = examples[0];
        const std::size_t prompt = shell.find("$ ");
        const std::size_t end = shell.find('\n', prompt);
        ASSERT_NE(prompt, std::string::npos) << shell;
        std::string command = shell.substr(prompt + 2, end - prompt - 2);
        const std::size_t at = command.find("127.0.0.1:1233");
        ASSERT_NE(at, std::string::npos) << command;
        command.replace(at, 14, "127.0.0.1:" + port);
        hi = kovtest::runProgram(command).output;
        std::string reply = shell.substr(end + 1);
        if (reply.empty() || reply.back() != '\n')
            reply += '\n';
        EXPECT_EQ(hi, reply) << command;
        // The two scripts, the image in the test's folder, sent as one script ending with NUL.
        std::string script = examples[1] + "\n" + examples[2] + "\n";
        const std::string image = "/home/me/image.hex";
        ASSERT_NE(script.find(image), std::string::npos);
        script.replace(script.find(image), image.size(), dir.path("image.hex"));
        kovtest::writeFile(dir.path("image.hex"), ":0400000001020304F2\n:00000001FF\n");
        kovtest::writeFile(dir.path("example.ksl"), script + std::string(1, '\0'));
        action = kovtest::runProgram("socat -t 240 - TCP:127.0.0.1:" + port + " < '" +
                                     dir.path("example.ksl") + "'")
                     .output;
        EXPECT_TRUE(std::regex_search(action, std::regex("^#10 opened document.*\n#10 done .*\n#00\n$")))
            << action << kovtest::readFile(dir.path("stderr.txt"));
        // Once the splash screen has gone.
        if (kovqttest::noHostPopup()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "remote-example-programmed"));
        }
    }
    quit(host, window);
    ASSERT_FALSE(window.empty()) << kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(port.empty()) << kovtest::readFile(dir.path("stderr.txt"));
}

// A remote script whose client has gone is stopped: the GUI's CPU time stops growing after
// socat ends and after a client is killed, and the message view says so.
TEST_F(cGuiRemoteXvfb, ARemoteScriptWhoseClientIsGoneIsStopped) {
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    const std::string config = configOn(bin, dir, "127.0.0.1:0");
    ASSERT_FALSE(config.empty()) << "the GUI configuration does not load remote control";
    FILE* const host = kovqttest::startQtHost(dir, program, {}, 300, "--debug-terminal", {}, config);
    ASSERT_NE(host, nullptr);
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 60);
    const std::string err = errorOutputMatching(dir, "Remote control listens on 127\\.0\\.0\\.1:[0-9]+");
    std::smatch found;
    const std::regex listening("Remote control listens on 127\\.0\\.0\\.1:([0-9]+)");
    const std::string port = std::regex_search(err, found, listening) ? found[1].str() : "";
    const pid_t pid = kovtest::processWith("/kovqthost", config);
    if (!port.empty() && pid > 0 && !window.empty()) {
        kovtest::expectGoneClientsStopTheirScripts(pid, port, [&] {
            const std::string text = kovtest::readFile(dir.path("stderr.txt"));
            const std::regex line("Remote script from 127\\.0\\.0\\.1:[0-9]+ stopped: its "
                                  "client closed the connection\\.");
            return static_cast<int>(std::distance(
                std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()));
        });
        if (kovqttest::noHostPopup()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "remote-client-gone"));
        }
    }
    quit(host, window);
    ASSERT_FALSE(window.empty()) << kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(port.empty()) << kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_GT(pid, 0);
}

TEST_F(cGuiRemoteXvfb, ATakenPortIsReportedInTheMessageViewAndTheHostStarts) {
    // The test's own server holds the port.
    kovtest::cReservedPort holder;
    ASSERT_TRUE(holder.listen());
    const std::string address = holder.text();
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    const std::string config = configOn(bin, dir, address);
    ASSERT_FALSE(config.empty()) << "the GUI configuration does not load remote control";
    FILE* const host = kovqttest::startQtHost(dir, program, {}, 300, "--debug-terminal", {}, config);
    ASSERT_NE(host, nullptr);
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 60);
    const std::string err = errorOutputMatching(dir, "Remote control does not run");
    if (!window.empty() && kovqttest::noHostPopup()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "remote-port-taken"));
    }
    quit(host, window);
    EXPECT_FALSE(window.empty()) << kovtest::readFile(dir.path("stderr.txt"));
    EXPECT_NE(err.find("Remote control does not run: Network operation \"bind\" on " + address),
              std::string::npos)
        << kovtest::readFile(dir.path("stderr.txt"));
}

/// The gang test's host script: the demo device process is connected; once the test has set up
/// the gang, which becomes the current device, the demo chip's document is opened, an image
/// loaded and programmed. Then a large image is programmed, during which the test kills the
/// demo device process.
const std::string cGangScript = std::string(kovqttest::cConnectDemoScript) + R"KSL(
print("[gui] connected");
waited = 0;
while (serial == "N1" && waited < 4800) {
    pause(50);
    waited = waited + 1;
    Model current("currentProgUnit");
    if (current.isModel()) serial = current.sDeviceID;
}
print("[gui] current device: ", serial);
)KSL" + kovqttest::cOpenChipDocumentScript +
                                R"KSL(
if (!isOpen(key)) fail("the document " + key + " did not open");
loadFile("DocMgr." + key + ".Buffer.Flash", "@IMAGE@");
Model j("DocMgr." + key + ".Job");
j.sState = "";
j.sAction = "program";
string s = "";
waited = 0;
while (s != "done" && s != "failed" && waited < 2400) { pause(50); waited = waited + 1; s = j.sState; }
bool passed = j.bPassed;
print("[gui] program ended: ", s, " passed ", passed);
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
// The next image is loaded first: the document has taken it before the next action. The test
// ends the member "Lab" and hides the status dock; the gang's next program fails.
loadFile("DocMgr." + key + ".Buffer.Flash", "@BIG@");
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
j.sState = "";
j.sAction = "program";
waited = 0;
s = j.sState;
while (s != "running" && s != "done" && s != "failed" && waited < 2400) {
    pause(10);
    waited = waited + 1;
    s = j.sState;
}
waited = 0;
while (s != "done" && s != "failed" && waited < 2400) { pause(50); waited = waited + 1; s = j.sState; }
bool failed = j.bFailed;
string said = j.sMessage;
string device = j.sDevice;
Model status("DocMgrUI");
string last = status.sLastAction;
print("[gui] large program ended: ", s, " failed ", failed, ": ", said, " | ", device, " | ",
      last);
// The test shows the status dock again once it has its picture.
waited = 0;
while (!dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

TEST_F(cGuiRemoteXvfb, TheDevicesMenuSetsUpAGangOfTwoDevicesThatProgramsBoth) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    kovtest::writeFile(dir.path("in.hex"), ":0400000001020304F2\n:00000001FF\n");
    // The image of the program after the member went.
    std::string big(16u << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 13 + (i >> 16));
    kovtest::writeFile(dir.path("big.bin"), big);
    std::string script = cGangScript;
    script.replace(script.find("@ADDRESS@"), 9, device.address);
    script.replace(script.find("@CHIP@"), 6,
                   bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    script.replace(script.find("@IMAGE@"), 7, dir.path("in.hex"));
    script.replace(script.find("@BIG@"), 5, dir.path("big.bin"));
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300,
                                              "--debug-terminal", device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, gang, current, programmed, lost;
    if (out.waitFor("[gui] connected"))
        window = kovqttest::findWindowMatching("^Quillon$", 60);
    // Devices › Gang setup…: Alt+D, G.
    if (!window.empty() && kovqttest::noHostPopup())
        gang = kovqttest::openFromMenu(window, "d", "g", kovqttest::titled("^Gang setup$"));
    if (!gang.empty()) {
        const QImage shown = kovqttest::stillPicture(gang);
        EXPECT_TRUE(kovqttest::saveScreenshot(shown, "gang-setup"));
        // Each of the two listed devices: a click on its row, then Add (Alt+A); the member list
        // shows it before the next.
        QImage before = shown;
        for (const int row : {25, 41}) {
            kovqttest::clickAt(gang, 60, row);
            before = kovqttest::stillPicture(gang);
            kovqttest::keys(gang, {"alt+a"});
            before = kovqttest::pictureAfterChange(gang, before, QRect());
        }
        EXPECT_TRUE(kovqttest::saveScreenshot(before, "gang-setup-two-members"));
        // Create (Alt+T): the gang becomes the current device.
        kovqttest::keys(gang, {"alt+t"});
        EXPECT_TRUE(kovqttest::windowGone(gang, std::chrono::seconds(30)));
        current = out.waitForLine("[gui] current device");
        programmed = out.waitForLine("[gui] program ended");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "gang-programmed"));
        // The member "Lab" goes before the gang's next program.
        device.stop();
        kovqttest::hideStatusDock(window);
        lost = out.waitForLine("[gui] large program ended");
    }
    if (!lost.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "gang-member-lost"));
    }
    if (!window.empty())
        kovqttest::hideStatusDock(window); // shows it again: the host ends
    (void)out.waitFor("the application quit");
    (void)::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(gang.empty()) << "Devices › Gang setup… opened no dialog\n" << out.text;
    EXPECT_EQ(current.find("N1"), std::string::npos) << out.text;
    EXPECT_NE(programmed.find("done passed true"), std::string::npos) << out.text;
    // The failure names the member and why; the red lamp is lit, the gang is still the
    // document's device, and the status dock names the failed Program.
    EXPECT_EQ(lost.rfind("[gui] large program ended: failed failed true: ", 0), 0u) << lost;
    // Why: it was lost, or (when the host had not seen the loss yet) its connection.
    EXPECT_TRUE(
        lost.find("Gang member Lab (Demo): Connection to demo device at " + device.address +
                  " is lost!") != std::string::npos ||
        lost.find("Gang member Lab (Demo) was lost!") != std::string::npos)
        << lost;
    EXPECT_EQ(lost.find(" was lost: Gang member"), std::string::npos) << lost;
    EXPECT_NE(lost.find(" | Device: Gang"), std::string::npos) << lost;
    EXPECT_NE(lost.find(" | Program: failed\n"), std::string::npos) << lost;
    // Both members ran the action.
    for (const char* member : {"StartingAction for index 0", "StartingAction for index 1"})
        EXPECT_NE(err.find(member), std::string::npos) << member;
}

} // namespace
