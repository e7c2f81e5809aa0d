// The demo chip's hex views in the Qt host on its GUI configuration on a real X server, with a
// demo device process on loopback, driven with xdotool: the image loaded into "Flash" is
// programmed and read back, and the "ReadBack" view shows what the "Flash" view shows; a byte
// typed into the "Flash" view is programmed, verified and read back; the popup and its
// "Go to address" dialog move the view, and Ctrl+G's refuses an address beyond the chip; the
// popup's File submenu saves the buffer through the file dialog, and srec_cmp finds the file
// equal to the buffer. A script in the host loads the image, follows the actions and saves
// what was read back. Screenshots show each step.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "demodeviceprocess.h"
#include "xdowindows.h"
#include "lib_q4hexedit/cdataviewconfig.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

/// The hex views in image, top to bottom: the rectangles whose first row is all view
/// background, at least 150 pixels wide, and which stay view or header background down their
/// left margin for at least 100 rows.
std::vector<QRect> hexViews(const QImage& image) {
    const cDataViewConfig config;
    const cDataViewConfig::tScheme& scheme = config.scheme(0);
    const QRgb background = scheme[cDataViewConfig::ViewBackground].rgb();
    const QRgb band = scheme[cDataViewConfig::OffsetAddressViewBackground].rgb();
    auto is = [&](int x, int y, QRgb colour) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               (image.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000);
    };
    std::vector<QRect> views;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width();) {
            if (!is(x, y, background)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < image.width() && is(end, y, background))
                ++end;
            const bool inside = std::any_of(views.begin(), views.end(), [&](const QRect& r) {
                return r.contains(x, y);
            });
            if (end - x >= 150 && !is(x, y - 1, background) && !inside) {
                int bottom = y;
                while (is(x + 1, bottom + 1, background) || is(x + 1, bottom + 1, band))
                    ++bottom;
                if (bottom - y >= 100)
                    views.emplace_back(QPoint(x, y), QPoint(end - 1, bottom));
            }
            x = end;
        }
    }
    return views;
}

/// The first blue pixel above (x, y) (a window's active title bar), or -1.
int titleBarAbove(const QImage& image, int x, int y) {
    for (int row = y; row >= 0; --row) {
        const QRgb c = image.pixel(x, row);
        if (qBlue(c) > 150 && qBlue(c) > qRed(c) + 60)
            return row;
    }
    return -1;
}

/// Grabs window until done accepts the grab or about seconds have passed (the host repaints
/// on its own time); the last grab.
template <class F> QImage grabUntil(const std::string& window, F done, int seconds = 20) {
    const QImage image = kovqttest::waitForPicture(window, done, seconds * 1000);
    return image.isNull() ? kovqttest::grabScreen(window) : image;
}

/// Mouse button (1 left, 3 right) clicked at x, y inside window.
void clickAt(const std::string& window, int x, int y, int button = 1) {
    (void)kovqttest::hostShell(kovqttest::clickCommand(window, x, y, button));
}

/// Keys to whatever has the keyboard (a popup menu grabs it); the host takes them in this
/// order.
void press(const std::vector<std::string>& names) {
    for (const std::string& k : names)
        (void)kovqttest::hostShell("xdotool key --clearmodifiers " + k);
}

/// Opens the Flash view's popup menu with a right click at its centre; the menu (empty when
/// none comes).
std::string openPopup(const std::string& window, const QRect& flashView) {
    return kovqttest::windowOpenedBy(kovqttest::hostMenu(), [&] {
        clickAt(window, flashView.center().x(), flashView.center().y(), 3);
    });
}

/// Starts a document action from the keyboard: a click on the Flash view's top margin gives it
/// the focus, Shift+Tab goes back to the buttons before it (1 "Read", 2 "Verify", 3
/// "Program") and Space presses the button; then the mouse rests away from the views.
void runAction(const std::string& window, const QRect& flashView, int backTabs) {
    clickAt(window, flashView.center().x(), flashView.top() + 1);
    kovqttest::keys(window, std::vector<std::string>(backTabs, "shift+Tab"));
    kovqttest::keys(window, {"space"});
    (void)kovqttest::hostShell("xdotool mousemove --window " + window + " 1200 200");
}

/// Runs a shell command line; its exit code and output.
kovtest::cProgramRun run(const std::string& commandLine) {
    return kovtest::runProgram(commandLine + " 2>&1");
}

const std::string cHexScript =
    std::string(kovqttest::cConnectDemoScript) + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
string readBack = "DocMgr." + key + ".Buffer.ReadBack";
loadFile(flash, "@DIR@/in.hex");
print("[gui] loaded ", mappedBytes(flash), " bytes into ", key);
// Follows the next action of the document: it has started once both outcome LEDs are off
// and ended once one is on and its state says so (the LED can come first).
Model j("DocMgr." + key + ".Job");
void follow(string name) {
    int steps = 0;
    bool passed = j.bPassed;
    bool failed = j.bFailed;
    bool started = !passed && !failed;
    while (!(started && (passed || failed)) && steps < 12000) {
        pause(10);
        steps = steps + 1;
        passed = j.bPassed;
        failed = j.bFailed;
        if (!passed && !failed)
            started = true;
    }
    string s = j.sState;
    while (s != "done" && s != "failed" && steps < 12000) {
        pause(10);
        steps = steps + 1;
        s = j.sState;
    }
    string message = j.sMessage;
    print("[gui] ", name, " ended: ", s, " passed ", passed, " failed ", failed, ": ", message);
}
follow("program");
follow("read");
saveFile(readBack, "@DIR@/read1.hex");
print("[gui] read saved: ", mappedBytes(readBack), " bytes");
follow("second program");
follow("verify");
follow("second read");
saveFile(readBack, "@DIR@/read2.hex");
print("[gui] second read saved: ", mappedBytes(readBack), " bytes");
// The popup's save-as writes the file it asked for into "FlashCtrl.saveAs".
Model ctrl("DocMgr." + key + ".Buffer.FlashCtrl");
Model hex("currentHexEdit");
waited = 0;
string savedAs = ctrl.saveAs;
while (savedAs == "" && waited < 2400) { pause(50); waited = waited + 1; savedAs = ctrl.saveAs; }
int gotoCell = hex.gotoAddress;
// The title of the popup's File submenu follows "name".
string menuTitle = ctrl.name;
print("[gui] saved as ", savedAs, "; go-to cell ", gotoCell, "; buffer menu ", menuTitle);
pause(1000);
exit(0, "[gui] end");
)KSL";

