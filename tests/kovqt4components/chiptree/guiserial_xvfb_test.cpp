// The Qt host on its GUI configuration on a real X server, with a demo device process on
// loopback: serial numbers in the demo chip's document, set through Project › Serial numbers…
// by typing the file's path. A malformed file is refused when it is chosen (an error box and
// the message view name the file, the line and the field; the document's last outcome goes)
// and Program is refused with that reason; with a good file three chips programmed with Alt+P
// take three numbers, which each chip read back with Alt+R holds at their address over the
// image, and the file shows used. A fourth Program finds no number left and fails, naming the
// file, with the red lamp lit and the status dock naming it; Read runs next; a path typed into the
// dialog and left with Cancel is dropped (the dialog opens again with the document's file); a new
// file chosen then serves the next Program at once, in the same document. On the way, a failed
// action's message goes once an image is loaded. The Program, Verify and Read buttons stay in
// place when the serial-number line wraps: a click where Program was still programs.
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
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

/// The demo chip's document opened on the connected demo device, with its job "j", its
/// serial-number configuration "csv" and shown(node), the text of its node.
const std::string cSerialDocumentScript =
    std::string(kovqttest::cConnectDemoScript) + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document " + key + " did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
string config = "DocMgr." + key + ".externData.serialConfig.CSVConfig";
Model j("DocMgr." + key + ".Job");
Model csv(config);
// The document's serial-number line and the provider's refusal, as shown.
string shown(string node) {
    MessageModel m(config + "." + node);
    message text = m;
    string plain = text;
    return plain;
}
)KSL";

const std::string cSerialScript = cSerialDocumentScript + R"KSL(
print("[gui] document open");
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
    string said = j.sMessage;
    j.sState = "";
    print("[gui] ", name, " ended: ", s, " passed ", passed, " failed ", failed, ": ", said, " | ",
          shown("mStatus"));
}
j.sState = "";
follow("empty program");
// The image: the message of the refusal goes (bounded wait).
loadFile(flash, "@IMAGE@");
waited = 0;
string left = j.sMessage;
while (left != "" && waited < 200) { pause(50); waited = waited + 1; left = j.sMessage; }
print("[gui] loaded ", mappedBytes(flash), " bytes; message '", left, "'");
follow("plain program");
// The test chooses the malformed file.
waited = 0;
while (shown("mProblem") == "" && waited < 2400) { pause(50); waited = waited + 1; }
// The document takes the refusal after the provider: its green lamp goes (bounded wait).
bool passedNow = j.bPassed;
waited = 0;
while (passedNow && waited < 200) { pause(50); waited = waited + 1; passedNow = j.bPassed; }
string saidNow = j.sMessage;
print("[gui] refused: passed ", passedNow, "; message '", saidNow, "' | ", shown("mStatus"));
follow("refused program");
// The test chooses the good file.
waited = 0;
string chosen = csv.CSVFileName;
while ((chosen != "@GOOD@" || shown("mProblem") != "") && waited < 2400) {
    pause(50);
    waited = waited + 1;
    chosen = csv.CSVFileName;
}
// The refusal of the last program goes with the refused file.
left = j.sMessage;
waited = 0;
while (left != "" && waited < 200) { pause(50); waited = waited + 1; left = j.sMessage; }
print("[gui] chosen ", chosen, "; message '", left, "' | ", shown("mStatus"));
// Each chip is read back and saved for the test to compare.
string readBack = "DocMgr." + key + ".Buffer.ReadBack";
void programAndRead(string chip) {
    follow("program " + chip);
    follow("read " + chip);
    saveFile(readBack, "@DIR@/read" + chip + ".hex");
    print("[gui] saved read ", chip);
}
programAndRead("1");
programAndRead("2");
programAndRead("3");
follow("program 4");
// The status dock names the document's last action; the next action runs at once.
Model status("DocMgrUI");
string last = status.sLastAction;
print("[gui] last action ", last);
follow("read after no number");
// The test chooses a new file; the provider reads it after the name has changed.
string spent = shown("mStatus");
waited = 0;
chosen = csv.CSVFileName;
while ((chosen != "@NEW@" || shown("mProblem") != "" || shown("mStatus") == spent ||
        shown("mStatus") == "") && waited < 2400) {
    pause(50);
    waited = waited + 1;
    chosen = csv.CSVFileName;
}
print("[gui] chosen again ", chosen, " | ", shown("mStatus"));
programAndRead("5");
// The test hides the status dock (the Window menu's first entry) once it has its pictures.
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

