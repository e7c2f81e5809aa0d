// The Qt host on its GUI configuration on a real X server, with a demo device process on
// loopback, the job done by keyboard alone: F6 gives the chip tree the focus, the arrows and
// Return open the demo chip's document, Alt+P, Alt+V and Alt+R run its actions,
// Tab reaches its hex views, Shift+F10 opens a view's menu at its cursor, Ctrl+O loads a
// buffer and Ctrl+S saves it through the file dialogs, which start in the folder last used.
// On the way the document refuses what it cannot do: an empty Flash, a text file named
// ".hex" (the image stays, an error dialog and the message view tell why), data beyond the
// chip, and an action after the device process has gone (the document and its buffers stay).
// A script in the host reports each action and load; srec_cmp compares the saved files.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"

#include <QImage>
#include <QRect>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

const std::string cKeyboardScript = std::string(kovqttest::cConnectDemoScript) + R"KSL(
print("[gui] ready");
string key = "document0";
bool isOpen() {
    Model m("DocMgr." + key + ".Job");
    if (!m.isModel()) return false;
    return m.isModel("iChipSize");
}
waited = 0;
while (!isOpen() && waited < 2400) { pause(50); waited = waited + 1; }
if (!isOpen()) fail("the document did not open");
print("[gui] document0 open");
string flash = "DocMgr." + key + ".Buffer.Flash";
string readBack = "DocMgr." + key + ".Buffer.ReadBack";
Model j("DocMgr." + key + ".Job");
// Follows the next action the keyboard starts: "Job.sState" is cleared before the line that
// lets the test press the next key, and the action ends with "done" or "failed".
void follow(string name) {
    int steps = 0;
    string s = j.sState;
    while (s != "done" && s != "failed" && steps < 12000) {
        pause(10);
        steps = steps + 1;
        s = j.sState;
    }
    bool passed = j.bPassed;
    bool failed = j.bFailed;
    string message = j.sMessage;
    int bytes = mappedBytes(flash);
    j.sState = "";
    print("[gui] ", name, " ended: ", s, " passed ", passed, " failed ", failed, "; Flash ",
          bytes, " bytes, sum ", hex(byteSum(flash), 8), ": ", message);
}
j.sState = "";
follow("empty program");
waited = 0;
while (mappedBytes(flash) == 0 && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] loaded ", mappedBytes(flash), " bytes");
follow("program");
follow("verify");
follow("read");
int chipSize = j.iChipSize;
// Waits until the data beyond the chip come (beyond true) or go.
void waitBeyond(bool beyond) {
    waited = 0;
    int outside = firstMappedAddress(flash, chipSize);
    while ((outside >= 0) != beyond && waited < 2400) {
        pause(50);
        waited = waited + 1;
        outside = firstMappedAddress(flash, chipSize);
    }
}
waitBeyond(true);
print("[gui] far loaded");
follow("far program");
waitBeyond(false);
print("[gui] image again");
follow("lost verify");
// The device line says the loss by the time the action's failure shows.
string deviceLine = j.sDevice;
print("[gui] still open: ", isOpen(), "; Flash ", mappedBytes(flash), " bytes; ReadBack ",
      mappedBytes(readBack), " bytes; ", deviceLine);
// The test hides the status dock once it has its last picture.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

/// Runs a shell command line; its exit code and output.
kovtest::cProgramRun run(const std::string& commandLine) {
    return kovtest::runProgram(commandLine + " 2>&1");
}

/// Keys to whatever has the keyboard (a popup menu grabs it).
void press(const std::string& key) {
    (void)kovqttest::hostShell("xdotool key --clearmodifiers " + key);
}

/// The file dialog's name field has the focus when it opens: its text is replaced by name
/// and Return takes it. The dialog fills the field once it has listed its folder, which can
/// come after the name on a busy machine: while the dialog stays, the name is typed again
/// (three times at most).
void enterName(const std::string& dialog, const std::string& name) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        kovqttest::keys(dialog, {"ctrl+a"});
        (void)kovqttest::hostShell("xdotool type --delay 20 '" + name + "'; xdotool key Return");
        if (kovqttest::windowGone(dialog, std::chrono::seconds(20)))
            return;
    }
}

/// The chip tree's part of the main window: the left dock below the menu bar.
const QRect cTreeArea(0, 40, 230, 360);

