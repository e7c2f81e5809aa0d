// The GUI test harness itself: a window that never appears and a uniform screenshot fail.
#include "../gui/guitest.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QLabel>

namespace {

TEST(GuiHarnessTest, WindowThatIsNeverShownFails) {
    QLabel window("never shown");
    const testing::AssertionResult result = kovqttest::waitForWindow(window, 200);
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("never shown"), std::string::npos);
}

TEST(GuiHarnessTest, UniformShotFailsAndIsNotSaved) {
    QImage blank(40, 30, QImage::Format_RGB32);
    blank.fill(QColor(Qt::white));
    std::string path;
    EXPECT_FALSE(kovqttest::saveScreenshot(blank, "harness-uniform", &path));
    EXPECT_TRUE(path.empty());
    EXPECT_FALSE(QFileInfo::exists(
        QString::fromStdString(kovqttest::screenshotDir() + "/harness-uniform.png")));
    EXPECT_FALSE(kovqttest::saveScreenshot(QImage(), "harness-null"));

    blank.setPixelColor(5, 5, QColor(Qt::black));
    EXPECT_FALSE(kovqttest::isUniform(blank));
}

TEST(GuiHarnessTest, ShownWindowAppearsAndIsShot) {
    QLabel window("Harness");
    window.setWindowTitle("Harness");
    window.resize(160, 60);
    window.show();
    ASSERT_TRUE(kovqttest::waitForWindow(window));
    std::string path;
    ASSERT_TRUE(
        kovqttest::saveScreenshot(kovqttest::grabWindow(window), "harness-offscreen", &path));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
}

} // namespace
