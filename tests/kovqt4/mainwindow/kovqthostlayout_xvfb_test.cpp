// The Qt host on its shipped GUI configuration (gui/app.xml) under Xvfb, driven with real input
// (xdotool): it starts with an empty document area, the Window menu shows and hides each dock,
// the File menu's Quit (Ctrl+Q) asks about the settings as the close button does, the
// docks' layout (a dock hidden, the device tree widened by the mouse) is back at the next
// start, and a long status wraps in its dock instead of widening it. A script in the host reports what the control model "MainWindow" shows.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"

#include <QColor>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using cQtHostLayoutXvfb = kq4apptest::cAppTest;

/// The docks in the Window menu's order: their access key and window model name.
struct cDock {
    const char* key;
    const char* model;
};
constexpr cDock cDocks[] = {
    {"s", "Window1"}, // the status
    {"d", "Window0"}, // the device tree
    {"k", "Window2"}, // the known devices
    {"l", "Window"},  // the log messages
};

/// Script functions: "<model>Shown()" per dock, "documentOpen()", and waitDock(shown) per
/// dock as "wait<model>(shown)", which gives up after a minute.
std::string dockFunctions() {
    std::string text = "bool documentOpen() { Model doc(\"MainWindow.Documents.Document\"); "
                       "return doc.isModel(); }\n";
    for (const cDock& dock : cDocks) {
        const std::string m = dock.model;
        text += "bool " + m + "Shown() { Model dock(\"MainWindow.DockWidgets." + m +
                "\"); bool v = dock.Visible; return v; }\n"
                "void wait" + m + "(bool shown) { int waited = 0; while (" + m +
                "Shown() != shown && waited < 1200) { pause(50); waited = waited + 1; } if (" + m +
                "Shown() != shown) exit(1, \"[gui] " + m + " did not follow\"); }\n";
    }
    return text;
}

/// The x of the document area's left edge in a picture of the main window: the first run of
/// 40 pixels of the MDI area's plain grey on row y; -1 when there is none.
int documentAreaLeft(const QImage& window, int y) {
    if (y >= window.height())
        return -1;
    auto grey = [&](int x) {
        const QColor c = window.pixelColor(x, y);
        return c.red() == c.green() && c.green() == c.blue() && c.red() >= 120 && c.red() <= 200;
    };
    for (int x = 0; x + 40 < window.width(); ++x) {
        bool run = true;
        for (int i = 0; i < 40 && run; ++i)
            run = grey(x + i) && window.pixelColor(x + i, y) == window.pixelColor(x, y);
        if (run)
            return x;
    }
    return -1;
}

/// The x just right of the document area on row y (documentAreaLeft); -1 when there is none.
int documentAreaRight(const QImage& window, int y) {
    const int left = documentAreaLeft(window, y);
    if (left < 0)
        return -1;
    int x = left;
    while (x < window.width() && window.pixelColor(x, y) == window.pixelColor(left, y))
        ++x;
    return x;
}

/// Sends keys (xdotool's key names) to window.
void keys(const std::string& window, const std::string& names) {
    (void)kovqttest::hostShell("xdotool windowfocus --sync " + window + " key --clearmodifiers " +
                               names);
}

/// Picks the entry with key from the Window menu of window once the menu shows, and waits
/// for the menu to close.
void fromWindowMenu(const std::string& window, const std::string& key) {
    const std::string menu = kovqttest::openHostMenu(window, "alt+w");
    if (menu.empty())
        return;
    (void)kovqttest::hostShell("xdotool key --clearmodifiers " + key);
    EXPECT_TRUE(kovqttest::windowGone(menu, std::chrono::seconds(30)));
}

/// Ctrl+Q in window; the settings question that comes is answered by its access key. False
/// when no question comes.
bool quitAnswering(const std::string& window, const std::string& answer,
                   const std::string& screenshot = {}) {
    keys(window, "ctrl+q");
    const std::string question = kovqttest::findWindow("Save settings", 30);
    if (question.empty())
        return false;
    if (!screenshot.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(question, screenshot));
    }
    keys(question, answer);
    EXPECT_TRUE(kovqttest::windowGone(question, std::chrono::seconds(30)));
    return true;
}

TEST_F(cQtHostLayoutXvfb, TheWindowMenuShowsAndHidesEachDockOfAnEmptyDocumentArea) {
    kovtest::cTempDir dir;
    std::string script = dockFunctions() +
                         "if (documentOpen()) exit(1, \"[gui] a document at the start\");\n"
                         "print(\"[gui] ready\");\n";
    for (const cDock& dock : cDocks)
        script += std::string("wait") + dock.model + "(false);\nprint(\"[gui] " + dock.model +
                  " hidden\");\nwait" + dock.model + "(true);\nprint(\"[gui] " + dock.model +
                  " shown\");\n";
    // The window stays while the test takes its last screenshot.
    script += "pause(1500);\n";
    kovtest::writeFile(dir.path("docks.ksl"), script);
    FILE* const host =
        kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("docks.ksl"), 180);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ready = out.waitFor("[gui] ready");
    const std::string window = ready ? kovqttest::findWindow("Quillon", 30) : "";
    if (!window.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "kovqthost-empty-document-area"));
        const std::string menu = kovqttest::openHostMenu(window, "alt+w");
        if (!menu.empty()) {
            (void)kovqttest::stillPicture(menu);
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)),
                                                  "kovqthost-window-menu"));
        }
        keys(window, "Escape");
        EXPECT_TRUE(kovqttest::noHostPopup());
        for (const cDock& dock : cDocks) {
            SCOPED_TRACE(dock.model);
            fromWindowMenu(window, dock.key);
            EXPECT_TRUE(out.waitFor(std::string("[gui] ") + dock.model + " hidden"));
            fromWindowMenu(window, dock.key);
            EXPECT_TRUE(out.waitFor(std::string("[gui] ") + dock.model + " shown"));
        }
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(ready) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

