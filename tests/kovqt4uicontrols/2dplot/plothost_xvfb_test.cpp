// The plot element in the Qt host under Xvfb: kovqthost deploys plotdemo.xui at "/" on the
// model of the tests' plot demo component, whose periodic work writes a sine and a cursor into
// the plot's nodes; xdotool opens the scale dialog through the context menu. Screenshots show
// the plot and the dialog.
#include "../../gui/hostprocess.h"
#include "plotmodeltest.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <cstdio>
#include <fstream>

namespace {

/// The plug-ins of the plot and of its stored forms.
const std::vector<std::string>& hostPlugIns() {
    static const std::vector<std::string> names = {
        "KPQtKMV2dGraph",    "KPQtKMVMenuBar",    "KPQtKMVMenuPushButton",
        "KPQtKMVCheck",      "KPQtKMVTextLabel",  "KPQtKMVSpin",
        "KPQtKMVDoubleSpin", "KPQtKMVPushButton", "KPQtKMVGroup"};
    return names;
}

/// The host's configuration: the demo component, the plug-ins, the plot tests' form folder,
/// the argument "demo" on the component's model and the form at "/".
std::string plotHostConfig() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n"
                      "<AppConfig><Global><Version Type=\"AsciiString\">v1.0</Version></Global>"
                      "<StartUp><Modules>\n"
                      "<Component><FileName Type=\"UCString\">KovPlotDemoComponent</FileName>"
                      "<ModuleContext Type=\"AsciiString\">plotdemo</ModuleContext>"
                      "<ModuleParameter ContextType=\"ModuleSpecific\"/></Component>\n";
    for (const std::string& name : hostPlugIns())
        xml += "<AppComponent><FileName Type=\"UCString\">" + name +
               "</FileName><Type Type=\"AsciiString\">KMVAView</Type>"
               "<ModuleParameter ContextType=\"ModuleSpecific\"/></AppComponent>\n";
    xml += "</Modules></StartUp><Application ContextType=\"AppSpecific\">"
           "<uiRootPath Type=\"UCString\">" +
           std::string(KOV_TEST_PATH("KOV_PLOT2D_FORMS_DIR")) +
           "</uiRootPath>"
           "<uiParameters ContextType=\"List\"><Parameter Type=\"AsciiString\">"
           "demo:plotdemo/PlotDemo</Parameter></uiParameters>"
           "<uiDeploy ContextType=\"List\"><Deploy ContextType=\"Deploy\">"
           "<Form Type=\"UCString\">plotdemo.xui</Form><Target Type=\"AsciiString\">/</Target>"
           "</Deploy></uiDeploy></Application></AppConfig>\n";
    return xml;
}

/// The host's script: reports when the demo has written its samples and when the scale
/// dialog has switched shrinking off, waiting at most 50 s in all.
const char* const plotHostScript = R"(Model demo("PlotDemo");
int start = msecs();
print("waiting for the plot");
int count = demo.count;
while (count < 1000 && msecs() - start < 50000) {
    pause(20);
    count = demo.count;
}
print("plotted: ", count);
Model scale("PlotDemo.Plot.View.Scale");
bool shrink = scale.autoScaleAllowShrink;
while (shrink && msecs() - start < 50000) {
    pause(20);
    shrink = scale.autoScaleAllowShrink;
}
print("shrink: ", shrink);
pause(1000);
exit(0);
)";

/// How many pixels of image have colour c.
int pixelsOf(const QImage& image, QColor c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == c ? 1 : 0;
    return n;
}

/// The longest vertical run of pixels of colour c in any column of image.
int longestColumnRun(const QImage& image, QColor c) {
    int best = 0;
    for (int x = 0; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            run = image.pixelColor(x, y) == c ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

TEST(Plot2dHostXvfb, ComponentDrivesThePlotThroughNodesAndTheMenuOpensTheScaleDialog) {
    kovtest::cTempDir dir;
    std::ofstream(dir.path("app.xml")) << plotHostConfig();
    std::ofstream(dir.path("watch.ksl")) << plotHostScript;
    const std::string errFile = dir.path("stderr.txt");
    FILE* const host =
        ::popen(("timeout 90 '" + std::string(KOV_QTHOST) + "' --script '" + dir.path("watch.ksl") +
                 "' '" + dir.path("app.xml") + "' 2>'" + errFile + "'")
                    .c_str(),
                "r");
    ASSERT_NE(host, nullptr);
    std::string out;
    ASSERT_TRUE(kovqttest::readHostUntil(host, "waiting for the plot", out)) << out;
    const std::string window = kovqttest::findWindowMatching("^Plot demo$", 30);
    ASSERT_FALSE(window.empty()) << out;
    (void)kovqttest::hostShell("xdotool windowsize --sync " + window + " 700 450");
    const WId id = static_cast<WId>(std::stoull(window));
    ASSERT_TRUE(kovqttest::readHostUntil(host, "plotted: 1000", out)) << out;

    // The yellow trace and the white cursor line across the plot area (its handles and the
    // trace interrupt it).
    QImage plot;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            plot = kovqttest::grabScreen(id);
            return plot.width() >= 600 && pixelsOf(plot, QColor(255, 255, 0)) > 500 &&
                   longestColumnRun(plot, QColor(255, 255, 255)) > 100;
        },
        10000))
        << "yellow " << pixelsOf(plot, QColor(255, 255, 0)) << ", white run "
        << longestColumnRun(plot, QColor(255, 255, 255));
    EXPECT_TRUE(kovqttest::saveScreenshot(plot, "plot2d-host-sine-cursor"));

    // Right click, then "Scale" > "Scale..." with the keyboard, each key once its menu shows.
    const std::string menu = kovqttest::windowOpenedBy(kovqttest::hostMenu(), [&] {
        (void)kovqttest::hostShell(kovqttest::clickCommand(window, 350, 200, 3));
    });
    ASSERT_FALSE(menu.empty()) << out;
    const std::string scale = kovqttest::windowOpenedBy(
        kovqttest::hostMenu(), [] { (void)kovqttest::hostShell("xdotool key Down Down Right"); });
    ASSERT_FALSE(scale.empty()) << out;
    const std::string dialog =
        kovqttest::windowOpenedBy(kovqttest::titled("^Scale Settings\\.\\.\\.$"), [] {
            (void)kovqttest::hostShell("xdotool key Down Down Return");
        });
    ASSERT_FALSE(dialog.empty()) << out;
    QImage settings;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            settings = kovqttest::grabScreen(static_cast<WId>(std::stoull(dialog)));
            return !settings.isNull() && pixelsOf(settings, settings.pixelColor(0, 0)) <
                                             settings.width() * settings.height();
        },
        5000));
    EXPECT_TRUE(kovqttest::saveScreenshot(settings, "plot2d-host-scale-settings"));
    // The first toggle ("Allow Shink Scale") has the focus: space switches shrinking off;
    // Escape closes the dialog.
    (void)kovqttest::hostShell("xdotool key --window " + dialog + " space sleep 0.2 key --window " +
                               dialog + " Escape");
    EXPECT_TRUE(kovqttest::readHostUntil(host, "shrink: false", out)) << out;
    kovqttest::readHostUntil(host, "\x01", out);
    const int status = ::pclose(host);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
}

} // namespace
