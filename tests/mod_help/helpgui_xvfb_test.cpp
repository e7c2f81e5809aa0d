// The Qt host on its GUI configuration on a real X server, driven through its Help menu with
// xdotool: "Help" starts the help viewer (the real kovhelpview window, which follows a link),
// the how-to entry shows the script examples for a demo document that a script opened,
// "About..." shows the about box with its module tree; Escape closes the viewer and the about
// box. Screenshots show each window. SIGTERM to the host is a quit without questions: the
// settings are saved, and the help viewer it started ends with it.
#include "../gui/guitest.h"
#include "../gui/hostprocess.h"
#include "../kov_core/io/iotesthelpers.h"
#include "../kovqt4app/apptesthelpers.h"
#include "../support/testpaths.h"

#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>

namespace {

/// Opens the demo chip's document and waits until its script runs (the how-to then shows its
/// script path), then until the status dock is hidden (the test's sign that it is done), and
/// closes the document.
const char* const cHostScript = R"KSL(
KovInterface docs("DocumentManager");
string key = docs.newDocumentByDevice("db/mnDemo.fmFlash/dnDemoChip.pkDIP8.edVORTA/ev2,V5X.cfg");
// The document is ready once its script has made "Job.iChipSize", the model's last node.
bool isOpen() { Model m("DocMgr." + key + ".Job"); if (!m.isModel()) return false; return m.isModel("iChipSize"); }
int waited = 0;
while (!isOpen() && waited < 2400) { pause(50); waited = waited + 1; }
bool dockShown() { Model dock("MainWindow.DockWidgets.Window1"); bool v = dock.Visible; return v; }
print("[gui] ready ", key);
waited = 0;
while (dockShown() && waited < 4800) { pause(50); waited = waited + 1; }
docs.closeDocument(key);
exit(0, "[gui] done");
)KSL";

/// Opens the Help menu of window (with shot, a screenshot of the whole screen by that name)
/// and picks the entry with key; the window whose name matches title (empty when none shows
/// within 30 s).
std::string fromHelpMenu(const std::string& window, const std::string& key,
                         const std::string& title, const std::string& shot = {}) {
    // The menu, painted.
    const std::string menu = kovqttest::openHostMenu(window, "alt+h");
    if (!menu.empty())
        (void)kovqttest::stillPicture(menu);
    if (!shot.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), shot));
    }
    (void)kovqttest::hostShell("xdotool key --clearmodifiers " + key);
    return kovqttest::findWindowMatching(title, 30);
}

using cHelpGuiXvfb = kq4apptest::cAppTest;

TEST_F(cHelpGuiXvfb, TheHelpMenuOpensTheViewerTheHowToAndTheAboutBox) {
    kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("help.ksl"), cHostScript);
    const std::string program = KOV_QTHOST;
    const std::string bin = program.substr(0, program.rfind('/'));
    FILE* const host =
        kovqttest::startQtHost(dir, program, dir.path("help.ksl"), 240, "--debug-terminal");
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    const bool ready = out.waitFor("[gui] ready");
    std::string window, viewer, followed, viewerPid, howTo, about;
    bool viewerClosed = false;
    bool aboutClosed = false;
    if (ready)
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    // The splash screen closes once the window is ready.
    if (!window.empty() && kovqttest::noHostPopup())
        viewer = fromHelpMenu(window, "h", "^Quillon Help$", "help-menu");
    if (!viewer.empty()) {
        const QImage shown = kovqttest::stillPicture(viewer);
        viewerPid = kovqttest::hostShell("xdotool getwindowpid " + viewer);
        EXPECT_TRUE(kovqttest::saveScreenshot(shown, "help-viewer"));
        // Tab selects the first link, Return follows it: the window takes the page's title.
        (void)kovqttest::hostShell("xdotool windowfocus --sync " + viewer +
                                   " key --clearmodifiers Tab sleep 0.3 key Return");
        followed = kovqttest::findWindowMatching("^What the window offers$", 20);
        if (!followed.empty()) {
            EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(followed),
                                                  "help-viewer-page"));
        }
        // Escape closes the viewer.
        (void)kovqttest::hostShell("xdotool windowfocus --sync " + viewer +
                                   " key --clearmodifiers Escape");
        viewerClosed = kovqttest::windowGone(viewer, std::chrono::seconds(30));
        // Else the viewer, started for the test, is ended by its id.
        if (!viewerClosed && !viewerPid.empty() &&
            viewerPid.find_first_not_of("0123456789") == std::string::npos)
            ::kill(static_cast<pid_t>(std::stol(viewerPid)), SIGTERM);
        howTo = fromHelpMenu(window, "r", "^Remote control by script$");
    }
    // A window closed, the main window is active again after a moment.
    if (!howTo.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(howTo), "help-howto"));
        (void)kovqttest::hostShell("xdotool windowfocus --sync " + howTo +
                                   " key --clearmodifiers Escape sleep 0.5");
        about = fromHelpMenu(window, "a", "^About$");
    }
    if (!about.empty()) {
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::stillPicture(about), "help-about"));
        // Big enough for its module tree.
        const std::string shell =
            kovqttest::hostShell("xdotool getwindowgeometry --shell " + about);
        const auto number = [&](const std::string& key) {
            const std::size_t at = shell.find(key + "=");
            return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + key.size() + 1);
        };
        EXPECT_GE(number("WIDTH"), 500) << shell;
        EXPECT_GE(number("HEIGHT"), 300) << shell;
        // Escape closes it.
        (void)kovqttest::hostShell("xdotool windowfocus --sync " + about +
                                   " key --clearmodifiers Escape");
        aboutClosed = kovqttest::windowGone(about, std::chrono::seconds(30));
    }
    // Hiding the status dock (the first entry of the Window menu) ends the script.
    if (!window.empty() && !kovqttest::openHostMenu(window, "alt+w").empty())
        (void)kovqttest::hostShell("xdotool key --clearmodifiers Return");
    (void)out.waitFor("the application quit");
    const int status = ::pclose(host);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_TRUE(ready) << out.text << err;
    ASSERT_FALSE(window.empty()) << out.text << err;
    EXPECT_FALSE(viewer.empty()) << out.text << err;
    EXPECT_FALSE(followed.empty()) << "the viewer did not follow its first link";
    EXPECT_FALSE(viewerPid.empty());
    // The viewer's command line in the debug output: the help beside the program.
    const std::string all = out.text + err; // the debug lines go to standard error
    EXPECT_NE(all.find("HHHHHHHHHH: " + bin + "/kovhelpview " + bin + "/help/index.html"),
              std::string::npos)
        << all;
    EXPECT_FALSE(howTo.empty()) << out.text << err;
    EXPECT_FALSE(about.empty()) << out.text << err;
    EXPECT_TRUE(viewerClosed) << "Escape left the help viewer open";
    EXPECT_TRUE(aboutClosed) << "Escape left the about box open";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
}