/// Starts the Qt host with script (its marks filled: the device's address, the demo chip in
/// DIP8, dir's folder), written into dir as name, and the device's environment; its output
/// pipe, null when it failed.
FILE* startHost(const kovtest::cTempDir& dir, const kovqttest::cDemoDevice& device,
                std::string script, const std::string& name) {
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"@ADDRESS@", device.address},
          {"@CHIP@", bin + "/db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg"},
          {"@DIR@", dir.root()}})
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark))
            script.replace(at, mark.size(), value);
    kovtest::writeFile(dir.path(name), script);
    return kovqttest::startQtHost(dir, program, dir.path(name), 300, {},
                                  device.hostEnvironment());
}

using cHexViewGuiXvfb = kq4apptest::cAppTest;

TEST_F(cHexViewGuiXvfb, ReadBackTypedByteGotoAndSaveAsInTheDemoChipDocument) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    ASSERT_FALSE(device.discovery.empty()) << "the demo device answers no discovery";
    kovtest::cTempDir dir;
    // The image: text from 0, a block of 0x5A at 0x1000; the buffer once 0xA5 is typed at 0.
    const kovtest::cProgramRun made =
        run("srec_cat -generate 0 0x100 -repeat-string 'Kov hex view, demo chip. ' -generate "
            "0x1000 0x1040 -constant 0x5A -o '" + dir.path("in.hex") + "' -intel");
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const kovtest::cProgramRun typed =
        run("srec_cat '" + dir.path("in.hex") + "' -intel -exclude 0 1 -generate 0 1 -constant "
            "0xA5 -o '" + dir.path("typed.hex") + "' -intel");
    ASSERT_EQ(typed.exitCode, 0) << typed.output;
    FILE* const host = startHost(dir, device, cHexScript, "hex.ksl");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool loaded = out.waitFor("[gui] loaded");
    std::string window;
    if (loaded)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::vector<QRect> views;
    QImage before, afterRead, afterSecondRead, afterGoto;
    std::string programmed, read, secondProgram, verified, secondRead, popup, gotoDialog,
        saveDialog, saved;
    if (!window.empty()) {
        // The document is maximized (a double click on its title bar), so that both views
        // show whole whatever place the area gave it.
        const QImage shown =
            grabUntil(window, [](const QImage& image) { return !hexViews(image).empty(); });
        const std::vector<QRect> placed = hexViews(shown);
        const int title = placed.empty()
                              ? -1
                              : titleBarAbove(shown, placed[0].left() + 40, placed[0].top());
        EXPECT_GE(title, 0);
        if (title >= 0)
            (void)kovqttest::hostShell(
                "xdotool mousemove --window " + window + " " +
                std::to_string(placed[0].left() + 40) + " " + std::to_string(title) +
                " click --repeat 2 --delay 80 1");
        // The mouse rests on the status dock, away from both views.
        (void)kovqttest::hostShell("xdotool mousemove --window " + window + " 1200 200");
        const int placedWidth = placed.empty() ? 0 : placed[0].width();
        // Both views laid out again: as wide as each other, wider than before.
        before = grabUntil(window, [&](const QImage& image) {
            const std::vector<QRect> found = hexViews(image);
            return found.size() == 2 && found[0].width() > placedWidth &&
                   found[1].width() == found[0].width();
        });
        views = hexViews(before);
        EXPECT_TRUE(kovqttest::saveScreenshot(before, "hexgui-document"));
    }
    // The Flash view above, the read-back view below; compared over the height they share.
    const std::size_t viewCount = views.size();
    QRect flashView, readBackView;
    if (viewCount == 2) {
        const int height = std::min(views[0].height(), views[1].height());
        flashView = QRect(views[0].topLeft(), QSize(views[0].width(), height));
        readBackView = QRect(views[1].topLeft(), QSize(views[1].width(), height));
        EXPECT_EQ(flashView.size(), readBackView.size());
        EXPECT_NE(before.copy(flashView), before.copy(readBackView)) << "nothing read back yet";
        runAction(window, flashView, 3);
        programmed = out.waitForLine("[gui] program ended");
    }
    if (!programmed.empty()) {
        runAction(window, flashView, 1);
        read = out.waitForLine("[gui] read ended");
    }
    if (!read.empty()) {
        afterRead = grabUntil(window, [&](const QImage& image) {
            return image.copy(flashView) == image.copy(readBackView);
        });
        EXPECT_TRUE(kovqttest::saveScreenshot(afterRead, "hexgui-read-back"));
        // The same bytes in the same layout: the read-back view shows what the Flash view
        // shows, pixel for pixel.
        EXPECT_EQ(afterRead.copy(flashView), afterRead.copy(readBackView));
        EXPECT_NE(afterRead.copy(readBackView), before.copy(readBackView));
        // A click on the Flash view's top margin gives it the focus and the cursor on its
        // first byte; 'a' '5' types 0xA5 there.
        clickAt(window, flashView.center().x(), flashView.top() + 1);
        kovqttest::keys(window, {"a", "5"});
        (void)grabUntil(window, [&](const QImage& image) {
            return image.copy(flashView) != afterRead.copy(flashView);
        });
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::stillPicture(window), "hexgui-byte-typed"));
        runAction(window, flashView, 3);
        secondProgram = out.waitForLine("[gui] second program ended");
    }
    if (!secondProgram.empty()) {
        runAction(window, flashView, 2);
        verified = out.waitForLine("[gui] verify ended");
    }
    if (!verified.empty()) {
        runAction(window, flashView, 1);
        secondRead = out.waitForLine("[gui] second read ended");
    }
    if (!secondRead.empty()) {
        afterSecondRead = grabUntil(window, [&](const QImage& image) {
            return image.copy(flashView) == image.copy(readBackView) &&
                   image.copy(flashView) != afterRead.copy(flashView);
        });
        EXPECT_TRUE(kovqttest::saveScreenshot(afterSecondRead, "hexgui-second-read-back"));
        EXPECT_EQ(afterSecondRead.copy(flashView), afterSecondRead.copy(readBackView));
        EXPECT_NE(afterSecondRead.copy(flashView), afterRead.copy(flashView))
            << "the typed byte shows";
        // The popup: a right click on the Flash view. Its second entry is the Goto menu,
        // whose fourth entry opens "Go to address".
        popup = openPopup(window, flashView);
    }
    // Opens "Go to address" from the open popup; the dialog (empty when none comes).
    auto openGoto = [&] {
        return kovqttest::windowOpenedBy(kovqttest::titled("^Go to address$"), [&] {
            press({"Down", "Down", "Right", "Down", "Down", "Down", "Return"});
        });
    };
    if (!popup.empty()) {
        (void)kovqttest::stillPicture(popup);
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "hexgui-popup"));
        // Escape closes the dialog unused.
        const std::string first = openGoto();
        EXPECT_FALSE(first.empty());
        if (!first.empty()) {
            (void)kovqttest::stillPicture(first);
            press({"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(first, std::chrono::seconds(20)))
                << "Escape left the Goto dialog open";
        }
        const std::string again = openPopup(window, flashView);
        if (!again.empty()) {
            (void)kovqttest::stillPicture(again);
            gotoDialog = openGoto();
        }
    }
    if (!gotoDialog.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(gotoDialog),
                                              "hexgui-goto-dialog"));
        // Cell 0x1000, applied on Return, which closes the dialog too.
        press({"ctrl+a", "1", "0", "0", "0", "Return"});
        EXPECT_TRUE(kovqttest::windowGone(gotoDialog, std::chrono::seconds(20)))
            << "Return left the Goto dialog open";
        (void)kovqttest::hostShell("xdotool mousemove --window " + window + " 1200 200");
        afterGoto = grabUntil(window, [&](const QImage& image) {
            return image.copy(flashView) != afterSecondRead.copy(flashView);
        });
        EXPECT_TRUE(kovqttest::saveScreenshot(afterGoto, "hexgui-after-goto"));
        EXPECT_NE(afterGoto.copy(flashView), afterSecondRead.copy(flashView)) << "the view moved";
        EXPECT_EQ(afterGoto.copy(readBackView), afterSecondRead.copy(readBackView));
        // The popup's File submenu ("Flash", from "FlashCtrl"): its sixth entry is Save As...
        // (after Load..., Patch..., Reload, Detach and Save).
        const std::string second = openPopup(window, flashView);
        if (!second.empty()) {
            (void)kovqttest::stillPicture(second);
            // The File submenu, painted.
            const std::string file = kovqttest::windowOpenedBy(kovqttest::hostMenu(), [] {
                press({"Down", "Right"});
            });
            if (!file.empty())
                (void)kovqttest::stillPicture(file);
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "hexgui-popup-file"));
            saveDialog =
                kovqttest::windowOpenedBy(kovqttest::titled("^Save Flash as\\.\\.\\.$"), [] {
                    press({"Down", "Down", "Down", "Down", "Down", "Return"});
                });
        }
    }
    if (!saveDialog.empty()) {
        (void)kovqttest::stillPicture(saveDialog);
        kovqttest::focusFileName(saveDialog);
        const QImage unnamed = kovqttest::stillPicture(saveDialog);
        (void)kovqttest::hostShell("xdotool type --delay 20 '" + dir.path("flash.hex") + "'");
        EXPECT_TRUE(kovqttest::saveScreenshot(
            kovqttest::pictureAfterChange(saveDialog, unnamed, QRect()), "hexgui-save-dialog"));
        press({"Return"});
        saved = out.waitForLine("[gui] saved as");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(loaded) << out.text << err;
    ASSERT_EQ(viewCount, 2U) << out.text << err;
    EXPECT_NE(out.text.find("[gui] loaded 320 bytes"), std::string::npos) << out.text;
    ASSERT_NE(programmed, "") << out.text << err;
    EXPECT_NE(programmed.find("ended: done passed true"), std::string::npos) << programmed;
    ASSERT_NE(read, "") << out.text << err;
    EXPECT_NE(read.find("ended: done passed true"), std::string::npos) << read;
    // What was read back is the image.
    const kovtest::cProgramRun first = run("srec_cmp '" + dir.path("in.hex") + "' -intel '" +
                                           dir.path("read1.hex") + "' -intel");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    ASSERT_NE(secondProgram, "") << out.text << err;
    EXPECT_NE(secondProgram.find("ended: done passed true"), std::string::npos) << secondProgram;
    ASSERT_NE(verified, "") << out.text << err;
    EXPECT_NE(verified.find("ended: done passed true"), std::string::npos) << verified;
    ASSERT_NE(secondRead, "") << out.text << err;
    EXPECT_NE(secondRead.find("ended: done passed true"), std::string::npos) << secondRead;
    // The typed byte is on the chip.
    const kovtest::cProgramRun second = run("srec_cmp '" + dir.path("typed.hex") + "' -intel '" +
                                            dir.path("read2.hex") + "' -intel");
    EXPECT_EQ(second.exitCode, 0) << second.output;
    ASSERT_FALSE(popup.empty()) << out.text << err;
    ASSERT_FALSE(gotoDialog.empty()) << out.text << err;
    ASSERT_FALSE(saveDialog.empty()) << out.text << err;
    ASSERT_NE(saved, "") << out.text << err;
    EXPECT_NE(saved.find("saved as " + dir.path("flash.hex") +
                         "; go-to cell 4096; buffer menu Flash\n"),
              std::string::npos)
        << saved;
    // The saved file holds the buffer: the image with the typed byte.
    const kovtest::cProgramRun file = run("srec_cmp '" + dir.path("typed.hex") + "' -intel '" +
                                          dir.path("flash.hex") + "' -intel");
    EXPECT_EQ(file.exitCode, 0) << file.output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

const std::string cGotoScript =
    std::string(kovqttest::cConnectDemoScript) + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
print("[gui] open");
// The cell the go-to dialog took into the focused view's "gotoAddress" (0 until one).
waited = 0;
int cell = 0;
while (cell == 0 && waited < 2400) {
    pause(50);
    waited = waited + 1;
    Model hex("currentHexEdit");
    if (hex.isModel()) cell = hex.gotoAddress;
}
print("[gui] go-to cell ", cell);
// The test's last screenshot done, it goes to another address: then the host may end.
int last = cell;
waited = 0;
while (last == cell && waited < 1200) {
    pause(50);
    waited = waited + 1;
    Model hex("currentHexEdit");
    if (hex.isModel()) last = hex.gotoAddress;
}
exit(0, "[gui] end");
)KSL";

