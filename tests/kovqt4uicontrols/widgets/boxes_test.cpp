// The group box and the frame box: checkable on a bool node, enabled by the node, refused
// node types, children placed inside, frame shapes and colours.
#include "inputtesthelpers.h"

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>

namespace {

using namespace kovviewtest;

using BoxElementTest = cInputsTest;

TEST_F(BoxElementTest, GroupBoxOnABoolNodeIsCheckable) {
    d.flag = true;
    form();
    QGroupBox& group = get<QGroupBox>("group");
    QLineEdit& child = get<QLineEdit>("groupChild");
    EXPECT_TRUE(group.isAncestorOf(&child));
    EXPECT_EQ(group.title(), QString("Options"));
    EXPECT_TRUE(group.isCheckable());
    EXPECT_TRUE(group.isChecked());
    EXPECT_TRUE(child.isEnabled());
    group.setChecked(false); // as the check box of the title does
    EXPECT_FALSE(d.flag.value());
    EXPECT_EQ(pendingSubmits("flag"), 1u);
    EXPECT_FALSE(child.isEnabled());
    d.flag = true;
    EXPECT_TRUE(group.isChecked());
    EXPECT_TRUE(child.isEnabled());
    // A node that is not enabled disables the box and its children.
    d.flag.properties().setEnabled(false);
    EXPECT_FALSE(group.isEnabled());
    EXPECT_FALSE(child.isEnabled());
}

TEST_F(BoxElementTest, GroupBoxWithoutNodeIsEnabledAndNotCheckable) {
    form();
    QGroupBox& plain = get<QGroupBox>("groupPlain");
    EXPECT_TRUE(plain.isEnabled());
    EXPECT_FALSE(plain.isCheckable());
    EXPECT_TRUE(plain.isAncestorOf(&get<QLineEdit>("groupPlainChild")));
}

TEST_F(BoxElementTest, GroupBoxTitleFollowsTheLanguage) {
    form();
    locale.translator().addTranslation("Options", kucs::cString("Optionen"));
    locale.sigLocaleChanged();
    EXPECT_EQ(get<QGroupBox>("group").title(), QString("Optionen"));
}

TEST_F(BoxElementTest, GroupBoxOnAStringNodeFails) {
    try {
        static_cast<void>(dialog("groupstring.xui"));
        ADD_FAILURE() << "the group box took a string node";
    } catch (const kstd::cAbstractException& e) {
        EXPECT_NE(kovtest::exceptionText(e).find("Node type \"cString\" not supported for "
                                                 "groupbox! Supported types are bool and void!"),
                  std::string::npos)
            << kovtest::exceptionText(e);
    }
}

TEST_F(BoxElementTest, FrameBoxStyles) {
    form();
    const struct {
        const char* name;
        QFrame::Shape shape;
    } cases[] = {
        {"frame", QFrame::StyledPanel}, // Style 3: Qt's 6, not its WinPanel 3
        {"frameRed", QFrame::Box},      // Style 1
        {"frameNone", QFrame::NoFrame}, // Style 9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFrame& frame = get<QFrame>(c.name);
        EXPECT_EQ(frame.frameShape(), c.shape);
        EXPECT_EQ(frame.frameShadow(), QFrame::Plain);
    }
    EXPECT_EQ(static_cast<int>(QFrame::StyledPanel), 6);
    EXPECT_TRUE(get<QFrame>("frame").isAncestorOf(&get<QLineEdit>("frameChild")));
}

TEST_F(BoxElementTest, RedBoxFrameIsDrawnRed) {
    form();
    QFrame& frame = get<QFrame>("frameRed");
    EXPECT_EQ(frame.lineWidth(), 3);
    EXPECT_EQ(frame.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    frame.setFixedSize(40, 30);
    const QImage image = frame.grab().toImage();
    EXPECT_EQ(image.pixelColor(1, 15), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(20, 1), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(20, 15), QColor(255, 0, 0));
}

} // namespace
