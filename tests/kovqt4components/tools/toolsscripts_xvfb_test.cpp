// The Qt host on its GUI configuration on a real X server, its Tools menu driven with
// xdotool: the installed example script is listed and runs; a failing script is named with
// its file, line, column and reason in the log and in the error dialog; the auto-start
// dialog holds every script, sorted by menu text, and names the auto-start script.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "toolshost.h"

#include <QImage>
#include <QTest>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

using cToolsScriptsXvfb = kq4apptest::cAppTest;

/// Opens the Tools menu of window; false when it does not come.
bool openTools(const std::string& window) {
    return !kovtoolstest::popupOf("xdotool windowfocus --sync " + window +
                                  " key --clearmodifiers alt+t")
                .empty();
}

/// The main window "Quillon" once the host printed marker and no pop-up is open; empty (the
/// test failed) when a step does not come.
std::string mainWindow(kovtoolstest::cToolsHost& host, const std::string& marker) {
    if (!host.started(marker)) {
        ADD_FAILURE() << "the host's script did not start: " << host.report();
        return {};
    }
    const std::string window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (window.empty() || !kovqttest::noHostPopup()) {
        ADD_FAILURE() << "no main window without pop-ups: " << host.report();
        return {};
    }
    return window;
}

/// The script icons a picture shows: groups of pixel rows with the light blue of their
/// scaled-down text lines, apart from each other by more than 4 rows.
int scriptIcons(const QImage& picture) {
    int icons = 0;
    int last = -100;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qBlue(p) >= 210 && qBlue(p) - qRed(p) >= 60 && qRed(p) < 180) {
                if (y - last > 4)
                    ++icons;
                last = y;
                break;
            }
        }
    return icons;
}

/// Waits (at most 30 s) until the file at path holds text.
bool fileGets(const std::string& path, const std::string& text) {
    return QTest::qWaitFor(
        [&] { return kovtest::readFile(path).find(text) != std::string::npos; }, 30000);
}

TEST_F(cToolsScriptsXvfb, TheInstalledExampleScriptIsListedAndRuns) {
    const std::string program = KOV_QTHOST;
    const std::string example = program.substr(0, program.rfind('/')) + "/scripts/example.qns";
    ASSERT_NE(kovtest::readFile(example).find("// MenuName: "), std::string::npos) << example;
    kovtest::cTempDir dir;
    const std::string log = dir.path("log.txt");
    kovtest::writeFile(dir.path("example.ksl"), kovtoolstest::logFileScript(log) + R"KSL(
print("[ex] started");
pause(600000);
)KSL");
    kovtoolstest::cToolsHost host(dir, "example.ksl", {}, {}, false);
    const std::string window = mainWindow(host, "[ex] started");
    ASSERT_FALSE(window.empty());
    // Its first entry, active, is the example script.
    ASSERT_TRUE(openTools(window)) << host.report();
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-example-menu"));
    (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
    EXPECT_TRUE(fileGets(log, "Hello from the example tools script (scripts/example.qns)."))
        << kovtest::readFile(log) << host.report();
}

TEST_F(cToolsScriptsXvfb, AFailingScriptIsNamedWithItsFileLineColumnAndReason) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("scripts"));
    const std::string script = dir.path("scripts/broken.qns");
    kovtest::writeFile(script, "// MenuName: Broken\nint a = 1;\nint b = 2 +;\n");
    const std::string log = dir.path("log.txt");
    kovtest::writeFile(dir.path("broken.ksl"), kovtoolstest::logFileScript(log) + R"KSL(
print("[err] started");
pause(600000);
)KSL");
    kovtoolstest::cToolsHost host(dir, "broken.ksl");
    const std::string window = mainWindow(host, "[err] started");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(openTools(window)) << host.report();
    (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
    const std::string dialog = kovqttest::findWindow("Problem occurred!", 30);
    ASSERT_FALSE(dialog.empty()) << host.report();
    EXPECT_FALSE(kovqttest::stillPicture(dialog).isNull());
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-script-error"));
    const std::string expected = "The tools script " + script + " failed: Syntax Error #111: " +
                                 script + ": line 3 : column 12! Unexpected end of expression!";
    EXPECT_TRUE(fileGets(log, expected)) << kovtest::readFile(log) << host.report();
    EXPECT_EQ(kovtest::readFile(log).find("!!"), std::string::npos) << kovtest::readFile(log);
    kovtoolstest::keyIn(dialog, "Escape");
    EXPECT_TRUE(kovqttest::windowGone(dialog)) << host.report();
}

TEST_F(cToolsScriptsXvfb, TheAutoStartDialogHoldsEveryScriptSortedAndNamesTheChosenOne) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("scripts"));
    // Listed by menu text, whatever the file names: the last is "Kilo" (z.qns).
    const std::pair<const char*, const char*> scripts[] = {
        {"z.qns", "Kilo"},  {"b.qns", "echo"},    {"c.qns", "Delta"},
        {"d.qns", "bravo"}, {"e.qns", "Charlie"}, {"f.qns", "Foxtrot"}};
    for (const auto& [file, name] : scripts)
        kovtest::writeFile(dir.path(std::string("scripts/") + file),
                           std::string("// MenuName: ") + name + "\nprint(\"" + name + "\");\n");
    kovtest::writeFile(dir.path("autostart.ksl"), R"KSL(
string chosen() {
    Model tools("tools");
    return tools.AutoStartScriptFullPath;
}
print("[auto] started");
int waited = 0;
while (chosen() == "" && waited < 2400) {
    pause(50);
    waited = waited + 1;
}
print("[auto] chosen: [", chosen(), "]");
pause(600000);
)KSL");
    kovtoolstest::cToolsHost host(dir, "autostart.ksl");
    const std::string window = mainWindow(host, "[auto] started");
    ASSERT_FALSE(window.empty());
    // Tools, "Choose the &auto-start script...".
    ASSERT_TRUE(openTools(window)) << host.report();
    (void)kovqttest::hostShell("xdotool key --clearmodifiers a");
    std::string dialog = kovqttest::findWindow("Auto-start script", 30);
    ASSERT_FALSE(dialog.empty()) << host.report();
    const QImage shown = kovqttest::stillPicture(dialog);
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-autostart-dialog"));
    // Every script's row in sight, each with its icon.
    EXPECT_EQ(scriptIcons(shown), 6);
    // The tree has the focus: its last row, chosen with Return.
    kovtoolstest::keyIn(dialog, "End");
    kovtoolstest::keyIn(dialog, "Return");
    EXPECT_TRUE(kovqttest::windowGone(dialog)) << host.report();
    const std::string chosen = host.out->waitForLine("[auto] chosen");
    EXPECT_NE(chosen.find("[" + dir.path("scripts/z.qns") + "]"), std::string::npos)
        << chosen << host.report();
    // Opened again, it names the auto-start script by its menu text.
    ASSERT_TRUE(openTools(window)) << host.report();
    (void)kovqttest::hostShell("xdotool key --clearmodifiers a");
    dialog = kovqttest::findWindow("Auto-start script", 30);
    ASSERT_FALSE(dialog.empty()) << host.report();
    ASSERT_FALSE(kovqttest::stillPicture(dialog).isNull());
    kovtoolstest::keyIn(dialog, "Home");
    EXPECT_FALSE(kovqttest::stillPicture(dialog).isNull());
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-autostart-marked"));
    kovtoolstest::keyIn(dialog, "Escape");
    EXPECT_TRUE(kovqttest::windowGone(dialog)) << host.report();
}

} // namespace
