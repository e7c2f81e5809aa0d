// The input widgets, bit view, browsers and boxes in the Qt host under Xvfb: kovqthost
// deploys inputshost.xui at "/" on the tests' model component; xdotool clicks a bit and
// types into the line edit, the host's script sees both nodes change, and screenshots show
// the form before and after.
#include "kovinputsvalues.h"
#include "viewplugintest.h"
#include "widgetshost.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cstdio>

namespace {

using namespace kovviewtest;
using namespace kovqttest;

/// The host's configuration: the tests' model component, the view plug-ins, the tests' form
/// folder, the argument "dev" on the component's model and the form at "/".
std::string inputsHostConfig() {
    return widgetsHostConfig("KovInputsTestComponent", "inputs", plugIns(),
                             "dev:inputs/InputsModel", {{"inputshost.xui", "/"}});
}

/// The host's script: reports the bit, the text and the group box's check that the test
/// changes, waiting at most 40 s in all.
const char* const inputsHostScript = R"(Model inputs("InputsModel");
int start = msecs();
print("waiting for the inputs");
int bits = inputs.bits;
while (bits == 90 && msecs() - start < 40000) {
    pause(20);
    bits = inputs.bits;
}
print("bits: ", bits);
string text = inputs.text;
while (text != "typed" && msecs() - start < 40000) {
    pause(20);
    text = inputs.text;
}
print("text: ", text);
bool group = inputs.flag;
while (group && msecs() - start < 40000) {
    pause(20);
    group = inputs.flag;
}
print("group off");
exit(0);
)";

/// The replica's model: the host's values under "Root.Dev".
struct cReplicaModel {
    explicit cReplicaModel(kmva::cDMDataModel& parent) : model("Dev", parent, nullptr) {
        kovinputs::fill(nodes);
        for (kmva::cAbstractNodeUI* node : nodes.all())
            model.addNode(*node);
    }
    kmva::cDMDataModel model;
    kovinputs::cNodes nodes;
};

using ViewPlugInInputsHostXvfb = cViewPluginTest;

TEST_F(ViewPlugInInputsHostXvfb, XdotoolClicksABitAndTypesIntoTheLineEdit) {
    kovtest::cTempDir dir;
    FILE* const host = startWidgetsHost(dir, inputsHostConfig(), inputsHostScript, 60);
    ASSERT_NE(host, nullptr);
    std::string out;
    ASSERT_TRUE(readHostUntil(host, "waiting for the inputs", out)) << out;
    const std::string window = kovqttest::findWindowMatching("^Inputs$", 30);
    ASSERT_FALSE(window.empty()) << out;
    const WId id = static_cast<WId>(std::stoull(window));

    // Where the host's widgets are: the same form on the same values, unshown, at the host
    // window's size.
    const cReplicaModel replicaModel(root);
    const kstd::tSharedObject<kmva::cDVFormBase> replica = app.mgr.deployUI(
        nullptr, kucs::cString("inputshost.xui"), "/", locale, args, nullptr, false);
    auto* const top = dynamic_cast<cKQ4AppWidget*>(replica.get());
    ASSERT_NE(top, nullptr);
    QImage before = grabScreen(id);
    top->setAttribute(Qt::WA_DontShowOnScreen);
    top->resize(before.size());
    top->show();
    QWidget* const bits = top->findChild<QWidget*>("bits");
    QWidget* const edit = top->findChild<QWidget*>("edit");
    ASSERT_TRUE(bits && edit);
    // The host has painted the form when its window shows the browser's text.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            before = grabScreen(id);
            return !before.isNull();
        },
        5000));
    EXPECT_TRUE(kovqttest::saveScreenshot(before, "viewplugins-inputs-host-before"));

    // The leftmost of the eight cells (bit 7), in the middle of its body.
    const int cellWidth = (bits->width() - 2 - 7 * 2) / 8;
    const QPoint cell = bits->mapTo(top, QPoint(1 + cellWidth / 2, bits->height() / 2));
    (void)hostShell("xdotool mousemove --window " + window + " " + std::to_string(cell.x()) + " " +
                    std::to_string(cell.y()) + " click 1");
    EXPECT_TRUE(readHostUntil(host, "bits: " + std::to_string(kovinputs::cBits ^ 0x80), out))
        << out;

    const QPoint field = edit->mapTo(top, QPoint(edit->width() / 2, edit->height() / 2));
    (void)hostShell("xdotool mousemove --window " + window + " " + std::to_string(field.x()) + " " +
                    std::to_string(field.y()) + " click 1 key --clearmodifiers ctrl+a type typed");
    (void)hostShell("xdotool key --window " + window + " Return");
    EXPECT_TRUE(readHostUntil(host, "text: typed", out)) << out;

    // The bit's cell and the field repaint: the window changes.
    QImage after;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            after = grabScreen(id);
            return after != before;
        },
        5000));
    EXPECT_TRUE(kovqttest::saveScreenshot(after, "viewplugins-inputs-host-after"));

    // The check box in the group box's title.
    auto* const group = top->findChild<QGroupBox*>("group");
    ASSERT_NE(group, nullptr);
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox;
    if (!group->title().isEmpty())
        option.subControls |= QStyle::SC_GroupBoxLabel;
    option.state |= group->isChecked() ? QStyle::State_On : QStyle::State_Off;
    const QRect box = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                     QStyle::SC_GroupBoxCheckBox, group);
    const QPoint check = group->mapTo(top, box.center());
    (void)hostShell("xdotool mousemove --window " + window + " " + std::to_string(check.x()) + " " +
                    std::to_string(check.y()) + " click 1");
    EXPECT_TRUE(readHostUntil(host, "group off", out)) << out;
    readHostUntil(host, "\x01", out);
    const int status = ::pclose(host);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
}

} // namespace