TEST_F(cHexViewGuiXvfb, GotoRefusesAnAddressBeyondTheChipAndTakesItsLastByte) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    FILE* const host = startHost(dir, device, cGotoScript, "goto.ksl");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool open = out.waitFor("[gui] open");
    std::string window;
    if (open)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::vector<QRect> views;
    if (!window.empty())
        views = hexViews(
            grabUntil(window, [](const QImage& shown) { return hexViews(shown).size() == 2; }));
    std::string dialog;
    bool stayed = false;
    bool closed = false;
    if (views.size() == 2) {
        // A click on the Flash view's top margin gives it the focus; Ctrl+G opens the dialog.
        clickAt(window, views[0].center().x(), views[0].top() + 1);
        dialog = kovqttest::windowOpenedBy(kovqttest::titled("^Go to address$"),
                                           [&] { kovqttest::keys(window, {"ctrl+g"}); });
    }
    if (!dialog.empty()) {
        // 0x5000000 lies beyond the 64 MiB chip: the dialog says so below the field, growing
        // for it, and stays.
        const QImage proposed = kovqttest::stillPicture(dialog);
        kovqttest::keys(dialog, {"ctrl+a"});
        (void)kovqttest::hostShell("xdotool type --delay 20 5000000; xdotool key Return");
        const bool grown = !kovqttest::waitForPicture(dialog, [&](const QImage& image) {
                                return image.height() > proposed.height();
                            }).isNull();
        EXPECT_TRUE(grown) << "no refusal showed";
        if (grown) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(dialog),
                                                  "hexgui-goto-beyond-chip"));
        }
        stayed = kovqttest::visibleWindows(kovqttest::titled("^Go to address$")).count(dialog) == 1;
        // The chip's last byte is taken.
        kovqttest::keys(dialog, {"ctrl+a"});
        (void)kovqttest::hostShell("xdotool type --delay 20 3FFFFFF; xdotool key Return");
        closed = kovqttest::windowGone(dialog, std::chrono::seconds(20));
        (void)kovqttest::hostShell("xdotool mousemove --window " + window + " 1200 200");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "hexgui-goto-chip-end"));
        // Another go-to lets the host end.
        clickAt(window, views[0].center().x(), views[0].top() + 1);
        const std::string again = kovqttest::windowOpenedBy(
            kovqttest::titled("^Go to address$"), [&] { kovqttest::keys(window, {"ctrl+g"}); });
        if (!again.empty()) {
            kovqttest::keys(again, {"ctrl+a"});
            (void)kovqttest::hostShell("xdotool type --delay 20 10; xdotool key Return");
        }
    }
    const std::string cell = out.waitForLine("[gui] go-to cell");
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(open) << out.text << err;
    ASSERT_EQ(views.size(), 2U) << out.text << err;
    ASSERT_FALSE(dialog.empty()) << out.text << err;
    EXPECT_TRUE(stayed) << "0x5000000 closed the dialog";
    EXPECT_TRUE(closed) << "0x3FFFFFF left the dialog open";
    EXPECT_NE(cell.find("go-to cell 67108863\n"), std::string::npos) << cell << out.text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// Writes the Intel Hex file path of 0x40 bytes, text repeated from address 0, as an editor
