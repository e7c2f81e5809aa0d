// The Qt host on its test configuration (testgui/app.xml) on a real X server, driven with real
// input (xdotool): the Window menu hides and shows the status dock (not the log messages), Alt+O
// opens the Project menu, Ctrl+W closes the test document.
// A script in the host watches the control model "MainWindow" and reports each change; the
// screenshots show the window before and after.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "mainwindowtesthelpers.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>

namespace {

using cQtHostGuiXvfb = kq4apptest::cAppTest;

TEST_F(cQtHostGuiXvfb, TheWindowMenuAndTheKeyboardHideTheDockAndCloseTheDocument) {
    kovtest::cTempDir dir;
    // The status dock is "Window1" (after the log messages' "Window" and the device tree's
    // "Window0"), the test document "Document" of the control model.
    kovtest::writeFile(
        dir.path("watch.ksl"),
        "bool dockShown() { Model dock(\"MainWindow.DockWidgets.Window1\"); bool v = "
        "dock.Visible; return v; }\n"
        "bool logShown() { Model dock(\"MainWindow.DockWidgets.Window\"); bool v = "
        "dock.Visible; return v; }\n"
        "bool documentOpen() { Model doc(\"MainWindow.Documents.Document\"); return "
        "doc.isModel(); }\n"
        "int waited = 0;\n"
        "void waitDock(bool shown) { waited = 0; while (dockShown() != shown && waited < 1200) "
        "{ pause(50); waited = waited + 1; } if (dockShown() != shown) exit(1, \"[gui] the "
        "dock did not follow\"); }\n"
        "if (!documentOpen() || !dockShown()) exit(1, \"[gui] no document or no dock\");\n"
        "print(\"[gui] ready\");\n"
        "waitDock(false);\n"
        "if (!logShown()) exit(1, \"[gui] the log messages went too\");\n"
        "print(\"[gui] dock hidden\");\n"
        "waitDock(true);\n"
        "print(\"[gui] dock shown\");\n"
        "waited = 0;\n"
        "while (documentOpen() && waited < 1200) { pause(50); waited = waited + 1; }\n"
        "if (documentOpen()) exit(1, \"[gui] the document stayed\");\n"
        "print(\"[gui] document closed\");\n"
        // The test hides the dock once it has its last screenshot.
        "waitDock(false);\n");
    const std::string program = KOV_QTHOST;
    // The test configuration: the shipped one with a test document.
    FILE* const host = kovqttest::startQtHost(dir, program, dir.path("watch.ksl"), 120, {}, {},
                                              "testgui/app.xml");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ready = out.waitFor("[gui] ready");
    std::string window;
    bool hidden = false;
    bool shown = false;
    bool closed = false;
    bool projectMenu = false;
    if (ready) {
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    }
    if (!window.empty()) {
        EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "kovqthost-gui-before"));
        // The first item of the Window menu toggles the status dock.
        const auto toggleDock = [&] {
            if (!kovqttest::openHostMenu(window, "alt+w").empty())
                (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
        };
        toggleDock();
        hidden = out.waitFor("[gui] dock hidden");
        if (hidden) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "kovqthost-gui-dock-hidden"));
        }
        toggleDock();
        shown = out.waitFor("[gui] dock shown");
        // Alt+O opens the Project menu (Alt+P is the document's; a "j" would hide its
        // underline in its descender).
        const std::string project = kovqttest::openHostMenu(window, "alt+o");
        projectMenu = !project.empty();
        if (projectMenu) {
            (void)kovqttest::stillPicture(project);
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)),
                                                  "kovqthost-gui-project-menu"));
        }
        (void)kovqttest::hostShell("xdotool key --clearmodifiers Escape");
        EXPECT_TRUE(kovqttest::noHostPopup());
        // A click into the document (at the MDI area's top left, right of the device tree's
        // dock) focuses it; Ctrl+W closes it.
        (void)kovqttest::hostShell("xdotool mousemove --window " + window +
                                   " 330 75 click 1 sleep 0.2 key --clearmodifiers ctrl+w");
        closed = out.waitFor("[gui] document closed");
        if (closed) {
            EXPECT_TRUE(kovqttest::screenshotOfWindow(window, "kovqthost-gui-after"));
            toggleDock();
        }
    }
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(ready) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_TRUE(hidden) << out.text << err;
    EXPECT_TRUE(shown) << out.text << err;
    EXPECT_TRUE(projectMenu) << "Alt+O opened no menu";
    EXPECT_TRUE(closed) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

} // namespace