/// Presses key in window once the chip tree has painted, and waits (bounded) until the tree
/// shows what the key did: its focus, its row moved, a group opened. Only a key that may find
/// nothing to do (Home on the first row) waits briefly.
void treeKey(const std::string& window, const std::string& key, int ms = 30000) {
    const QImage before = kovqttest::stillPicture(window, 30000, cTreeArea);
    kovqttest::keys(window, {key});
    (void)kovqttest::pictureAfterChange(window, before, cTreeArea, ms);
}

/// Runs shortcut in window and waits for the window titled title (a pattern) that it opens;
/// empty when none comes.
std::string dialogFrom(const std::string& window, const std::string& shortcut,
                       const std::string& title) {
    return kovqttest::windowOpenedBy(kovqttest::titled(title),
                                     [&] { kovqttest::keys(window, {shortcut}); });
}

/// Waits (bounded) until path exists.
bool fileAppears(const std::string& path) {
    struct stat info {};
    return kovqttest::pollUntil(std::chrono::seconds(30),
                                [&] { return ::stat(path.c_str(), &info) == 0; });
}

using cDocKeyboardGuiXvfb = kq4apptest::cAppTest;

TEST_F(cDocKeyboardGuiXvfb, TheJobByKeyboardWithTheDocumentsRefusals) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    const std::string deviceAddress = device.address;
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    // The image; a text file named ".hex"; an image beyond the 64 MiB chip.
    const kovtest::cProgramRun made =
        run("srec_cat -generate 0 0x100 -repeat-string 'Kov keyboard job. ' -generate 0x1000 "
            "0x1040 -constant 0x5A -o '" + dir.path("in.hex") + "' -intel && srec_cat "
            "-generate 0x08000100 0x08000200 -constant 0x11 -o '" + dir.path("far.hex") +
            "' -intel");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    kovtest::writeFile(dir.path("text.hex"), "These are notes,\nnot an image.\n");
    std::string script = cKeyboardScript;
    script.replace(script.find("@ADDRESS@"), 9, device.address);
    kovtest::writeFile(dir.path("gui.ksl"), script);
    // On two cores shared with busy loops the whole job takes minutes: the host's bound is
    // well above that.
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 900, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window;
    if (out.waitFor("[gui] ready"))
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::string opened, empty, popup, loaded, errorBox, programmed, verified, read, farLoaded,
        farProgram, lost, stillOpen;
    bool readSaved = false;
    bool flashSaved = false;
    if (!window.empty() && kovqttest::noHostPopup()) {
        // F6 moves the focus past the empty document area to the first dock, the chip tree;
        // the arrows open the groups down to the demo chip in DIP8 and Return opens its
        // document. Each key waits for what the one before did.
        treeKey(window, "F6");
        treeKey(window, "Home", 2000);
        for (const char* key : {"Down", "Right", "Down", "Down", "Right", "Down", "Right", "Down"})
            treeKey(window, key);
        const QImage tree = kovqttest::stillPicture(window, 30000, cTreeArea);
        EXPECT_TRUE(kovqttest::saveScreenshot(tree, "dockeys-tree"));
        const QImage before = kovqttest::stillPicture(window);
        kovqttest::keys(window, {"Return"});
        opened = out.waitForLine("[gui] document0 open");
        // The document's window shows (and takes the keys) once the main window has changed.
        if (!opened.empty() && kovqttest::pictureAfterChange(window, before, {}).isNull())
            opened.clear();
    }
    if (!opened.empty()) {
        // Alt+P programs, and the empty Flash is refused.
        kovqttest::keys(window, {"alt+p"});
        empty = out.waitForLine("[gui] empty program ended");
    }
    if (!empty.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "dockeys-empty"));
        // Alt+P left the focus on "Program": Verify, Read, then the Flash view. Shift+F10
        // opens its menu.
        kovqttest::keys(window, {"Tab", "Tab", "Tab"});
        popup = kovqttest::windowOpenedBy(kovqttest::hostMenu(),
                                          [&] { kovqttest::keys(window, {"shift+F10"}); });
    }
    if (!popup.empty()) {
        (void)kovqttest::stillPicture(popup);
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "dockeys-popup"));
        press("Escape");
        EXPECT_TRUE(kovqttest::windowGone(popup));
        // Ctrl+O on the Flash view: the image, by its full path.
        const std::string dialog = dialogFrom(window, "ctrl+o", kovqttest::cOpenFileTitle);
        if (!dialog.empty()) {
            enterName(dialog, dir.path("in.hex"));
            loaded = out.waitForLine("[gui] loaded");
        }
    }
    if (!loaded.empty()) {
        // The dialog starts in the folder of the image: the bare name of the text file will
        // do. Its load fails with an error dialog; the image stays.
        const std::string dialog = dialogFrom(window, "ctrl+o", kovqttest::cOpenFileTitle);
        if (!dialog.empty()) {
            EXPECT_TRUE(
                kovqttest::saveScreenshot(kovqttest::stillPicture(dialog), "dockeys-open-dialog"));
            errorBox = kovqttest::windowOpenedBy(kovqttest::titled("^Problem occurred!$"),
                                                 [&] { enterName(dialog, "text.hex"); });
        }
    }
    if (!errorBox.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(errorBox),
                                              "dockeys-load-error"));
        // A key sent while the box still takes the focus can go astray: Return again then.
        bool closed = false;
        for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
            kovqttest::keys(errorBox, {"Return"});
            closed = kovqttest::windowGone(errorBox, std::chrono::seconds(20));
        }
        EXPECT_TRUE(closed);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "dockeys-load-error-log"));
        kovqttest::keys(window, {"alt+p"});
        programmed = out.waitForLine("[gui] program ended");
    }
    if (!programmed.empty()) {
        kovqttest::keys(window, {"alt+v"});
        verified = out.waitForLine("[gui] verify ended");
    }
    if (!verified.empty()) {
        kovqttest::keys(window, {"alt+r"});
        read = out.waitForLine("[gui] read ended");
    }
    if (!read.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "dockeys-read"));
        // From "Read": the Flash view, then the ReadBack view; Ctrl+S asks for a name while
        // the buffer has no file, with a dialog that names the buffer.
        kovqttest::keys(window, {"Tab", "Tab"});
        const std::string dialog = dialogFrom(window, "ctrl+s", "^Save ReadBack as\\.\\.\\.$");
        if (!dialog.empty()) {
            enterName(dialog, "read.hex");
            readSaved = fileAppears(dir.path("read.hex"));
        }
        // Back to the Flash view, Ctrl+Shift+S: a name without an extension takes the format
        // selected, that of the file the buffer was loaded from.
        kovqttest::keys(window, {"shift+Tab"});
        const std::string flashDialog = dialogFrom(window, "ctrl+shift+s", "^Save Flash as\\.\\.\\.$");
        if (!flashDialog.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(flashDialog),
                                                  "dockeys-save-dialog"));
            enterName(flashDialog, "flash");
            flashSaved = fileAppears(dir.path("flash.hex"));
        }
        const std::string farDialog = dialogFrom(window, "ctrl+o", kovqttest::cOpenFileTitle);
        if (!farDialog.empty()) {
            enterName(farDialog, "far.hex");
            farLoaded = out.waitForLine("[gui] far loaded");
            // The buffer's line says at once that data lies outside the chip.
            if (!farLoaded.empty()) {
                EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                                      "dockeys-far-loaded"));
            }
        }
    }
    if (!farLoaded.empty()) {
        kovqttest::keys(window, {"alt+p"});
        farProgram = out.waitForLine("[gui] far program ended");
    }
    std::string imageAgain;
    if (!farProgram.empty()) {
        // From "Program" to the Flash view, which loads the image again.
        kovqttest::keys(window, {"Tab", "Tab", "Tab"});
        const std::string dialog = dialogFrom(window, "ctrl+o", kovqttest::cOpenFileTitle);
        if (!dialog.empty()) {
            enterName(dialog, "in.hex");
            imageAgain = out.waitForLine("[gui] image again");
        }
    }
    if (!imageAgain.empty()) {
        // The device process goes; Verify ends with its loss, the document stays.
        device.stop();
        kovqttest::keys(window, {"alt+v"});
        lost = out.waitForLine("[gui] lost verify ended");
        stillOpen = out.waitForLine("[gui] still open");
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "dockeys-lost"));
        kovqttest::hideStatusDock(window);
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(opened, "") << out.text << err;
    ASSERT_NE(empty, "") << out.text << err;
    EXPECT_NE(empty.find("ended: failed passed false failed true; Flash 0 bytes"),
              std::string::npos)
        << empty;
    EXPECT_NE(empty.find(": Flash holds no data."), std::string::npos) << empty;
    ASSERT_FALSE(popup.empty()) << out.text << err;
    ASSERT_NE(loaded, "") << out.text << err;
    EXPECT_NE(loaded.find("loaded 320 bytes"), std::string::npos) << loaded;
    ASSERT_FALSE(errorBox.empty()) << out.text << err;
    ASSERT_NE(programmed, "") << out.text << err;
    // The failed load left the image: 320 bytes with their sum.
    EXPECT_NE(programmed.find("ended: done passed true failed false; Flash 320 bytes"),
              std::string::npos)
        << programmed;
    ASSERT_NE(verified, "") << out.text << err;
    EXPECT_NE(verified.find("ended: done passed true"), std::string::npos) << verified;
    ASSERT_NE(read, "") << out.text << err;
    EXPECT_NE(read.find("ended: done passed true"), std::string::npos) << read;
    ASSERT_TRUE(readSaved) << out.text << err;
    const kovtest::cProgramRun readBack = run("srec_cmp '" + dir.path("in.hex") + "' -intel '" +
                                              dir.path("read.hex") + "' -intel");
    EXPECT_EQ(readBack.exitCode, 0) << readBack.output;
    ASSERT_TRUE(flashSaved) << out.text << err;
    const kovtest::cProgramRun flash = run("srec_cmp '" + dir.path("in.hex") + "' -intel '" +
                                           dir.path("flash.hex") + "' -intel");
    EXPECT_EQ(flash.exitCode, 0) << flash.output;
    ASSERT_NE(farProgram, "") << out.text << err;
    EXPECT_NE(farProgram.find("ended: failed passed false failed true"), std::string::npos)
        << farProgram;
    EXPECT_NE(farProgram.find(": Flash holds data at 0x08000100, outside the chip (0x00000000 "
                              ".. 0x03FFFFFF)."),
              std::string::npos)
        << farProgram;
    ASSERT_NE(imageAgain, "") << out.text << err;
    ASSERT_NE(lost, "") << out.text << err;
    EXPECT_NE(lost.find("ended: failed passed false failed true"), std::string::npos) << lost;
    // The connection's reason when the action found the connection lost; the device manager
    // may have let the device go before (it sees the connection close), then the host says
    // so in plain words. Never a model, node or object.
    EXPECT_TRUE(lost.find(": The device Lab was lost: Connection to demo device at " +
                          deviceAddress + " is lost!") != std::string::npos ||
                lost.find(": The device Lab was lost: The device is no longer connected.") !=
                    std::string::npos)
        << lost;
    ASSERT_NE(stillOpen, "") << out.text << err;
    EXPECT_NE(stillOpen.find("still open: true; Flash 320 bytes; ReadBack 320 bytes; Device: "
                             "none (Lab was lost)"),
              std::string::npos)
        << stillOpen;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// The German GUI: reports the demo chip's document once it is open and each message of the
