// The plug-ins in the Qt host under Xvfb: kovqthost deploys a form of check box, radio
// buttons and labels at "/", bound to the model test component; xdotool clicks it, the
// host's script sees the nodes change, and the screenshots show the labels following.
#include "viewplugintest.h"
#include "widgetshost.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <sstream>

namespace {

using namespace kovviewtest;
using namespace kovqttest;

/// The host's configuration: the model test component, the five plug-ins, the tests' form
/// folder, the argument "dev" on the component's static model and the form at "/".
std::string hostConfig() {
    return widgetsHostConfig("DMProbe", "probe", plugIns(), "dev:probe/DMTStaticModel",
                             {{"probe.xui", "/"}});
}

/// The host's script: reports each change the clicks make, waiting at most 40 s in all.
const char* const hostScript = R"(Model probe("DMTStaticModel");
int start = msecs();
print("waiting for the test group");
while (!probe.EnableTestGroup && msecs() - start < 40000)
    pause(20);
bool on = probe.EnableTestGroup;
print("group: ", on);
string choice = "";
while (on && choice != "b" && msecs() - start < 40000) {
    pause(20);
    choice = probe.sub1.MVAStringModel;
}
print("choice: ", choice);
while (probe.EnableTestGroup && msecs() - start < 40000)
    pause(20);
print("group off");
exit(0);
)";

using ViewPlugInHostXvfb = cViewPluginTest;

TEST_F(ViewPlugInHostXvfb, ClicksChangeTheModelAndTheLabelsFollow) {
    kovtest::cTempDir dir;
    FILE* const host = startWidgetsHost(dir, hostConfig(), hostScript, 60);
    ASSERT_NE(host, nullptr);
    std::string out;
    ASSERT_TRUE(readHostUntil(host, "waiting for the test group", out)) << out;
    const std::string window = kovqttest::findWindowMatching("^Probe$", 30);
    ASSERT_FALSE(window.empty()) << out;
    const WId id = static_cast<WId>(std::stoull(window));

    // Where the host's widgets are: the same form deployed here, unshown, at the host
    // window's size (same code, same fonts, same screen).
    const kstd::tSharedObject<kmva::cDVFormBase> replica =
        app.mgr.deployUI(nullptr, kucs::cString("probe.xui"), "/", locale, args, nullptr, false);
    auto* const top = dynamic_cast<cKQ4AppWidget*>(replica.get());
    ASSERT_NE(top, nullptr);
    const QImage before = grabScreen(id);
    top->setAttribute(Qt::WA_DontShowOnScreen);
    top->resize(before.size());
    top->show();
    QWidget* const group = top->findChild<QWidget*>("group");
    QWidget* const choiceB = top->findChild<QWidget*>("choiceB");
    QWidget* const choice = top->findChild<QWidget*>("choice");
    ASSERT_TRUE(group && choiceB && choice);
    // Check box and radio button take clicks on their indicator at the left.
    auto click = [&](QWidget& w) {
        const QPoint p = w.mapTo(top, QPoint(8, w.height() / 2));
        (void)hostShell("xdotool mousemove --window " + window + " " + std::to_string(p.x()) + " " +
                        std::to_string(p.y()) + " click 1");
    };
    const QRect choiceRect(choice->mapTo(top, QPoint(0, 0)), choice->size());

    EXPECT_TRUE(kovqttest::saveScreenshot(before, "viewplugins-host-before"));
    click(*group);
    EXPECT_TRUE(readHostUntil(host, "group: true", out)) << out;
    click(*choiceB);
    EXPECT_TRUE(readHostUntil(host, "choice: b", out)) << out;
    // The label repaints with the node's text: its part of the window changes, then stays.
    QImage after = grabScreen(id);
    const bool followed = QTest::qWaitFor(
        [&] {
            after = grabScreen(id);
            return after.copy(choiceRect) != before.copy(choiceRect);
        },
        5000);
    EXPECT_TRUE(followed);
    EXPECT_TRUE(kovqttest::saveScreenshot(after, "viewplugins-host-after"));
    click(*group);
    EXPECT_TRUE(readHostUntil(host, "group off", out)) << out;
    readHostUntil(host, "\x01", out);
    const int status = ::pclose(host);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_NE(out.find("kovqthost: the application quit"), std::string::npos) << out;
}

} // namespace