/// saves: into a new file that then takes the name, so that no poll sees half a file.
bool writeImage(const std::string& path, const std::string& text) {
    return run("srec_cat -generate 0 0x40 -repeat-string '" + text + "' -o '" + path +
               ".new' -intel && mv '" + path + ".new' '" + path + "'")
               .exitCode == 0;
}

/// Whether srec_cmp finds file equal to the image of text (as writeImage writes it) with
/// bytes (hex) over it from address at.
bool holds(const std::string& file, const std::string& text, const std::string& bytes,
           unsigned int at = 0) {
    const unsigned int count = static_cast<unsigned int>(bytes.size() / 2);
    std::string over;
    if (count != 0)
        over = " -exclude " + std::to_string(at) + " " + std::to_string(at + count);
    for (unsigned int i = 0; i < count; ++i)
        over += " -generate " + std::to_string(at + i) + " " + std::to_string(at + i + 1) +
                " -constant 0x" + bytes.substr(2 * i, 2);
    return run("srec_cat -generate 0 0x40 -repeat-string '" + text + "'" + over + " -o '" + file +
               ".expected' -intel && srec_cmp '" + file + ".expected' -intel '" + file +
               "' -intel")
               .exitCode == 0;
}

/// The window titled (a regular expression) title, shown after known; empty when none comes.
std::string questionAfter(const std::set<std::string>& known, const std::string& title) {
    return kovqttest::newWindow(known, kovqttest::titled(title));
}

const std::string cEditsScript =
    std::string(kovqttest::cConnectDemoScript) + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