/// The process id xdotool gives for window; 0 when none.
pid_t windowPid(const std::string& window) {
    const std::string text = kovqttest::hostShell("xdotool getwindowpid " + window);
    return text.empty() || text.find_first_not_of("0123456789\n") != std::string::npos
               ? 0
               : static_cast<pid_t>(std::stol(text));
}

TEST_F(cHelpGuiXvfb, SigtermQuitsWithoutQuestionsAndTheHelpViewerEndsWithTheHost) {
    kovtest::cTempDir dir;
    // No script: one cut short would make the run fail.
    FILE* const host = kovqttest::startQtHost(dir, KOV_QTHOST, "", 240);
    ASSERT_NE(host, nullptr);
    kovqttest::cHostOutput out(host);
    std::string window, viewer;
    pid_t hostPid = 0, viewerPid = 0;
    if (out.waitFor("[100%] started"))
        window = kovqttest::findWindowMatching("^Quillon$", 30);
    if (!window.empty() && kovqttest::noHostPopup())
        viewer = fromHelpMenu(window, "h", "^Quillon Help$");
    if (!viewer.empty()) {
        hostPid = windowPid(window);
        viewerPid = windowPid(viewer);
        EXPECT_TRUE(kovqttest::saveScreenshot(kovqttest::grabScreen(WId(0)), "help-before-sigterm"));
    }
    if (hostPid != 0)
        ::kill(hostPid, SIGTERM);
    const bool quit = out.waitFor("kovqthost: the application quit");
    const int status = ::pclose(host);
    const bool viewerGone = !viewer.empty() && kovqttest::windowGone(viewer, std::chrono::seconds(30));
    const bool viewerEnded = viewerPid != 0 && kovqttest::pollUntil(std::chrono::seconds(30), [&] {
                                 return ::kill(viewerPid, 0) != 0;
                             });
    // Else the viewer, started for the test, is ended by its id.
    if (viewerPid != 0 && !viewerEnded)
        ::kill(viewerPid, SIGKILL);
    const std::string err = kovtest::readFile(dir.path("stderr.txt"));
    ASSERT_FALSE(viewer.empty()) << out.text << err;
    ASSERT_NE(hostPid, 0);
    ASSERT_NE(viewerPid, 0);
    EXPECT_TRUE(quit) << out.text << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out.text << err;
    EXPECT_NE(err.find("kovqthost: SIGTERM: quitting without questions"), std::string::npos)
        << err;
    // Saved as at every quit that asks nobody.
    EXPECT_TRUE(std::filesystem::exists(dir.path("config/kovqthost/kovqthost-settings.xml")));
    EXPECT_TRUE(viewerGone) << "the help viewer's window stayed after the host ended";
    EXPECT_TRUE(viewerEnded) << "the help viewer kept running after the host ended\n" << err;
}

} // namespace
