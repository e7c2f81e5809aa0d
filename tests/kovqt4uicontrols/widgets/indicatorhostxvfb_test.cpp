// The lamp, progress bar, integer edit and menu plug-ins in the Qt host under Xvfb: kovqthost
// deploys a form of them at "/" and a menu form into its menu bar, bound to the model test
// component; the host's script drives the progress from 0 to 100 and on to the busy band,
// xdotool opens the integer edit's context menu and its "More..." dialog and chooses a menu
// item of the menu bar, and screenshots show each step.
#include "indicatortest.h"
#include "widgetshost.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <set>

namespace {

using namespace kovviewtest;
using namespace kovqttest;

/// The host's configuration: the model test component, the plug-ins, the tests' form folder,
/// the argument "dev" on the component's static model, the form at "/" and the menu form in
/// the menu bar.
std::string indicatorHostConfig() {
    std::vector<std::string> libraries = plugIns();
    libraries.insert(libraries.end(), indicatorPlugIns().begin(), indicatorPlugIns().end());
    return widgetsHostConfig("DMProbe", "probe", libraries, "dev:probe/DMTStaticModel",
                             {{"hostindicators.xui", "/"}, {"hostmenu.xui", "Probe"}});
}

/// The host's script: the test group on, the progress from 0 to 100 (resting at 50 and
/// 100), then 150 (busy) until the menu bar's "Test group" turns the group off, at most
/// 60 s in all.
const char* const indicatorHostScript = R"(Model probe("DMTStaticModel");
int start = msecs();
probe.EnableTestGroup = true;
probe.EnableExtraDecimal = true;
Model extra("DMTStaticModel.sub1.sub2");
if (!extra.isModel()) exit(1, "[indicators] no sub2");
print("[indicators] ready");
int p = 0;
while (p <= 100) {
    extra.ExtraDecimal = p;
    if (p == 50) { print("[indicators] progress 50"); pause(3000); }
    pause(30);
    p = p + 2;
}
extra.ExtraDecimal = 100;
print("[indicators] progress 100");
pause(3000);
extra.ExtraDecimal = 150;
print("[indicators] busy");
while (probe.EnableTestGroup && msecs() - start < 60000)
    pause(20);
if (probe.EnableTestGroup) exit(1, "[indicators] the group stayed on");
print("[indicators] group off");
exit(0);
)";

using IndicatorHostXvfb = cIndicatorTest;

TEST_F(IndicatorHostXvfb, ScriptDrivesTheProgressAndXdotoolOpensTheMenusAndTheDialog) {
    kovtest::cTempDir dir;
    FILE* const host = startWidgetsHost(dir, indicatorHostConfig(), indicatorHostScript, 120,
                                        "--title IndicatorHost");
    ASSERT_NE(host, nullptr);
    std::string out;
    const bool ready = readHostUntil(host, "[indicators] ready", out);
    const std::string form = ready ? windowNamed("^Indicators$") : std::string();
    bool checked = false;
    if (!form.empty()) {
        checked = true;
        const WId id = static_cast<WId>(std::stoull(form));
        // Where the host's widgets are: the same form deployed here, unshown, at the host
        // window's size.
        const kstd::tSharedObject<kmva::cDVFormBase> replica = app.mgr.deployUI(
            nullptr, kucs::cString("hostindicators.xui"), "/", locale, args, nullptr, false);
        auto* const top = dynamic_cast<cKQ4AppWidget*>(replica.get());
        ASSERT_NE(top, nullptr);
        top->setAttribute(Qt::WA_DontShowOnScreen);
        top->resize(grabScreen(id).size());
        top->show();
        QWidget* const progress = top->findChild<QWidget*>("progress");
        QWidget* const edit = top->findChild<QWidget*>("edit");
        ASSERT_TRUE(progress && edit);
        const QRect bar(progress->mapTo(top, QPoint(0, 0)), progress->size());

        EXPECT_TRUE(readHostUntil(host, "[indicators] progress 50", out)) << out;
        const QImage half = grabScreen(id);
        EXPECT_TRUE(kovqttest::saveScreenshot(half, "indicators-host-progress-50"));
        // Half of the bar in the bar colour, the other half in the background.
        const int y = bar.top() + 2;
        EXPECT_EQ(half.pixelColor(bar.left() + 2, y), QColor(80, 80, 120));
        EXPECT_EQ(half.pixelColor(bar.right() - 2, y), QColor(0, 0, 80));
        EXPECT_TRUE(readHostUntil(host, "[indicators] progress 100", out)) << out;
        const QImage full = grabScreen(id);
        EXPECT_TRUE(kovqttest::saveScreenshot(full, "indicators-host-progress-100"));
        EXPECT_EQ(full.pixelColor(bar.right() - 2, y), QColor(80, 80, 120));
        EXPECT_TRUE(readHostUntil(host, "[indicators] busy", out)) << out;
        const QImage busy = grabScreen(0);
        EXPECT_TRUE(kovqttest::saveScreenshot(busy, "indicators-host-busy"));

        // The integer edit's context menu, then its last item "More...".
        const QPoint at = edit->mapTo(top, QPoint(10, edit->height() / 2));
        const std::string menu = windowOpenedBy(
            hostMenu(), [&] { (void)hostShell(clickCommand(form, at.x(), at.y(), 3)); });
        if (!menu.empty())
            (void)kovqttest::stillPicture(menu);
        EXPECT_TRUE(kovqttest::saveScreenshot(grabScreen(0), "indicators-host-context-menu"));
        const std::string dialog =
            menu.empty() ? std::string() : windowOpenedBy(titled("^Decimal Value$"), [] {
                (void)hostShell("xdotool key Up Return");
            });
        EXPECT_FALSE(dialog.empty()) << out;
        if (!dialog.empty()) {
            EXPECT_TRUE(
                kovqttest::saveScreenshot(kovqttest::stillPicture(dialog), "indicators-host-more"));
            (void)hostShell("xdotool windowfocus --sync " + dialog +
                            " key --clearmodifiers Escape");
            EXPECT_TRUE(windowGone(dialog, std::chrono::seconds(30)));
        }

        // The menu bar of the menu form: its first item turns the test group off.
        const std::string main = windowNamed("^IndicatorHost$");
        EXPECT_FALSE(main.empty()) << out;
        if (!main.empty()) {
            // A click on the menu's title at the menu bar's left opens it. A click right after
            // the dialog has gone may still meet the main window blocked by the dialog's
            // modality (seen in optimized builds), and be lost: again then.
            std::string barMenu;
            for (int attempt = 0; attempt < 3 && barMenu.empty(); ++attempt) {
                const std::set<std::string> shown = visibleWindows(hostMenu());
                (void)hostShell(clickCommand(main, 20, 9));
                barMenu = awaitNewWindow(shown, hostMenu(), 10);
            }
            EXPECT_FALSE(barMenu.empty()) << "no menu from the menu bar";
            if (!barMenu.empty())
                (void)kovqttest::stillPicture(barMenu);
            EXPECT_TRUE(kovqttest::saveScreenshot(grabScreen(0), "indicators-host-menu-bar"));
            (void)hostShell("xdotool key Down Return");
        }
        EXPECT_TRUE(readHostUntil(host, "[indicators] group off", out)) << out;
    }
    readHostUntil(host, "\x01", out);
    const int status = ::pclose(host);
    const std::string err = widgetsHostErrors(dir);
    ASSERT_TRUE(ready) << out << err;
    EXPECT_TRUE(checked) << out << err;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out << err;
}

} // namespace
