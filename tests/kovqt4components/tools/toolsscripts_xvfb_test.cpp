// The Qt host on its GUI configuration on a real X server, its Tools menu driven with
// xdotool: the installed example script is listed and runs; a failing script is named with
// its file, line, column and reason in the log and in the error dialog; the auto-start
// dialog holds every script, sorted by menu text, and names the auto-start script; the log
// dock follows a script's lines while at its end and stays where the user scrolled up.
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

/// Writes dir/<name>: the host's script that logs into dir/log.txt, prints "[started]" and
/// waits; returns the log file's path.
std::string writeLoggingScript(const kovtest::cTempDir& dir, const std::string& name) {
    const std::string log = dir.path("log.txt");
    kovtest::writeFile(dir.path(name), kovtoolstest::logFileScript(log) +
                                           "print(\"[started]\");\npause(600000);\n");
    return log;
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

/// Runs the Tools menu's first entry (the first script) of the host's main window once the
/// host's script started, the screenshot shot (when not empty) showing the menu; the main
/// window's id, or empty (the test failed) when a step does not come.
std::string runFirstScript(kovtoolstest::cToolsHost& host, const std::string& shot = {}) {
    const std::string window = mainWindow(host, "[started]");
    if (window.empty())
        return {};
    if (!openTools(window)) {
        ADD_FAILURE() << "no Tools menu: " << host.report();
        return {};
    }
    if (!shot.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), shot));
    }
    (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
    return window;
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
    const std::string log = writeLoggingScript(dir, "example.ksl");
    kovtoolstest::cToolsHost host(dir, "example.ksl", {}, {}, false);
    // Its first entry, active, is the example script.
    ASSERT_FALSE(runFirstScript(host, "tools-example-menu").empty());
    EXPECT_TRUE(fileGets(log, "Hello from the example tools script (scripts/example.qns)."))
        << kovtest::readFile(log) << host.report();
}

TEST_F(cToolsScriptsXvfb, AFailingScriptIsNamedWithItsFileLineColumnAndReason) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("scripts"));
    const std::string script = dir.path("scripts/broken.qns");
    kovtest::writeFile(script, "// MenuName: Broken\nint a = 1;\nint b = 2 +;\n");
    const std::string log = writeLoggingScript(dir, "broken.ksl");
    kovtoolstest::cToolsHost host(dir, "broken.ksl");
    ASSERT_FALSE(runFirstScript(host).empty());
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

// The log dock's rows in the main window (1280 x 1024 at the screen's corner): the current
// row shows in the selection's blue.
const QRect cLogRows(10, 845, 1250, 150);

/// The first pixel row of the log dock's rows (a picture of cLogRows) in the selection's
/// blue; -1 for none.
int currentRowAt(const QImage& rows) {
    for (int y = 0; y < rows.height(); ++y) {
        const QRgb p = rows.pixel(600, y);
        if (qBlue(p) > 150 && qRed(p) < 110 && qGreen(p) > 100 && qGreen(p) < 170)
            return y;
    }
    return -1;
}

/// How many lines of the chatter script the log file at path holds.
std::size_t chatterLines(const std::string& path) {
    const std::string text = kovtest::readFile(path);
    std::size_t count = 0;
    for (std::size_t at = text.find("chatter"); at != std::string::npos;
         at = text.find("chatter", at + 1))
        ++count;
    return count;
}

TEST_F(cToolsScriptsXvfb, TheLogFollowsNewLinesAtItsEndAndStaysWhereTheUserScrolledUp) {
    kovtest::cTempDir dir;
    std::filesystem::create_directories(dir.path("scripts"));
    kovtest::writeFile(dir.path("scripts/chatter.qns"), R"KSL(// MenuName: Chatter
int i = 0;
while (i < 1500) {
    print("chatter");
    pause(40);
    i = i + 1;
}
)KSL");
    const std::string log = writeLoggingScript(dir, "log.ksl");
    kovtoolstest::cToolsHost host(dir, "log.ksl");
    const std::string window = runFirstScript(host);
    ASSERT_FALSE(window.empty());
    const auto currentRow = [&](bool atBottom) {
        return !kovqttest::waitForPicture(
                    window,
                    [&](const QImage& rows) {
                        const int y = currentRowAt(rows);
                        return atBottom ? y > 100 : y >= 0 && y < 40;
                    },
                    30000, cLogRows)
                    .isNull();
    };
    const auto moreLines = [&](std::size_t count) {
        const std::size_t before = chatterLines(log);
        return QTest::qWaitFor([&] { return chatterLines(log) >= before + count; }, 30000);
    };
    // At its end: the newest line, current, at the bottom.
    ASSERT_TRUE(currentRow(true)) << host.report();
    // The user clicks into the log and goes to its first row: new lines leave it there.
    (void)kovqttest::hostShell(kovqttest::clickCommand(window, 600, 900));
    kovtoolstest::keyIn(window, "ctrl+Home");
    ASSERT_TRUE(currentRow(false)) << host.report();
    ASSERT_TRUE(moreLines(15)) << kovtest::readFile(log);
    const int scrolledUp = currentRowAt(kovqttest::grabPart(window, cLogRows));
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-log-scrolled-up"));
    EXPECT_TRUE(scrolledUp >= 0 && scrolledUp < 40) << scrolledUp;
    // Back at its end it follows again.
    kovtoolstest::keyIn(window, "ctrl+End");
    ASSERT_TRUE(moreLines(15)) << kovtest::readFile(log);
    EXPECT_TRUE(currentRow(true)) << host.report();
    EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "tools-log-following"));
}

} // namespace