Model ctrl("DocMgr." + key + ".Buffer.FlashCtrl");
ctrl.loadFromFile = "@DIR@/w.hex";
// Tells each new state of the buffer: whether it holds unsaved changes, whether it reloads
// its file at once, and its sum; ends after the third edit has been saved.
string last = "";
int edits = 0;
int steps = 0;
while (steps < 3600) {
    bool unsaved = ctrl.modified;
    bool always = ctrl.autoReloadWatchedFile;
    string u = "no";
    if (unsaved) u = "yes";
    string a = "no";
    if (always) a = "yes";
    string state = "unsaved " + u + " always " + a + " sum " + hex(byteSum(flash), 8);
    if (state != last) {
        // From "unsaved no" to "unsaved yes": one more edit.
        if (unsaved && last.length() > 8) {
            if (last.at(8) == 110) edits = edits + 1;
        }
        print("[gui] state ", state);
        last = state;
        if (edits == 3 && !unsaved) exit(0, "[gui] end");
    }
    pause(50);
    steps = steps + 1;
}
fail("the test did not end");
)KSL";

using cBufferEditsGuiXvfb = kq4apptest::cAppTest;

/// The start of a test on the programmed document: a demo device, the image "in.hex" made of
/// a text, the Qt host on a script up to its "[gui] program" line, the main window and its two
/// hex views (each step empty when the one before did not come).
struct cProgrammedHost {
    /// Starts the host on script (written as name) with the image of text; fails fatally when
    /// the device, the image or the host does not start.
    void start(const std::string& script, const std::string& name, const std::string& text) {
        ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
        ASSERT_TRUE(writeImage(dir.path("in.hex"), text));
        host = startHost(dir, device, script, name);
        ASSERT_NE(host, nullptr);
        out = kovqttest::cHostOutput(host);
        programmed = out.waitForLine("[gui] program");
        if (!programmed.empty())
            window = kovqttest::findWindowMatching("^Quillon$", 30);
        if (!window.empty())
            views = hexViews(
                grabUntil(window, [](const QImage& shown) { return hexViews(shown).size() == 2; }));
    }

    kovqttest::cDemoDevice device;
    kovtest::cTempDir dir;
    FILE* host = nullptr;
    kovqttest::cHostOutput out{nullptr};
    std::string programmed;
    std::string window;
    std::vector<QRect> views;
};

// Edits typed into the Flash view are never dropped without a question: a change of the
// loaded file on disk asks with Keep as the default (Return keeps them), "always reload"
// ticked with Keep stays off, an automatic reload waits while the buffer holds edits; Ctrl+S
// saves into the buffer's file. The document's title shows "*" while edits are unsaved, and
// no more once Ctrl+Z has undone every edit since the file was loaded.
TEST_F(cBufferEditsGuiXvfb, ReloadNeverDropsEditsWithoutAQuestionAndCtrlSSavesIntoTheFile) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    const std::string image = dir.path("w.hex");
    ASSERT_TRUE(writeImage(image, "Kov watch. "));
    FILE* const host = startHost(dir, device, cEditsScript, "edits.ksl");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string start = out.waitForLine("[gui] state");
    std::string window;
    if (!start.empty())
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    std::vector<QRect> views;
    if (!window.empty())
        views = hexViews(
            grabUntil(window, [](const QImage& shown) { return hexViews(shown).size() == 2; }));
    const auto typeIntoFlash = [&](const std::vector<std::string>& keys) {
        clickAt(window, views[0].center().x(), views[0].top() + 1);
        kovqttest::keys(window, keys);
    };
    // Changes the file on disk to text and waits for the question.
    const auto changeFile = [&](const std::string& text) {
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        return writeImage(image, text) ? questionAfter(known, "^File changed on disk$")
                                       : std::string();
    };
    std::string edited, kept, tickedKept, saved, reloaded, secondEdit, undone, redone, waited,
        secondSave;
    bool firstSave = false;
    if (views.size() == 2) {
        typeIntoFlash({"e", "d", "e", "d"});
        edited = out.waitForLine("[gui] state unsaved yes");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "bufferedits-edited-title"));
    }
    if (!edited.empty()) {
        // Return: Keep, the default while the buffer holds edits.
        kept = changeFile("Changed outside. ");
        if (!kept.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(kept, "bufferedits-reload-question-edits"));
            kovqttest::keys(kept, {"Return"});
            EXPECT_TRUE(kovqttest::windowGone(kept, std::chrono::seconds(30)));
        }
    }
    if (!kept.empty()) {
        // "Always reload" ticked, then Keep: the option stays off.
        tickedKept = changeFile("Changed again. ");
        if (!tickedKept.empty()) {
            kovqttest::keys(tickedKept, {"alt+a"});
            EXPECT_TRUE(kovqttest::screenshotOfWindow(tickedKept, "bufferedits-always-then-keep"));
            kovqttest::keys(tickedKept, {"Escape"});
            EXPECT_TRUE(kovqttest::windowGone(tickedKept, std::chrono::seconds(30)));
        }
    }
    if (!tickedKept.empty()) {
        // Ctrl+S saves into w.hex: the edits over the first content.
        typeIntoFlash({"ctrl+s"});
        saved = out.waitForLine("[gui] state unsaved no");
        firstSave = holds(image, "Kov watch. ", "EDED");
    }
    if (!saved.empty()) {
        // Without edits: "always reload" and Reload.
        const std::string question = changeFile("Reloaded. ");
        if (!question.empty()) {
            kovqttest::keys(question, {"alt+a", "alt+r"});
            reloaded = out.waitForLine("[gui] state unsaved no always yes");
        }
    }
    std::string beforeEdit;
    if (!reloaded.empty()) {
        typeIntoFlash({"b", "e", "e", "f"});
        secondEdit = out.waitForLine("[gui] state unsaved yes always yes");
        // The state line before the edit.
        beforeEdit = out.text.substr(0, out.text.rfind(secondEdit));
    }
    if (!secondEdit.empty()) {
        // Both cells undone: the buffer holds its file's bytes, nothing is unsaved.
        typeIntoFlash({"ctrl+z", "ctrl+z"});
        undone = out.waitForLine("[gui] state unsaved no always yes");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "bufferedits-undone-title"));
    }
    if (!undone.empty()) {
        typeIntoFlash({"ctrl+y", "ctrl+y"});
        redone = out.waitForLine("[gui] state unsaved yes always yes");
    }
    if (!redone.empty()) {
        // The file changes again: with edits, "always reload" asks too.
        waited = changeFile("Not automatic. ");
        if (!waited.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(waited, "bufferedits-always-reload-asks"));
            kovqttest::keys(waited, {"Return"});
            EXPECT_TRUE(kovqttest::windowGone(waited, std::chrono::seconds(30)));
            typeIntoFlash({"ctrl+s"});
            secondSave = out.waitForLine("[gui] state unsaved no always yes");
        }
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(start, "") << out.text << err;
    EXPECT_NE(start.find("unsaved no always no"), std::string::npos) << "a load is no change";
    ASSERT_EQ(views.size(), 2U) << out.text << err;
    ASSERT_NE(edited, "") << out.text << err;
    ASSERT_FALSE(kept.empty()) << "no question before the reload\n" << out.text << err;
    ASSERT_FALSE(tickedKept.empty()) << "Return reloaded over the edits\n" << out.text << err;
    ASSERT_NE(saved, "") << "Ctrl+S did not save\n" << out.text << err;
    EXPECT_NE(saved.find("always no"), std::string::npos) << "Keep switched always reload on";
    EXPECT_TRUE(firstSave) << "w.hex holds not the edits\n" << out.text;
    ASSERT_NE(reloaded, "") << out.text << err;
    ASSERT_NE(secondEdit, "") << out.text << err;
    ASSERT_NE(undone, "") << "every edit undone, still unsaved\n" << out.text << err;
    // The sum the buffer had before the edit.
    EXPECT_EQ(undone.substr(undone.find("sum")), beforeEdit.substr(beforeEdit.rfind("sum")))
        << "the undo did not bring the file's bytes back";
    ASSERT_NE(redone, "") << out.text << err;
    ASSERT_FALSE(waited.empty()) << "always reload dropped the edits\n" << out.text << err;
    ASSERT_NE(secondSave, "") << out.text << err;
    // Typed where the cursor stood after the first edit.
    EXPECT_TRUE(holds(image, "Reloaded. ", "BEEF", 2)) << kovtest::readFile(image) << out.text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

