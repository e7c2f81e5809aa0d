// The three organizations painted in real windows on an X server: a sparse sample buffer with
// text, a pattern and gaps, a selection, attribute highlights, the cursor and the hover mark.
// The screen must show exactly what the layout paints; screenshots go to the build tree.
#include "../gui/guitest.h"
#include "hexviewtesthelpers.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using hexviewtest::Organization;

/// A window that paints a hex view as the content widget will.
class cHexWindow : public QWidget {
public:
    cHexWindow(Organization organization, QSize size) : view(organization, size) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(size);
    }

    hexviewtest::cView view;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        view.paintInto(painter, size());
    }
};

/// The sample: a 0x300-byte window onto a buffer whose uninitialised value is 0xFF, with a
/// text, a counting pattern and two islands of fuses.
struct cSample {
    cSample() : physical(static_cast<char>(0xFF)), window(physical, 0x1000, 0x2F5) {
        const char text[] = "Kov hex view: 8-bit, 16-bit and JEDEC layouts.";
        window.setBlock(0, text, static_cast<std::uint32_t>(std::strlen(text)));
        for (std::uint32_t a = 0x40; a < 0xC0; ++a)
            window.setByte(a, static_cast<char>(a * 3));
        const char fuses[] = {1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0};
        window.setBlock(0x100, fuses, sizeof fuses);
        window.setBlock(0x2E0, fuses, sizeof fuses);
        for (std::uint32_t a = 0; a < 9; ++a)
            attributes.setByte(0x50 + a, static_cast<char>(a));
        attributes.setByte(0x0D, 0x21);
    }

    cVMMPhysical physical;
    cVMMLogical window;
    cVMM attributes;
};

void paintAndShoot(Organization organization, std::uint32_t firstCell, const char* name) {
    ASSERT_EQ(QGuiApplication::platformName(), QString("xcb"));
    cSample sample;
    cHexWindow window(organization, QSize(720, 420));
    window.setWindowTitle(name);
    hexviewtest::cView& view = window.view;
    view.show(&sample.window, &sample.attributes, firstCell);
    const std::uint32_t cell = view.layout.cellBytes();
    view.context.extendSelection(cDataPosition(0x60 / cell * cell, 0), cell, 3);
    view.context.extendSelection(cDataPosition(0x7C / cell * cell, 0), cell, 3);
    view.context.setCursor(cDataPosition(0x11, 4), 3);
    view.context.setHover(4, cell, cDataPosition(0x24 / cell * cell, 0));
    window.show();
    ASSERT_TRUE(kovqttest::waitForWindow(window));
    const QImage shot = kovqttest::grabWindow(window).convertToFormat(QImage::Format_RGB32);
    std::string path;
    EXPECT_TRUE(kovqttest::saveScreenshot(shot, name, &path));
    EXPECT_EQ(shot, view.paint()) << "the screen shows what the layout paints";
    std::printf("screenshot: %s\n", path.c_str());
}

TEST(HexViewXvfb, EightBitLayout) { paintAndShoot(Organization::Hex8, 0, "hexview-8bit"); }

TEST(HexViewXvfb, SixteenBitLayout) { paintAndShoot(Organization::Hex16, 0, "hexview-16bit"); }

TEST(HexViewXvfb, JedecLayoutNearTheEnd) {
    // Scrolled so that the last fuses and the blank cells past the end show.
    paintAndShoot(Organization::Jedec, 0x200 / 4, "hexview-jedec");
}

} // namespace
