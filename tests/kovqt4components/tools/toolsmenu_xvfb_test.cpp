// The Qt host on its GUI configuration on a real X server, driven with xdotool through its
// Tools menu: the menu lists a user script of the test's own scripts folder, and choosing it
// runs the script: its message reaches the log file, and the menu offers to run it again.
#include "../../gui/guitest.h"
#include "../../gui/hostprocess.h"
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "../../support/testpaths.h"
#include "toolshost.h"

#include <QTest>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

using cToolsMenuXvfb = kq4apptest::cAppTest;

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

} // namespace