TEST_F(cQtHostLayoutXvfb, ALongStatusWrapsInItsDockWhichKeepsItsWidth) {
    kovtest::cTempDir dir;
    // Once the log messages were hidden and shown again (the layout of the start), the
    // hint gets a text far wider than the dock; hiding the status dock ends the run.
    kovtest::writeFile(
        dir.path("long.ksl"),
        dockFunctions() +
            "print(\"[gui] ready\");\n"
            "waitWindow(false);\n"
            "waitWindow(true);\n"
            "Model docs(\"DocMgrUI\");\n"
            "docs.sHint = \"Flash holds data at 0x05000000, outside the chip (0x00000000 .. "
            "0x03FFFFFF): the image is larger than the chip, or it was made for another one.\";\n"
            "print(\"[gui] long text\");\n"
            "waitWindow1(false);\n");
    FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("long.ksl"), 180);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ready = out.waitFor("[gui] ready");
    const std::string window = ready ? kovqttest::findWindow("Quillon", 30) : "";
    const int row = 300;
    int before = -1;
    int after = -1;
    if (!window.empty() && kovqttest::noHostPopup()) {
        before = documentAreaRight(kovqttest::stillPicture(window), row);
        fromWindowMenu(window, "l");
        fromWindowMenu(window, "l");
        if (out.waitFor("[gui] long text")) {
            const QImage shown = kovqttest::stillPicture(window);
            EXPECT_TRUE(kovqttest::saveScreenshot(shown, "kovqthost-long-status"));
            after = documentAreaRight(shown, row);
        }
        fromWindowMenu(window, "s");
    }
    EXPECT_TRUE(out.waitFor("the application quit")) << out.text;
    const int status = ::pclose(host);
    ASSERT_FALSE(window.empty()) << out.text;
    EXPECT_GT(before, 0);
    EXPECT_EQ(after, before) << "the status dock grew with its text";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text;
}

TEST_F(cQtHostLayoutXvfb, QuitKeepsTheDocksLayoutForTheNextStart) {
    kovtest::cTempDir dir;
    const int row = 300;
    int widened = -1;
    {
        // Without a script, which would end the run: Ctrl+Q does.
        FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, "", 180);
        ASSERT_NE(host, nullptr);
        kovqttest::cHostOutput out(host);
        ASSERT_TRUE(out.waitFor("] started")) << out.text;
        const std::string window = kovqttest::findWindow("Quillon", 30);
        ASSERT_FALSE(window.empty()) << out.text;
        const int left = documentAreaLeft(kovqttest::stillPicture(window), row);
        ASSERT_GT(left, 20);
        // The known devices go through the Window menu.
        const QImage before = kovqttest::grabPart(window);
        fromWindowMenu(window, "k");
        EXPECT_FALSE(kovqttest::pictureAfterChange(window, before, {}).isNull());
        // The mouse drags the separator right of the device tree 150 pixels to the right.
        (void)kovqttest::hostShell("xdotool mousemove --window " + window + " " +
                                   std::to_string(left - 3) + " " + std::to_string(row) +
                                   " mousedown 1 sleep 0.3 mousemove_relative 50 0 sleep 0.2"
                                   " mousemove_relative 100 0 sleep 0.3 mouseup 1");
        const QImage moved = kovqttest::waitForPicture(
            window, [&](const QImage& shown) { return documentAreaLeft(shown, row) > left + 100; });
        ASSERT_FALSE(moved.isNull()) << "the separator did not move";
        widened = documentAreaLeft(kovqttest::stillPicture(window), row);
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "kovqthost-layout-changed"));
        // The question of the first quit: Cancel keeps the application, Quit without saving
        // ends it.
        EXPECT_TRUE(quitAnswering(window, "alt+c", "kovqthost-quit-question"));
        EXPECT_TRUE(quitAnswering(window, "alt+q"));
        EXPECT_TRUE(out.waitFor("the application quit")) << out.text;
        EXPECT_EQ(::pclose(host), 0);
    }
    // The next start reports the known devices, and ends when the status dock is hidden.
    kovtest::writeFile(dir.path("next.ksl"),
                       dockFunctions() +
                           "if (Window2Shown()) print(\"[gui] ready, known devices shown\");\n"
                           "else print(\"[gui] ready, known devices hidden\");\n"
                           "waitWindow1(false);\n");
    FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, dir.path("next.ksl"), 180);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const std::string line = out.waitForLine("[gui] ready");
    EXPECT_NE(line.find("known devices hidden"), std::string::npos) << out.text;
    const std::string window = kovqttest::findWindow("Quillon", 30);
    if (!window.empty()) {
        // Once the splash screen went.
        EXPECT_TRUE(kovqttest::noHostPopup());
        const QImage restored = kovqttest::stillPicture(window);
        EXPECT_TRUE(kovqttest::saveScreenshot(restored, "kovqthost-layout-restored"));
        EXPECT_NEAR(documentAreaLeft(restored, row), widened, 2);
        fromWindowMenu(window, "s");
    }
    EXPECT_TRUE(out.waitFor("the application quit")) << out.text;
    const int status = ::pclose(host);
    ASSERT_FALSE(window.empty()) << out.text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text;
}

} // namespace