/// Opens Project › Serial numbers… with the keyboard; the dialog's window, empty when none
/// comes.
std::string openSerialDialog(const std::string& window) {
    return kovqttest::openFromMenu(window, "o", "s", kovqttest::titled("^Serial numbers$"));
}

/// Types text into the field that has the focus in window, replacing what it holds.
void typeInto(const std::string& window, const std::string& text) {
    kovqttest::keys(window, {"ctrl+a"});
    (void)kovqttest::hostShell("xdotool type --delay 20 '" + text + "'");
}

using cGuiSerialXvfb = kq4apptest::cAppTest;

TEST_F(cGuiSerialXvfb, ThreeChipsTakeThreeNumbersOfTheFileTypedIntoTheDialog) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    // The image has bytes of its own where the serial numbers go, at 0x1000.
    const kovtest::cProgramRun made = kovtest::runProgram(
        "srec_cat -generate 0 4 -repeat-data 1 2 3 4 -generate 0xF00 0x1100 -repeat-string "
        "'Demo chip ' -o '" + dir.path("in.hex") + "' -intel");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string good = dir.path("serial.csv");
    const std::string goodText =
        "1, 0123ABCD, 1000, 4, R\n2, 0123ABCE, 1000, 4, R\n3, 0123ABCF, 1000, 4, R\n";
    kovtest::writeFile(good, goodText);
    const std::string bad = dir.path("bad.csv");
    const std::string badText = "1, 0123ABCD, 1000, 4, R\nthis is, not; a valid line\n";
    kovtest::writeFile(bad, badText);
    const std::string fresh = dir.path("serial2.csv");
    kovtest::writeFile(fresh, "1, 0123ABD0, 1000, 4, R\n");
    std::string script = cSerialScript;
    script.replace(script.find("@ADDRESS@"), 9, device.address);
    script.replace(script.find("@CHIP@"), 6,
                   bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
    script.replace(script.find("@IMAGE@"), 7, dir.path("in.hex"));
    script.replace(script.find("@GOOD@"), 6, good);
    script.replace(script.find("@NEW@"), 5, fresh);
    script.replace(script.find("@DIR@"), 5, dir.root());
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window;
    if (out.waitFor("[gui] document open"))
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::string empty, loaded, plain, badDialog, errorBox, refused, refusedProgram, goodDialog,
        chosen, outOfNumbers, lastAction, readAfter, cancelledDialog, reopenedDialog, freshDialog,
        chosenAgain, freshProgram;
    std::vector<std::string> programs;
    // Program with Alt+P, then Read with Alt+R and the read-back saved; Program's line.
    const auto programAndRead = [&](int chip) {
        kovqttest::keys(window, {"alt+p"});
        const std::string ended =
            out.waitForLine("[gui] program " + std::to_string(chip) + " ended");
        if (ended.empty())
            return ended;
        kovqttest::keys(window, {"alt+r"});
        if (out.waitForLine("[gui] saved read " + std::to_string(chip)).empty())
            return std::string();
        return ended;
    };
    // The splash screen closes once the window is ready.
    if (!window.empty() && kovqttest::noHostPopup()) {
        kovqttest::keys(window, {"alt+p"});
        empty = out.waitForLine("[gui] empty program ended");
    }
    if (!empty.empty())
        loaded = out.waitForLine("[gui] loaded");
    if (!loaded.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "serial-loaded"));
        kovqttest::keys(window, {"alt+p"});
        plain = out.waitForLine("[gui] plain program ended");
    }
    if (!plain.empty())
        badDialog = openSerialDialog(window);
    if (!badDialog.empty()) {
        // The path typed, then Tab to "Choose file...", the strategy and OK, which Space
        // presses: the field has kept what was typed.
        typeInto(badDialog, bad);
        kovqttest::keys(badDialog, {"Tab", "Tab", "Tab"});
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(badDialog),
                                              "serial-dialog-typed"));
        kovqttest::keys(badDialog, {"space"});
        errorBox = kovqttest::findWindow("Problem occurred!", 30);
    }
    if (!errorBox.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(errorBox),
                                              "serial-refused-box"));
        // A key sent while the box still takes the focus can go astray: Return again then.
        bool closed = false;
        for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
            kovqttest::keys(errorBox, {"Return"});
            closed = kovqttest::windowGone(errorBox, std::chrono::seconds(20));
        }
        EXPECT_TRUE(closed);
        refused = out.waitForLine("[gui] refused");
    }
    if (!refused.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "serial-refused"));
        kovqttest::keys(window, {"alt+p"});
        refusedProgram = out.waitForLine("[gui] refused program ended");
    }
    if (!refusedProgram.empty())
        goodDialog = openSerialDialog(window);
    if (!goodDialog.empty()) {
        // "Choose file..." offers serial-number files; Escape leaves it, back on the button.
        kovqttest::keys(goodDialog, {"Tab", "space"});
        const std::string fileDialog = kovqttest::findWindow("Open a File...", 30);
        EXPECT_FALSE(fileDialog.empty());
        if (!fileDialog.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(fileDialog),
                                                  "serial-file-dialog"));
            kovqttest::keys(fileDialog, {"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(fileDialog));
        }
        // The path typed into the field, then OK clicked with the mouse (the second row from
        // the bottom).
        kovqttest::keys(goodDialog, {"shift+Tab"});
        typeInto(goodDialog, good);
        const auto [width, height] = kovqttest::windowSize(goodDialog);
        kovqttest::clickAt(goodDialog, width / 2, height - 34);
        chosen = out.waitForLine("[gui] chosen");
    }
    if (!chosen.empty()) {
        EXPECT_TRUE(kovqttest::windowGone(goodDialog));
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window), "serial-chosen"));
        for (int chip = 1; chip <= 3; ++chip) {
            const std::string ended = programAndRead(chip);
            if (ended.empty())
                break;
            programs.push_back(ended);
        }
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::stillPicture(window), "serial-programmed"));
    }
    if (programs.size() == 3) {
        kovqttest::keys(window, {"alt+p"});
        outOfNumbers = out.waitForLine("[gui] program 4 ended");
    }
    if (!outOfNumbers.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "serial-out-of-numbers"));
        lastAction = out.waitForLine("[gui] last action");
        kovqttest::keys(window, {"alt+r"});
        readAfter = out.waitForLine("[gui] read after no number ended");
    }
    if (!readAfter.empty())
        cancelledDialog = openSerialDialog(window);
    if (!cancelledDialog.empty()) {
        // A path typed and left with Cancel (clicked: the bottom row) is dropped: the dialog
        // opens again with the document's file, and OK at once keeps that file (the typed
        // one does not exist).
        typeInto(cancelledDialog, dir.path("typed.csv"));
        const auto [width, height] = kovqttest::windowSize(cancelledDialog);
        kovqttest::clickAt(cancelledDialog, width / 2, height - 12);
        EXPECT_TRUE(kovqttest::windowGone(cancelledDialog));
        reopenedDialog = openSerialDialog(window);
    }
    if (!reopenedDialog.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(reopenedDialog),
                                              "serial-dialog-reopened-after-cancel"));
        const auto [width, height] = kovqttest::windowSize(reopenedDialog);
        kovqttest::clickAt(reopenedDialog, width / 2, height - 34);
        EXPECT_TRUE(kovqttest::windowGone(reopenedDialog));
        // An error box would refuse the typed file and stand in front of the next dialog.
        freshDialog = openSerialDialog(window);
    }
    if (!freshDialog.empty()) {
        typeInto(freshDialog, fresh);
        const auto [width, height] = kovqttest::windowSize(freshDialog);
        kovqttest::clickAt(freshDialog, width / 2, height - 34);
        chosenAgain = out.waitForLine("[gui] chosen again");
    }
    if (!chosenAgain.empty()) {
        EXPECT_TRUE(kovqttest::windowGone(freshDialog));
        freshProgram = programAndRead(5);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(window),
                                              "serial-new-file-programmed"));
    }
    // Hiding the status dock ends the script.
    if (!window.empty())
        kovqttest::hideStatusDock(window);
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_NE(empty, "") << out.text << err;
    EXPECT_NE(empty.find("ended: failed passed false failed true: Flash holds no data."),
              std::string::npos)
        << empty;
    ASSERT_NE(loaded, "") << out.text << err;
    EXPECT_NE(loaded.find("loaded 516 bytes; message ''"), std::string::npos) << loaded;
    ASSERT_NE(plain, "") << out.text << err;
    // Without a file, programming is as before: no serial number.
    EXPECT_NE(plain.find("ended: done passed true failed false:  | \n"), std::string::npos)
        << plain;
    ASSERT_FALSE(badDialog.empty()) << out.text << err;
    ASSERT_FALSE(errorBox.empty()) << out.text << err;
    ASSERT_NE(refused, "") << out.text << err;
    const std::string why = bad + ", line 2, field 1: \"this\" is no decimal number.";
    EXPECT_EQ(refused, "[gui] refused: passed false; message '' | " + why + "\n");
    ASSERT_NE(refusedProgram, "") << out.text << err;
    EXPECT_EQ(refusedProgram, "[gui] refused program ended: failed passed false failed true: " +
                                  why + " | " + why + "\n");
    EXPECT_EQ(kovtest::readFile(bad), badText);
    ASSERT_FALSE(goodDialog.empty()) << out.text << err;
    ASSERT_NE(chosen, "") << out.text << err;
    EXPECT_EQ(chosen, "[gui] chosen " + good + "; message '' | Next serial number: 0123ABCD at 0x00001000, "
                                                "line 1 of " + good + ".\n");
    ASSERT_EQ(programs.size(), 3u) << out.text << err;
    const char* const bytes[] = {"01 23 AB CD", "01 23 AB CE", "01 23 AB CF"};
    const std::string next[] = {"Next serial number: 0123ABCE at 0x00001000, line 2 of " + good,
                                "Next serial number: 0123ABCF at 0x00001000, line 3 of " + good,
                                "No serial number left in " + good};
    for (int chip = 0; chip < 3; ++chip) {
        SCOPED_TRACE(chip + 1);
        // The device reports the number it holds at its address.
        EXPECT_EQ(programs[chip],
                  "[gui] program " + std::to_string(chip + 1) +
                      " ended: done passed true failed false: Programmed. Serial number at "
                      "0x00001000: " +
                      bytes[chip] + " | " + next[chip] + ".\n");
    }
    EXPECT_EQ(kovtest::readFile(good), "1, 0123ABCD, 1000, 4, R, pu \n2, 0123ABCE, 1000, 4, R, pu \n"
                                       "3, 0123ABCF, 1000, 4, R, pu \n");
    // Each chip read back holds the image with its own number over the image's bytes.
    const char* const data[] = {"0xCD", "0xCE", "0xCF", "", "0xD0"};
    for (int chip : {1, 2, 3, 5}) {
        SCOPED_TRACE(chip);
        const std::string read = dir.path("read" + std::to_string(chip) + ".hex");
        const kovtest::cProgramRun compared = kovtest::runProgram(
            "srec_cat '" + dir.path("in.hex") + "' -intel -exclude 0x1000 0x1004 -generate "
            "0x1000 0x1004 -repeat-data 0x01 0x23 0xAB " + data[chip - 1] + " -o '" +
            dir.path("expected.hex") + "' -intel && srec_cmp '" + dir.path("expected.hex") +
            "' -intel '" + read + "' -intel");
        EXPECT_EQ(compared.exitCode, 0) << compared.output;
    }
    // No number left: the fourth Program fails, and the file stays as it was.
    ASSERT_NE(outOfNumbers, "") << out.text << err;
    // The failure line names the file with no number left.
    EXPECT_EQ(outOfNumbers,
              "[gui] program 4 ended: failed passed false failed true: The host could not "
              "serve \"program\": No serial number left in " +
                  good +
                  ". | No "
                  "serial number left in " +
                  good + ".\n");
    // The red lamp is lit, the status dock names the failed Program, and Read runs next.
    EXPECT_EQ(lastAction, "[gui] last action Program: failed\n");
    ASSERT_NE(readAfter, "") << out.text << err;
    EXPECT_EQ(readAfter.rfind("[gui] read after no number ended: done passed true failed false", 0),
              0u)
        << readAfter;
    ASSERT_FALSE(cancelledDialog.empty()) << out.text << err;
    ASSERT_FALSE(reopenedDialog.empty()) << out.text << err;
    // A new file serves the next Program of the same document at once.
    ASSERT_FALSE(freshDialog.empty()) << out.text << err;
    ASSERT_NE(chosenAgain, "") << out.text << err;
    EXPECT_EQ(chosenAgain, "[gui] chosen again " + fresh + " | Next serial number: 0123ABD0 at "
                                                        "0x00001000, line 1 of " + fresh + ".\n");
    ASSERT_NE(freshProgram, "") << out.text << err;
    EXPECT_EQ(freshProgram,
              "[gui] program 5 ended: done passed true failed false: Programmed. Serial number "
              "at 0x00001000: 01 23 AB D0 | No serial number left in " +
                  fresh + ".\n");
    EXPECT_EQ(kovtest::readFile(fresh), "1, 0123ABD0, 1000, 4, R, pu \n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

const std::string cWrapScript = cSerialDocumentScript + R"KSL(
// The state and message of the next action that ends (bounded wait).
string ended() {
    int steps = 0;
    string s = j.sState;
    while (s != "done" && s != "failed" && steps < 1200) {
        pause(50);
        steps = steps + 1;
        s = j.sState;
    }
    string said = j.sMessage;
    j.sState = "";
    return s + ": " + said;
}
loadFile(flash, "@IMAGE@");
// The file's one number goes to a chip: the line then says, in one line, that none is left.
csv.CSVFileName = "@SHORT@";
j.sState = "";
j.sAction = "program";
string first = ended();
waited = 0;
while (shown("mStatus") == "" && waited < 2400) { pause(50); waited = waited + 1; }
print("[gui] one line: ", first, " | ", shown("mStatus"));
// The test chooses the file in the long folder, whose line wraps.
string spent = shown("mStatus");
waited = 0;
string chosen = csv.CSVFileName;
while ((chosen != "@LONG@" || shown("mStatus") == spent) && waited < 2400) {
    pause(50);
    waited = waited + 1;
    chosen = csv.CSVFileName;
}
print("[gui] wrapped: ", shown("mStatus"));
// The test clicks where Program was.
print("[gui] clicked: ", ended());
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
exit(0, "[gui] end");
)KSL";