const std::string cLoadOverEditsScript =
    std::string(kovqttest::cConnectDemoScript) + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
Model flashCtrl("DocMgr." + key + ".Buffer.FlashCtrl");
Model readCtrl("DocMgr." + key + ".Buffer.ReadBackCtrl");
flashCtrl.loadFromFile = "@DIR@/in.hex";
Model j("DocMgr." + key + ".Job");
// Waits (bounded) for the running action's end; its state.
string ended() {
    int steps = 0;
    string s = j.sState;
    while (s != "done" && s != "failed" && steps < 6000) { pause(50); steps = steps + 1; s = j.sState; }
    return s;
}
j.sAction = "program";
string programmed = ended();
bool f = flashCtrl.modified;
bool r = readCtrl.modified;
print("[gui] program ", programmed, ": unsaved ", f, " ", r);
// The test starts Read with Alt+R.
int steps = 0;
string s = j.sState;
while (s != "running" && steps < 6000) { pause(20); steps = steps + 1; s = j.sState; }
print("[gui] read ", ended());
steps = 0;
while (isOpen(key) && steps < 6000) { pause(50); steps = steps + 1; }
print("[gui] closed ", !isOpen(key));
exit(0, "[gui] end");
)KSL";

// A load, a program and a serial-free read-back count only as far as the user made them:
// Program leaves nothing unsaved; Load... (Ctrl+O) and the popup's File › Reload over an edit
// ask first (Return on the reload question keeps the edit); after the Go to
// dialog the document's keys (Alt+R) work at once; closing asks about the edit and the data
// read from the chip, and Save writes the Flash into its file and asks for the read-back's
// file with a dialog that names the buffer.
TEST_F(cBufferEditsGuiXvfb, LoadOverAnEditAsksAndCloseNamesWhatTheUserChanged) {
    cProgrammedHost started;
    ASSERT_NO_FATAL_FAILURE(started.start(cLoadOverEditsScript, "load.ksl", "Kov image. "));
    kovqttest::cHostOutput& out = started.out;
    const std::string& window = started.window;
    const std::vector<QRect>& views = started.views;
    std::string loadQuestion, reloadQuestion, gotoDialog, read, closeQuestion, saveDialog, closed;
    if (views.size() == 2) {
        clickAt(window, views[0].center().x(), views[0].top() + 1);
        kovqttest::keys(window, {"1", "2"});
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+o"});
        loadQuestion = questionAfter(known, "^Unsaved changes$");
    }
    if (!loadQuestion.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(loadQuestion, "bufferedits-load-over-edit"));
        kovqttest::keys(loadQuestion, {"alt+c"});
        EXPECT_TRUE(kovqttest::windowGone(loadQuestion, std::chrono::seconds(30)));
        // The popup's File › Reload over the edit asks too.
        const std::string popup = openPopup(window, views[0]);
        if (!popup.empty()) {
            (void)kovqttest::stillPicture(popup);
            const std::string file = kovqttest::windowOpenedBy(kovqttest::hostMenu(), [] {
                press({"Down", "Right"});
            });
            if (!file.empty()) {
                (void)kovqttest::stillPicture(file);
                reloadQuestion = kovqttest::windowOpenedBy(
                    kovqttest::titled("^Unsaved changes$"),
                    [] { press({"Down", "Down", "Return"}); });
            }
        }
    }
    if (!reloadQuestion.empty()) {
        EXPECT_TRUE(
            kovqttest::screenshotOfWindow(reloadQuestion, "bufferedits-menu-reload-over-edit"));
        // Return: Keep, the default.
        kovqttest::keys(reloadQuestion, {"Return"});
        EXPECT_TRUE(kovqttest::windowGone(reloadQuestion, std::chrono::seconds(30)));
        gotoDialog = kovqttest::windowOpenedBy(kovqttest::titled("^Go to address$"),
                                               [&] { kovqttest::keys(window, {"ctrl+g"}); });
    }
    if (!gotoDialog.empty()) {
        (void)kovqttest::hostShell("xdotool type --delay 20 40; xdotool key Return");
        EXPECT_TRUE(kovqttest::windowGone(gotoDialog, std::chrono::seconds(30)));
        // No click: the document's keys work at once.
        kovqttest::keys(window, {"alt+r"});
        read = out.waitForLine("[gui] read");
    }
    if (!read.empty()) {
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"ctrl+w"});
        closeQuestion = questionAfter(known, "^Unsaved changes$");
    }
    if (!closeQuestion.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(closeQuestion, "bufferedits-unsaved-names"));
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(closeQuestion, {"alt+s"});
        saveDialog = questionAfter(known, "^Save ReadBack as");
    }
    if (!saveDialog.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(saveDialog, "bufferedits-save-readback-dialog"));
        // The dialog may show before it takes keys: typed again until it goes.
        for (int attempt = 0; attempt < 3; ++attempt) {
            kovqttest::keys(saveDialog, {"ctrl+a"});
            (void)kovqttest::hostShell("xdotool type --delay 20 '" + started.dir.path("read.hex") +
                                       "'; xdotool key Return");
            if (kovqttest::windowGone(saveDialog, std::chrono::seconds(20)))
                break;
        }
        closed = out.waitForLine("[gui] closed");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(started.host);
    const std::string err = kovtest::readFile(started.dir.path("stderr.txt"));
    ASSERT_NE(started.programmed, "") << out.text << err;
    EXPECT_NE(started.programmed.find("program done: unsaved false false"), std::string::npos)
        << started.programmed;
    ASSERT_EQ(views.size(), 2U) << out.text << err;
    ASSERT_FALSE(loadQuestion.empty()) << "Ctrl+O over the edit asked nothing\n" << out.text << err;
    ASSERT_FALSE(reloadQuestion.empty())
        << "File › Reload over the edit asked nothing\n" << out.text << err;
    ASSERT_FALSE(gotoDialog.empty()) << out.text << err;
    ASSERT_NE(read, "") << "Alt+R after Go to did nothing\n" << out.text << err;
    EXPECT_NE(read.find("read done"), std::string::npos) << read;
    ASSERT_FALSE(closeQuestion.empty()) << out.text << err;
    ASSERT_FALSE(saveDialog.empty()) << "no save dialog named ReadBack\n" << out.text << err;
    ASSERT_NE(closed, "") << out.text << err;
    EXPECT_NE(closed.find("closed true"), std::string::npos) << closed;
    // The Flash was saved into its file with the edit; the read-back holds the image.
    EXPECT_TRUE(holds(started.dir.path("in.hex"), "Kov image. ", "12"));
    EXPECT_TRUE(holds(started.dir.path("read.hex"), "Kov image. ", ""));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