/// device search, until the status dock is hidden.
const char* const cGermanScript = R"KSL(
Model language("language");
language.language = "gui/lang/de.lng";
bool isOpen() {
    Model m("DocMgr.document0.Job");
    if (!m.isModel()) return false;
    return m.isModel("iChipSize");
}
string searchMessage() {
    Model search("EDMgr.Ctrl.Search");
    if (!search.isModel()) return "";
    return search.sMessage;
}
int searchProgress() {
    Model search("EDMgr.Ctrl.Search");
    if (!search.isModel()) return -1;
    return search.iProgress;
}
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
print("[gui] ready");
bool open = false;
string message = "";
int progress = -2;
int waited = 0;
while (dockShown() && waited < 6000) {
    pause(50);
    waited = waited + 1;
    if (!open && isOpen()) { open = true; print("[gui] document0 open"); }
    if (searchMessage() != message) { message = searchMessage(); print("[gui] search message: ", message); }
    if (searchProgress() != progress) { progress = searchProgress(); print("[gui] search progress: ", progress); }
}
exit(0, "[gui] end");
)KSL";

// In German by keyboard alone every key reaches its place: Alt+O the "Projekt" menu (a "j"
// would hide its underline), one F6 from the chip tree the document just opened (Ctrl+O opens
// its file dialog there), "f" the Flash buffer's entry in the hex view's menu, Ctrl+Q after an
// edit the question "Ungespeicherte Änderungen" with its line wrapped; the device search names
// the demo plug-in in German. A table of what each key reached.
TEST_F(cDocKeyboardGuiXvfb, InGermanEveryKeyReachesItsPlace) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("gui.ksl"), cGermanScript);
    FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("gui.ksl"), 400);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window;
    if (out.waitFor("[gui] ready"))
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::map<std::string, std::string> reached;
    const auto saveScreen = [](const std::string& popup, const std::string& name) {
        (void)kovqttest::stillPicture(popup);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), name));
    };
    if (!window.empty() && kovqttest::noHostPopup()) {
        const std::string project = kovqttest::openHostMenu(window, "alt+o");
        reached["Alt+O: the Projekt menu"] = project;
        if (!project.empty())
            saveScreen(project, "german-keys-project-menu");
        press("Escape");
        EXPECT_TRUE(kovqttest::noHostPopup());
        // F6 reaches the chip tree; the arrows and Return open the demo chip's document.
        treeKey(window, "F6");
        treeKey(window, "Home", 2000);
        for (const char* key : {"Down", "Right", "Down", "Down", "Right", "Down", "Right", "Down"})
            treeKey(window, key);
        const QImage before = kovqttest::stillPicture(window);
        kovqttest::keys(window, {"Return"});
        if (!out.waitForLine("[gui] document0 open").empty() &&
            !kovqttest::pictureAfterChange(window, before, {}).isNull()) {
            kovqttest::keys(window, {"F6"});
            const std::string dialog = dialogFrom(window, "ctrl+o", "^Datei öffnen\\.\\.\\.$");
            reached["F6, Ctrl+O: the document's file dialog"] = dialog;
            if (!dialog.empty()) {
                EXPECT_TRUE(kovqttest::screenshotOfWindow(dialog, "german-keys-file-dialog"));
                kovqttest::keys(dialog, {"Escape"});
                EXPECT_TRUE(kovqttest::windowGone(dialog, std::chrono::seconds(30)));
            }
            const std::string popup = kovqttest::windowOpenedBy(
                kovqttest::hostMenu(), [&] { kovqttest::keys(window, {"shift+F10"}); });
            if (!popup.empty()) {
                const std::string flash =
                    kovqttest::windowOpenedBy(kovqttest::hostMenu(), [] { press("f"); });
                reached["Shift+F10, f: the Flash buffer's menu"] = flash;
                if (!flash.empty())
                    saveScreen(flash, "german-keys-flash-menu");
            }
            press("Escape");
            press("Escape");
            EXPECT_TRUE(kovqttest::noHostPopup());
            // A byte typed into the Flash view: the quit question names the changes as the
            // designer does and wraps its long line. Escape keeps the window.
            kovqttest::keys(window, {"1", "2"});
            const std::string question =
                dialogFrom(window, "ctrl+q", "^Ungespeicherte \xC3\x84nderungen$");
            reached["Ctrl+Q: Ungespeicherte \xC3\x84nderungen"] = question;
            if (!question.empty()) {
                EXPECT_TRUE(kovqttest::screenshotOfWindow(question, "german-keys-quit-question"));
                EXPECT_LE(kovqttest::windowSize(question).first, 800);
                kovqttest::keys(question, {"Escape"});
                EXPECT_TRUE(kovqttest::windowGone(question, std::chrono::seconds(30)));
            }
        }
        // Geräte › Geräte suchen; the demo plug-in's row, selected by typing, and Verbinden.
        const std::string search =
            kovqttest::openFromMenu(window, "g", "s", kovqttest::titled("^Geräte suchen$"));
        if (!search.empty() && !out.waitForLine("[gui] search progress: 100").empty()) {
            kovqttest::clickAt(search, 60, 25);
            (void)kovqttest::hostShell("xdotool type --delay 50 Demo");
            (void)kovqttest::stillPicture(search);
            kovqttest::keys(search, {"alt+v"});
            reached["Verbinden: the plug-in named in German"] = out.waitForLine(
                "[gui] search message: Verbinden mit Demo-Programmierger\xC3\xA4t: ");
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(search),
                                                  "german-keys-device-search"));
            kovqttest::keys(search, {"Escape"});
        }
        kovqttest::hideStatusDock(window, "alt+f");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    for (const char* step :
         {"Alt+O: the Projekt menu", "F6, Ctrl+O: the document's file dialog",
          "Shift+F10, f: the Flash buffer's menu", "Ctrl+Q: Ungespeicherte \xC3\x84nderungen",
          "Verbinden: the plug-in named in German"})
        EXPECT_FALSE(reached[step].empty()) << step << "\n" << out.text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace

const std::string cMidActionScript = std::string(kovqttest::cConnectDemoScript) +
                                     kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
loadFile(flash, "@IMAGE@");
Model j("DocMgr." + key + ".Job");
// Runs action and waits (bounded) for its end; "[gui] running" lets the test stop the device.
string act(string action, bool report) {
    j.sState = "";
    j.sAction = action;
    int steps = 0;
    while (j.sState != "running" && j.sState != "failed" && steps < 3000) {
        pause(10);
        steps = steps + 1;
    }
    if (report) print("[gui] running");
    steps = 0;
    string s = j.sState;
    while (s != "done" && s != "failed" && steps < 12000) {
        pause(10);
        steps = steps + 1;
        s = j.sState;
    }
    return s;
}
// A read is long once the chip holds the image.
if ("@ACTION@" == "read" && act("program", false) != "done") fail("the program failed");
string s = act("@ACTION@", true);
bool failed = j.bFailed;
string message = j.sMessage;
string deviceLine = j.sDevice;
print("[gui] ended: ", s, " failed ", failed, "; open ", isOpen(key), "; Flash ",
      mappedBytes(flash), " bytes: ", message, " | ", deviceLine);
// The test hides the status dock (the Window menu's first entry) once it has its picture.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

// A device lost while an action runs ends it as one lost before: the document tells why with
// its red lamp, and it keeps its buffers.
TEST_F(cDocKeyboardGuiXvfb, ADeviceLostWhileAnActionRunsEndsItAndTheDocumentStays) {
    kovtest::cTempDir dir;
    // 32 MiB: the transfer outlasts the test's reaction to the action's start.
    const kovtest::cProgramRun made =
        run("srec_cat -generate 0 0x2000000 -repeat-string 'Kov mid-action loss. ' -o '" +
            dir.path("big.bin") + "' -binary");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    for (const char* action : {"program", "read"}) {
        SCOPED_TRACE(action);
        std::string ended, text, err, address;
        int status = -1;
        // An optimised build may end the action before the device is gone: the case then runs
        // again, a few times at most, and is left out when the device never went in time.
        for (int attempt = 0; attempt < 3; ++attempt) {
            kovqttest::cDemoDevice device;
            ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
            std::string script = cMidActionScript;
            const auto put = [&script](const std::string& name, const std::string& value) {
                script.replace(script.find(name), name.size(), value);
            };
            put("@ADDRESS@", device.address);
            address = device.address;
            put("@CHIP@", bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
            put("@IMAGE@", dir.path("big.bin"));
            put("@ACTION@", action);
            put("@ACTION@", action);
            kovtest::writeFile(dir.path("mid.ksl"), script);
            // Each run starts on the shipped layout: the host keeps the status dock that the
            // run before hid for its next start, where the script would end at once.
            std::filesystem::remove_all(dir.path("config"));
            FILE* const host = kovqttest::startQtHost(dir, program, dir.path("mid.ksl"), 300, {},
                                                      device.hostEnvironment());
            ASSERT_NE(host, nullptr);
            kovqttest::cHostOutput out(host);
            ended.clear();
            if (out.waitFor("[gui] running")) {
                device.stop();
                ended = out.waitForLine("[gui] ended");
                const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
                if (!window.empty()) {
                    EXPECT_TRUE(kovqttest::saveScreenshot(
                        kovqttest::stillPicture(window), std::string("dockeys-lost-in-") + action));
                    kovqttest::hideStatusDock(window);
                }
            }
            (void)out.waitFor("the application quit");
            status = ::pclose(host);
            text = out.text;
            err = kovtest::readFile(dir.path("stderr.txt"));
            if (ended.find("ended: done") == std::string::npos)
                break;
        }
        ASSERT_NE(ended, "") << text << err;
        if (ended.find("ended: done") != std::string::npos) {
            std::cout << "left out (" << action << "): each time the action ended before the "
                      << "device was gone\n";
            continue;
        }
        // The connection's reason, whenever the device goes; the document shows it has none.
        EXPECT_NE(ended.find("ended: failed failed true; open true; Flash 33554432 bytes: The "
                             "device Lab was lost: Connection to demo device at " + address +
                             " is lost! | Device: none (Lab was lost)"),
                  std::string::npos)
            << ended;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text << err;
    }
}