/// The progress bar in image: the first run of at least 10 rows in each of which at least 300
/// pixels have its dark blue (empty or full; the window frames have single such rows), from
/// the first such pixel of its first row to the last; empty when there is none.
QRect progressBar(const QImage& image) {
    QRect bar;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0, left = -1, right = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) < 110 && qGreen(p) < 110 && qBlue(p) > qRed(p) + 25) {
                ++count;
                right = x;
                if (left < 0)
                    left = x;
            }
        }
        if (count < 300) {
            if (bar.height() >= 10)
                return bar;
            bar = QRect();
        } else if (bar.isNull()) {
            bar = QRect(QPoint(left, y), QPoint(right, y));
        } else {
            bar.setBottom(y);
        }
    }
    return bar.height() >= 10 ? bar : QRect();
}

TEST_F(cGuiSerialXvfb, TheActionButtonsStayInPlaceWhenTheSerialNumberLineWraps) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    const kovtest::cProgramRun made =
        kovtest::runProgram("srec_cat -generate 0 0x100 -repeat-string 'Wrapped line. ' -o '" +
                            dir.path("in.hex") + "' -intel");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string shortFile = dir.path("s.csv");
    kovtest::writeFile(shortFile, "1, 0123ABCD, 1000, 4, R\n");
    const std::string folder =
        dir.path("a_folder_whose_name_is_long_enough_to_wrap_the_serial_number_line_of_the_"
                 "document_even_on_a_wide_screen_and_more");
    std::filesystem::create_directories(folder);
    const std::string longFile = folder + "/s.csv";
    kovtest::writeFile(longFile, "1, 0123ABD0, 1000, 4, R\n");
    std::string script = cWrapScript;
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"@ADDRESS@", device.address},
          {"@CHIP@", bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg"},
          {"@IMAGE@", dir.path("in.hex")},
          {"@SHORT@", shortFile},
          {"@LONG@", longFile}})
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark))
            script.replace(at, mark.size(), value);
    kovtest::writeFile(dir.path("gui.ksl"), script);
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("gui.ksl"), 300, {},
                                              device.hostEnvironment());
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string oneLine = out.waitForLine("[gui] one line");
    std::string window, wrapped, clicked;
    QImage before, after;
    QRect bar;
    if (!oneLine.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty() && kovqttest::noHostPopup()) {
        before = kovqttest::stillPicture(window);
        EXPECT_TRUE(kovqttest::saveScreenshot(before, "serial-line-one"));
        bar = progressBar(before);
    }
    const std::string dialog = bar.isNull() ? std::string() : openSerialDialog(window);
    if (!dialog.empty()) {
        typeInto(dialog, longFile);
        const auto [width, height] = kovqttest::windowSize(dialog);
        kovqttest::clickAt(dialog, width / 2, height - 34);
        wrapped = out.waitForLine("[gui] wrapped");
    }
    if (!wrapped.empty()) {
        EXPECT_TRUE(kovqttest::windowGone(dialog));
        after = kovqttest::stillPicture(window);
        EXPECT_TRUE(kovqttest::saveScreenshot(after, "serial-line-wrapped"));
        // Program is the first of the three buttons above the bar: its upper half.
        kovqttest::clickAt(window, bar.left() + bar.width() / 6, bar.top() - 22);
        clicked = out.waitForLine("[gui] clicked");
    }
    if (!window.empty())
        kovqttest::hideStatusDock(window);
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(oneLine, "") << out.text << err;
    EXPECT_EQ(oneLine, "[gui] one line: done: Programmed. Serial number at 0x00001000: 01 23 AB "
                       "CD | No serial number left in " +
                           shortFile + ".\n");
    ASSERT_FALSE(window.empty()) << out.text << err;
    ASSERT_FALSE(bar.isNull()) << "no progress bar in the picture";
    ASSERT_NE(wrapped, "") << out.text << err;
    EXPECT_EQ(wrapped, "[gui] wrapped: Next serial number: 0123ABD0 at 0x00001000, line 1 of " +
                           longFile + ".\n");
    // The bar and the button row above it are where they were, pixel for pixel.
    const QRect moved = progressBar(after);
    EXPECT_EQ(moved, bar) << "the bar moved from y " << bar.top() << " to " << moved.top();
    const QRect buttons(bar.left(), bar.top() - 40, bar.width(), bar.height() + 40);
    EXPECT_TRUE(before.copy(buttons) == after.copy(buttons));
    // The click where Program was programmed the chip with the long file's number.
    EXPECT_EQ(clicked, "[gui] clicked: done: Programmed. Serial number at 0x00001000: 01 23 AB "
                       "D0\n")
        << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