const std::string cReadOverEditScript =
    std::string(kovqttest::cConnectDemoScript) + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
string flash = "DocMgr." + key + ".Buffer.Flash";
string readBack = "DocMgr." + key + ".Buffer.ReadBack";
Model flashCtrl("DocMgr." + key + ".Buffer.FlashCtrl");
Model readCtrl("DocMgr." + key + ".Buffer.ReadBackCtrl");
flashCtrl.loadFromFile = "@DIR@/in.hex";
Model j("DocMgr." + key + ".Job");
j.sAction = "program";
int steps = 0;
string s = j.sState;
while (s != "done" && s != "failed" && steps < 6000) { pause(50); steps = steps + 1; s = j.sState; }
print("[gui] program ", s, " flash ", hex(byteSum(flash), 8));
// Tells each new state of ReadBack and the job; ends once a read has passed. A starting read
// names itself before its state leaves the program's "done": it has ended once ReadBack no
// longer holds what it held before the read.
string last = "";
string before = "";
steps = 0;
while (steps < 6000) {
    bool edited = readCtrl.modified;
    string e = "no";
    if (edited) e = "yes";
    s = j.sState;
    string sum = hex(byteSum(readBack), 8);
    string state = "unsaved " + e + " job " + s + " sum " + sum;
    if (state != last) {
        print("[gui] state ", state);
        last = state;
    }
    string action = j.sRunningAction;
    if (action != "read") before = sum;
    if (action == "read" && s == "done" && sum != before) {
        print("[gui] read, sum ", hex(byteSum(readBack), 8));
        // Once the test has typed into Flash, the script closes the document: its close asks
        // about the edit and the data read, as the user's does; the test keeps the document
        // once, then lets it go.
        steps = 0;
        bool typed = flashCtrl.modified;
        while (!typed && steps < 6000) { pause(50); steps = steps + 1; typed = flashCtrl.modified; }
        int tries = 0;
        while (isOpen(key) && tries < 2) {
            tries = tries + 1;
            try {
                docs.closeDocument(key);
                print("[gui] closed");
            } catch (string why) {
                print("[gui] kept: ", why);
            }
        }
        exit(0, "[gui] end");
    }
    pause(50);
    steps = steps + 1;
}
fail("the test did not end");
)KSL";

