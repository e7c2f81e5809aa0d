// The Qt host on its GUI configuration on a real X server, driven with xdotool through its
// Tools menu: the menu lists a user script of the test's own scripts folder (its file name
// not ASCII), and choosing it runs the script: its message reaches the log file, and the menu
// offers to run it again. Its
// sub-menu "Form designer" opens the form designer, in which real input builds a form, binds
// its line edit and saves it; deployed at "/" by a second run, the form looks like the
// designer's preview and typing into it edits the node.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../gui/inkcompare.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "toolshost.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

using cToolsMenuXvfb = kq4apptest::cAppTest;

/// The xdotool command line that clicks at x, y inside window.
std::string click(const std::string& window, int x, int y) {
    return kovqttest::clickCommand(window, x, y);
}

/// Clicks at x, y inside window.
void clickAt(const std::string& window, int x, int y) {
    (void)kovqttest::hostShell(click(window, x, y));
}

/// Clicks at x, y inside window and waits until the part area of the window has changed and
/// the window is still; false when it does not change.
bool clickChanges(const std::string& window, int x, int y, const QRect& area) {
    const QImage before = kovqttest::stillPicture(window, 30000, area);
    clickAt(window, x, y);
    return !kovqttest::pictureAfterChange(window, before, area).isNull();
}

/// Types text (no quotes in it) into the focused widget and presses Return.
void typeAndReturn(const std::string& text) {
    (void)kovqttest::hostShell("xdotool type --delay 40 '" + text +
                               "' && xdotool key --clearmodifiers Return");
}

/// typeAndReturn into window, waiting until the part area of the window has changed and the
/// window is still; false when it does not change.
bool typeChanges(const std::string& window, const std::string& text, const QRect& area) {
    const QImage before = kovqttest::stillPicture(window, 30000, area);
    typeAndReturn(text);
    return !kovqttest::pictureAfterChange(window, before, area).isNull();
}

// The editor at 1270 x 1000: its dialog layout tree lists a row every 14 pixels, the preview
// area shows the page.
const QRect cPreviewArea(25, 60, 930, 560);
const QRect cTreeArea(1000, 40, 270, 80);
const QRect cTableArea(0, 665, 815, 280);

/// The middle of the Properties table's row-th row (from 0) below its header-th section
/// header (from 0: "Element", "Model", "View"), read off a still picture of the editor; 0 when it shows
/// none. A row's height follows its text, so the rows are found between the grid lines.
int tableRow(const std::string& editor, int header, int row) {
    const QImage shown = kovqttest::stillPicture(editor);
    if (shown.isNull())
        return 0;
    const auto grid = [&](int y) {
        const QRgb pixel = shown.pixel(100, y);
        return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) < 215;
    };
    const auto sectionHeader = [&](int y) { return shown.pixel(100, y) == qRgb(210, 230, 230); };
    int headers = -1;
    int rows = -1;
    for (int y = cTableArea.top(); y <= cTableArea.bottom(); ++y) {
        if (grid(y))
            continue;
        int end = y;
        while (end < cTableArea.bottom() && !grid(end + 1))
            ++end;
        if (sectionHeader(y)) {
            ++headers;
            rows = -1;
        } else if (headers == header && ++rows == row) {
            return (y + end) / 2;
        }
        y = end;
    }
    return 0;
}

/// Whether the layout tree (a picture of cTreeArea) shows a row at y: its text or its
/// selection.
bool rowShown(const QImage& tree, int y) {
    for (int row = y - 4; row <= y + 4; ++row)
        for (int col = 1060; col < 1240; ++col)
            if (qGray(tree.pixel(col - cTreeArea.x(), row - cTreeArea.y())) < 200)
                return true;
    return false;
}

/// Whether the layout tree's (a picture of cTreeArea) row at y is selected (the selection's
/// blue).
bool rowSelected(const QImage& tree, int y) {
    const QRgb pixel = tree.pixel(1250 - cTreeArea.x(), y - cTreeArea.y());
    return qBlue(pixel) > qRed(pixel) + 80;
}

/// Waits until the editor's layout tree shows a row at y.
bool waitForRow(const std::string& editor, int y) {
    return !kovqttest::waitForPicture(
                editor, [&](const QImage& i) { return rowShown(i, y); }, 30000, cTreeArea)
                .isNull();
}

