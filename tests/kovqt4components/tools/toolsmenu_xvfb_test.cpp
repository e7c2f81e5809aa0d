// The Qt host on its GUI configuration on a real X server, driven with xdotool through its
// Tools menu: the menu lists a user script of the test's own scripts folder, and choosing it
// runs the script: its message reaches the log file, and the menu offers to run it again. Its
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
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

using cToolsMenuXvfb = kq4apptest::cAppTest;

/// Clicks at x, y inside window.
void clickAt(const std::string& window, int x, int y) {
    (void)kovqttest::hostShell("xdotool mousemove --window " + window + " " + std::to_string(x) +
                               " " + std::to_string(y) + " click 1 sleep 0.6");
}

/// Types text (no quotes in it) into the focused widget and presses Return.
void typeAndReturn(const std::string& text) {
    (void)kovqttest::hostShell("xdotool type --delay 40 '" + text +
                               "' && xdotool key --clearmodifiers Return sleep 0.6");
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
    kovtest::writeFile(dir.path("scripts/hello.qns"), R"KSL(// MenuName: Say hello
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
while (caption() == "Restart last script." && waited < 2400) {
    pause(50);
    waited = waited + 1;
}
print("[tools] ran: ", caption());
pause(1000);
exit(0, "[tools] end");
)KSL");
    kovtoolstest::cToolsHost host(dir, "tools.ksl");
    ASSERT_TRUE(host.started("[tools] started")) << host.report();
    EXPECT_NE(host.out->last.find("started: Restart last script.\n"), std::string::npos)
        << host.out->last;
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
    ASSERT_FALSE(window.empty()) << host.report();
    QTest::qWait(1000);
    // The Tools menu opens with its first entry, the script, active.
    kovtoolstest::keyIn(window, "alt+t");
    QTest::qWait(500);
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-menu"));
    (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
    const std::string ran = host.out->waitForLine("[tools] ran");
    if (!ran.empty()) {
        kovtoolstest::keyIn(window, "alt+t");
        QTest::qWait(500);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-menu-ran"));
        (void)kovqttest::hostShell("xdotool key --clearmodifiers Escape");
    }
    const int status = host.end();
    EXPECT_NE(ran.find("Restart last script (hello.qns)."), std::string::npos)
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
        ASSERT_TRUE(host.started("[f6] started")) << host.report();
        const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
        ASSERT_FALSE(window.empty()) << host.report();
        QTest::qWait(1000);
        // Tools, its sub-menu "&Form designer", its entry "&Open the form designer...".
        kovtoolstest::keyIn(window, "alt+t");
        (void)kovqttest::hostShell("xdotool key --clearmodifiers f sleep 0.5");
        EXPECT_TRUE(
            kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-menu-designer"));
        (void)kovqttest::hostShell("xdotool key --clearmodifiers o");
        const std::string editor =
            kovqttest::findWindow("Kov model based dialog editor \\(untitled\\)", 30);
        ASSERT_FALSE(editor.empty()) << host.report();
        // The places below are those of the editor at 1270 x 1000 in the screen's corner.
        (void)kovqttest::hostShell("xdotool windowmove " + editor + " 0 0 windowsize " + editor +
                                   " 1270 1000 sleep 1");
        // The palette's letters of this configuration: V a vertical box at the root; in the
        // box (its layout tree row selected) L a label and B a button. The line edit has no
        // letter left: Views, Input, LineEdit.
        const int box = 59;
        const int rows[] = {73, 87, 101}; // the box's children
        kovtoolstest::keyIn(editor, "v");
        clickAt(editor, 1085, box);
        kovtoolstest::keyIn(editor, "l");
        clickAt(editor, 1085, box);
        clickAt(editor, 100, 8);
        (void)kovqttest::hostShell("xdotool mousemove --window " + editor +
                                   " 130 139 sleep 0.6 mousemove --window " + editor +
                                   " 250 139 sleep 0.3 mousemove --window " + editor +
                                   " 250 161 sleep 0.3 click 1 sleep 0.6");
        clickAt(editor, 1085, box);
        kovtoolstest::keyIn(editor, "b");
        // The label's text in its "Label" row of the connector table.
        clickAt(editor, 1094, rows[0]);
        clickAt(editor, 357, 753);
        typeAndReturn("Auto-start script:");
        // The line edit bound through the location editor.
        clickAt(editor, 1094, rows[1]);
        clickAt(editor, 1164, 639);
        typeAndReturn("tools.AutoStartScriptFullPath");
        // The button accepts ("ModelType": the third choice) and reads "OK".
        clickAt(editor, 1094, rows[2]);
        clickAt(editor, 300, 735);
        clickAt(editor, 365, 735);
        (void)kovqttest::hostShell("xdotool key --clearmodifiers Down Down Return sleep 0.6");
        clickAt(editor, 300, 775);
        typeAndReturn("OK");
        QTest::qWait(1000);
        const QImage shown = kovqttest::grabScreen(editor).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(kovqttest::saveScreenshot(shown, "tools-designer-form"));
        // Ctrl+S asks for the name in the file dialog.
        kovtoolstest::keyIn(editor, "ctrl+s");
        const std::string save = kovqttest::findWindow("Specify a name for the Form", 20);
        ASSERT_FALSE(save.empty()) << host.report();
        kovtoolstest::keyIn(save, "ctrl+a");
        typeAndReturn(form);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !kovtest::readFile(form).empty(); }, 10000))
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
    (void)kovqttest::hostShell("xdotool windowraise " + deployed + " sleep 0.5");
    // At the size of the preview's page it looks like the page, in other colours.
    const QRect area = previewPage(preview);
    ASSERT_FALSE(area.isEmpty());
    const QImage page = preview.copy(area);
    (void)kovqttest::hostShell("xdotool windowsize " + deployed + " " +
                               std::to_string(area.width()) + " " + std::to_string(area.height()) +
                               " sleep 1");
    const QImage built = kovqttest::grabScreen(deployed).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(kovqttest::saveScreenshot(page, "tools-designer-preview"));
    EXPECT_TRUE(kovqttest::saveScreenshot(built, "tools-designer-deployed"));
    // The preview's label keeps its dark background, whose border makes edges of its own.
    constexpr double cTolerance = 0.06;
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