// Read over an edit typed into the ReadBack view asks Save / Discard / Cancel first: Cancel
// keeps the edit (a second Read asks again), Discard reads the chip over it, and the read-back
// then equals the programmed image; the script's closeDocument then asks about the data read
// as the user's close does (Cancel keeps the document and tells the script why).
TEST_F(cBufferEditsGuiXvfb, ReadOverAnEditOfTheReadBackAsksFirst) {
    cProgrammedHost started;
    ASSERT_NO_FATAL_FAILURE(started.start(cReadOverEditScript, "read.ksl", "Kov read. "));
    kovqttest::cHostOutput& out = started.out;
    const std::string& window = started.window;
    const std::vector<QRect>& views = started.views;
    // Alt+R from the document; the question that comes, empty when none.
    const auto readAsks = [&] {
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(window, {"alt+r"});
        return questionAfter(known, "^Unsaved changes$");
    };
    std::string edited, cancelled, discarded, read, keptQuestion, kept, closed;
    if (views.size() == 2) {
        clickAt(window, views[1].center().x(), views[1].top() + 1);
        kovqttest::keys(window, {"1", "2"});
        edited = out.waitForLine("[gui] state unsaved yes");
    }
    if (!edited.empty()) {
        cancelled = readAsks();
        if (!cancelled.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(cancelled, "bufferedits-read-over-edit"));
            kovqttest::keys(cancelled, {"alt+c"});
            EXPECT_TRUE(kovqttest::windowGone(cancelled, std::chrono::seconds(30)));
            // The edit stayed: Read asks again.
            discarded = readAsks();
        }
    }
    if (!discarded.empty()) {
        kovqttest::keys(discarded, {"alt+d"});
        EXPECT_TRUE(kovqttest::windowGone(discarded, std::chrono::seconds(30)));
        read = out.waitForLine("[gui] read, sum");
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "bufferedits-read-after-discard"));
        // A byte typed into Flash lets the script close the document: Cancel keeps it,
        // Discard lets it go.
        std::set<std::string> known = kovqttest::allVisibleWindows();
        clickAt(window, views[0].center().x(), views[0].top() + 1);
        kovqttest::keys(window, {"3"});
        keptQuestion = questionAfter(known, "^Unsaved changes$");
        if (!keptQuestion.empty()) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(keptQuestion, "bufferedits-script-close"));
        }
        if (!keptQuestion.empty()) {
            known = kovqttest::allVisibleWindows();
            kovqttest::keys(keptQuestion, {"alt+c"});
            kept = out.waitForLine("[gui] kept");
            const std::string again = questionAfter(known, "^Unsaved changes$");
            if (!again.empty())
                kovqttest::keys(again, {"alt+d"});
            closed = out.waitForLine("[gui] closed");
        }
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(started.host);
    const std::string err = kovtest::readFile(started.dir.path("stderr.txt"));
    ASSERT_NE(started.programmed.find("program done"), std::string::npos) << out.text << err;
    ASSERT_EQ(views.size(), 2U) << out.text << err;
    ASSERT_NE(edited, "") << out.text << err;
    ASSERT_FALSE(cancelled.empty()) << "Read over the edit asked nothing\n" << out.text << err;
    ASSERT_FALSE(discarded.empty()) << "Cancel dropped the edit\n" << out.text << err;
    ASSERT_NE(read, "") << out.text << err;
    // The read-back holds the programmed image, not the edit.
    const std::string flashSum =
        started.programmed.substr(started.programmed.find("flash ") + 6, 8);
    EXPECT_NE(read.find("sum " + flashSum), std::string::npos) << read << "\n"
                                                               << started.programmed;
    ASSERT_FALSE(keptQuestion.empty()) << "the script's close asked nothing\n" << out.text << err;
    EXPECT_NE(kept.find("The document \"Demo DemoChip DIP8\" stays open"), std::string::npos)
        << out.text << err;
    EXPECT_NE(closed, "") << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

const std::string cTwoDocumentsScript =
    std::string(kovqttest::cConnectDemoScript) + kovqttest::cOpenChipDocumentScript + R"KSL(
if (!isOpen(key)) fail("the document did not open");
string second = docs.newDocumentByDevice("@CHIP@");
waited = 0;
while (!isOpen(second) && waited < 2400) { pause(50); waited = waited + 1; }
// A patch is an edit of the user's: the second document has unsaved changes.
Model ctrl("DocMgr." + second + ".Buffer.FlashCtrl");
ctrl.patchFromFile = "@DIR@/p.hex";
bool edited = ctrl.modified;
print("[gui] two open, second edited ", edited);
int tries = 0;
while (isOpen(second) && tries < 2) {
    tries = tries + 1;
    try {
        docs.closeDocument(second);
        print("[gui] closed");
    } catch (string why) {
        print("[gui] kept: ", why);
    }
}
exit(0, "[gui] end");
)KSL";

// Two documents of one chip are told apart by a number in their titles and in the question
// that names the edited one when a script closes it.
TEST_F(cBufferEditsGuiXvfb, TwoDocumentsOfOneChipAreToldApartAlsoInTheQuestion) {
    kovqttest::cDemoDevice device;
    ASSERT_FALSE(device.address.empty()) << "the demo device process did not start";
    kovtest::cTempDir dir;
    ASSERT_TRUE(writeImage(dir.path("p.hex"), "Patch. "));
    const std::set<std::string> before = kovqttest::allVisibleWindows();
    FILE* const host = startHost(dir, device, cTwoDocumentsScript, "two.ksl");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, question, kept, again, closed;
    const std::string open = out.waitForLine("[gui] two open");
    if (!open.empty()) {
        window = kovqttest::findWindowMatching("^Quillon$", 30);
        question = questionAfter(before, "^Unsaved changes$");
    }
    if (!question.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(question, "bufferedits-second-document-question"));
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "bufferedits-two-documents"));
        const std::set<std::string> known = kovqttest::allVisibleWindows();
        kovqttest::keys(question, {"Escape"});
        kept = out.waitForLine("[gui] kept");
        again = questionAfter(known, "^Unsaved changes$");
        if (!again.empty())
            kovqttest::keys(again, {"alt+d"});
        closed = out.waitForLine("[gui] closed");
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_NE(open.find("second edited true"), std::string::npos) << out.text << err;
    ASSERT_FALSE(question.empty()) << out.text << err;
    EXPECT_NE(kept.find("The document \"Demo DemoChip DIP8 (2)\" stays open"), std::string::npos)
        << out.text << err;
    EXPECT_NE(closed, "") << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