/// Presses key in the editor and waits until the Properties table, which shows the
/// properties of the tree's current element a moment after it changed, shows others: the
/// palette's letters act on that element only from then on.
bool keyChangesTable(const std::string& editor, const std::string& key) {
    const QImage before = kovqttest::stillPicture(editor, 30000, cTableArea);
    kovtoolstest::keyIn(editor, key);
    return !kovqttest::pictureAfterChange(editor, before, cTableArea).isNull();
}

/// Selects the layout tree's row at y with a click and waits until it shows selected and,
/// for another element than the current one (activates), until the Properties table shows
/// the element's properties.
bool selectRow(const std::string& editor, int x, int y, bool activates) {
    const QImage before = kovqttest::stillPicture(editor, 30000, cTableArea);
    clickAt(editor, x, y);
    return !kovqttest::waitForPicture(
                editor, [&](const QImage& i) { return rowSelected(i, y); }, 30000, cTreeArea)
                .isNull() &&
           (!activates || !kovqttest::pictureAfterChange(editor, before, cTableArea).isNull());
}

/// Where the preview area (the black rectangle of the editor at 1270 x 1000) shows its page:
/// the bounds of its grey pixels (the selection's yellow marks left out).
QRect previewPage(const QImage& editor) {
    QRect page;
    for (int row = 70; row < 620; ++row)
        for (int col = 35; col < 960; ++col) {
            const QRgb pixel = editor.pixel(col, row);
            if (qGray(pixel) > 40 && std::abs(qRed(pixel) - qBlue(pixel)) < 24 &&
                std::abs(qGreen(pixel) - qBlue(pixel)) < 24)
                page |= QRect(col, row, 1, 1);
        }
    return page;
}

TEST_F(cToolsMenuXvfb, ListsAUserScriptAndRunsIt) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("scripts"));
    // A file name that is not ASCII ("grüße.qns").
    const std::string script = "gr\xC3\xBC\xC3\x9F" "e.qns";
    kovtest::writeFile(dir.path("scripts/" + script), R"KSL(// MenuName: Say hello
print("hello from the tools menu");
)KSL");
    const std::string log = dir.path("log.txt");
    // The host's script switches the log file on and reports the menu's caption for running
    // the last script again, which names the script once it has run.
    kovtest::writeFile(dir.path("tools.ksl"), kovtoolstest::logFileScript(log) + R"KSL(
string caption() {
    Model tools("tools");
    return tools.ExecLastAgainCaption;
}
print("[tools] started: ", caption());
int waited = 0;
while (caption() == "Res&tart last script" && waited < 2400) {
    pause(50);
    waited = waited + 1;
}
print("[tools] ran: ", caption());
// The test opens the menu once more meanwhile; a loaded machine may take seconds for it.
pause(5000);
exit(0, "[tools] end");
)KSL");
    kovtoolstest::cToolsHost host(dir, "tools.ksl");
    ASSERT_TRUE(host.started("[tools] started")) << host.report();
    EXPECT_NE(host.out->last.find("started: Res&tart last script\n"), std::string::npos)
        << host.out->last;
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
    ASSERT_FALSE(window.empty()) << host.report();
    // The splash screen closes once the window is ready.
    ASSERT_TRUE(kovqttest::noHostPopup()) << host.report();
    // The Tools menu opens with its first entry, the script, active.
    const std::string menu = kovtoolstest::popupOf("xdotool windowfocus --sync " + window +
                                                   " key --clearmodifiers alt+t");
    ASSERT_FALSE(menu.empty()) << host.report();
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-menu"));
    (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
    const std::string ran = host.out->waitForLine("[tools] ran");
    if (!ran.empty() && kovqttest::noHostPopup()) {
        const std::string again = kovtoolstest::popupOf("xdotool windowfocus --sync " + window +
                                                        " key --clearmodifiers alt+t");
        EXPECT_FALSE(again.empty()) << host.report();
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-menu-ran"));
        (void)kovqttest::hostShell("xdotool key --clearmodifiers Escape");
    }
    const int status = host.end();
    EXPECT_NE(ran.find("Res&tart last script (" + script + ")"), std::string::npos)
        << ran << host.report();
    EXPECT_NE(kovtest::readFile(log).find("hello from the tools menu"), std::string::npos)
        << kovtest::readFile(log) << host.report();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << host.report();
}

TEST_F(cToolsMenuXvfb, TheFormDesignerBuildsAFormThatEditsANodeWhereverItIsDeployed) {
    kovtest::cTempDir dir;
    const std::string form = dir.path("entry.xui");
    kovtest::writeFile(dir.path("designer.ksl"), R"KSL(
print("[f6] started");
pause(600000);
)KSL");
    QImage preview;
    {
        kovtoolstest::cToolsHost host(dir, "designer.ksl");
        const std::string editor = host.openFormDesigner("[f6] started", "tools-menu-designer");
        ASSERT_FALSE(editor.empty());
        // The places below are those of the editor at 1270 x 1000 in the screen's corner.
        (void)kovqttest::hostShell("xdotool windowmove " + editor + " 0 0 windowsize " + editor +
                                   " 1270 1000");
        ASSERT_FALSE(kovqttest::waitForPicture(editor, [](const QImage& i) {
                         return i.size() == QSize(1270, 1000);
                     }).isNull());
        ASSERT_FALSE(kovqttest::stillPicture(editor).isNull());
        // The palette's letters of this configuration: V a vertical box at the root; in the
        // box (its layout tree row selected) L a label and B a button. The line edit has no
        // letter left: Add (letter), Input, LineEdit.
        const int box = 59;
        const int rows[] = {73, 87, 101}; // the box's children
        // Each input waits for what the one before it shows: a new row, a selected row, an
        // open menu, a cell's editor, the preview with the new text.
        // A new element's row is current, or its parent's for a label, line edit or button.
        ASSERT_TRUE(keyChangesTable(editor, "v")) << host.report();
        ASSERT_TRUE(waitForRow(editor, box)) << host.report();
        ASSERT_TRUE(selectRow(editor, 1085, box, false)) << host.report();
        kovtoolstest::keyIn(editor, "l");
        ASSERT_TRUE(waitForRow(editor, rows[0])) << host.report();
        ASSERT_TRUE(selectRow(editor, 1085, box, false)) << host.report();
        // Add (letter), its sub-menu Input (opened by the pointer resting on it), its LineEdit.
        ASSERT_FALSE(kovtoolstest::popupOf(click(editor, 100, 8)).empty()) << host.report();
        ASSERT_FALSE(kovtoolstest::popupOf("xdotool mousemove --window " + editor + " 130 139")
                         .empty())
            << host.report();
        (void)kovqttest::hostShell("xdotool mousemove --window " + editor +
                                   " 250 139 mousemove --window " + editor + " 250 161 click 1");
        ASSERT_TRUE(kovqttest::noHostPopup()) << host.report();
        ASSERT_TRUE(waitForRow(editor, rows[1])) << host.report();
        ASSERT_TRUE(selectRow(editor, 1085, box, false)) << host.report();
        kovtoolstest::keyIn(editor, "b");
        ASSERT_TRUE(waitForRow(editor, rows[2])) << host.report();
        // The label's text in the first row of its properties' "View" section ("Label").
        ASSERT_TRUE(selectRow(editor, 1094, rows[0], true)) << host.report();
        const int labelText = tableRow(editor, 2, 0);
        ASSERT_NE(labelText, 0) << host.report();
        ASSERT_TRUE(clickChanges(editor, 357, labelText, QRect(225, labelText - 10, 300, 20)))
            << host.report();
        ASSERT_TRUE(typeChanges(editor, "Auto-start script:", cPreviewArea)) << host.report();
        // The line edit bound through the location editor.
        ASSERT_TRUE(selectRow(editor, 1094, rows[1], true)) << host.report();
        ASSERT_TRUE(clickChanges(editor, 1164, 639, QRect(1060, 628, 190, 22))) << host.report();
        ASSERT_TRUE(typeChanges(editor, "tools.AutoStartScriptFullPath", QRect(1060, 628, 190, 22)))
            << host.report();
        // The button accepts ("ModelType", the "Model" section's second row: the third
        // choice) and reads "OK" (the "View" section's "Label", found again: the chosen
        // type's row is higher than before).
        ASSERT_TRUE(selectRow(editor, 1094, rows[2], true)) << host.report();
        const int modelType = tableRow(editor, 1, 1);
        ASSERT_NE(modelType, 0) << host.report();
        ASSERT_TRUE(clickChanges(editor, 300, modelType, QRect(225, modelType - 10, 300, 20)))
            << host.report();
        ASSERT_FALSE(kovtoolstest::popupOf(click(editor, 365, modelType)).empty())
            << host.report();
        (void)kovqttest::hostShell("xdotool key --clearmodifiers Down Down Return");
        ASSERT_TRUE(kovqttest::noHostPopup()) << host.report();
        const int buttonText = tableRow(editor, 2, 0);
        ASSERT_NE(buttonText, 0) << host.report();
        ASSERT_TRUE(clickChanges(editor, 300, buttonText, QRect(225, buttonText - 10, 300, 20)))
            << host.report();
        ASSERT_TRUE(typeChanges(editor, "OK", cPreviewArea)) << host.report();
        const QImage shown = kovqttest::stillPicture(editor);
        EXPECT_TRUE(kovqttest::saveScreenshot(shown, "tools-designer-form"));
        // Ctrl+S asks for the name in the file dialog.
        kovtoolstest::keyIn(editor, "ctrl+s");
        const std::string save = kovqttest::findWindow("Specify a name for the Form", 20);
        ASSERT_FALSE(save.empty()) << host.report();
        kovtoolstest::keyIn(save, "ctrl+a");
        typeAndReturn(form);
        // The whole form written, up to its root's end (a file not yet there reads as
        // "<missing>").
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return kovtest::readFile(form).find("</Form>") != std::string::npos; }, 30000))
            << host.report();
        preview = shown;
    }
    // The saved form: a box with the label, the bound line edit and the accept button.
    const std::string saved = kovtest::readFile(form);
    const std::size_t label = saved.find("<Element ContextType=\"Label\">");
    const std::size_t edit = saved.find("<Element ContextType=\"LineEdit\">");
    const std::size_t button = saved.find("<Element ContextType=\"PushButton\">");
    EXPECT_NE(saved.find("<Element ContextType=\"VBox\">"), std::string::npos) << saved;
    EXPECT_TRUE(label < edit && edit < button && button != std::string::npos) << saved;
    EXPECT_NE(saved.find("Auto-start script:"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<ModelParam Type=\"AsciiString\">tools</ModelParam>"), std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<Element Type=\"AsciiString\">AutoStartScriptFullPath</Element>"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("closeAccept"), std::string::npos) << saved;

    // A second run deploys it at "/"; its script reports what the line edit writes.
    kovtest::writeFile(dir.path("deployed.ksl"), R"KSL(
string typed() {
    Model tools("tools");
    return tools.AutoStartScriptFullPath;
}
print("[f6] started: [", typed(), "]");
int waited = 0;
while (typed() == "" && waited < 2400) {
    pause(50);
    waited = waited + 1;
}
print("[f6] typed: [", typed(), "]");
pause(500);
exit(0, "[f6] end");
)KSL");
    kovtoolstest::cToolsHost host(dir, "deployed.ksl", form);
    ASSERT_TRUE(host.started("[f6] started: []")) << host.report();
    const std::string deployed = kovqttest::findWindow("Form", 30);
    ASSERT_FALSE(deployed.empty()) << host.report();
    (void)kovqttest::hostShell("xdotool windowraise " + deployed);
    // At the size of the preview's page it looks like the page, in other colours.
    const QRect area = previewPage(preview);
    ASSERT_FALSE(area.isEmpty());
    const QImage page = preview.copy(area);
    (void)kovqttest::hostShell("xdotool windowsize " + deployed + " " +
                               std::to_string(area.width()) + " " + std::to_string(area.height()));
    constexpr double cTolerance = 0.06;
    // The form at that size once it has painted itself there (at most 30 s); the checks
    // below look at the picture it shows then.
    QImage built = kovqttest::waitForPicture(deployed, [&](const QImage& i) {
        return i.size() == area.size() && kovqttest::edgeDifference(page, i) < cTolerance;
    });
    if (built.isNull())
        built = kovqttest::stillPicture(deployed);
    EXPECT_TRUE(kovqttest::saveScreenshot(page, "tools-designer-preview"));
    EXPECT_TRUE(kovqttest::saveScreenshot(built, "tools-designer-deployed"));
    // The preview's label keeps its dark background, whose border makes edges of its own.
    EXPECT_LT(kovqttest::edgeDifference(page, built), cTolerance);
    // Neither a blank picture nor the page a few pixels off passes for it.
    QImage blank = built.copy();
    blank.fill(built.pixel(0, 0));
    EXPECT_GT(kovqttest::edgeDifference(blank, built), cTolerance);
    const QImage moved = preview.copy(area.translated(0, 5));
    EXPECT_GT(kovqttest::edgeDifference(moved, built), cTolerance);
    // Typing into the line edit (below the label) and Return write the node.
    clickAt(deployed, built.width() / 2, built.height() * 2 / 5);
    typeAndReturn("typed.qns");
    const std::string typed = host.out->waitForLine("[f6] typed");
    const int status = host.end();
    EXPECT_NE(typed.find("[typed.qns]"), std::string::npos) << typed << host.report();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << host.report();
}

} // namespace
