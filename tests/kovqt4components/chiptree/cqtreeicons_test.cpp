// The device tree's icon table: the built-in default icon, the files of an icon folder by
// extension and name, lookups in any case, the family icons of a mask and loads that fail.
#include "../../kov_core/io/iotesthelpers.h"
#include "../../kovqt4app/apptesthelpers.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4components/src/qmod_q4chiptree/cqtreeicons.h"

#include <QIcon>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using kq4chiptree::cQTreeIcons;
/// Images need the application of the tests.
using cQTreeIconsTest = kq4apptest::cAppTest;

void writeIcon(const std::string& path, QColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

QRgb pixelOf(const QPixmap* pixmap) { return pixmap ? pixmap->toImage().pixel(4, 4) : 0; }

TEST_F(cQTreeIconsTest, TheBuiltInIconIsAFramedGreySquare) {
    kovtest::cTempDir dir;
    cQTreeIcons icons;
    icons.LoadIcons(kucs::cString(dir.root().c_str()));
    ASSERT_EQ(icons.records().size(), 1U);
    EXPECT_EQ(icons.records()[0].name, "DEVDEFAULT");
    EXPECT_TRUE(icons.records()[0].path.empty());
    const QPixmap* const pixmap = icons.pixmap("devDefault");
    ASSERT_NE(pixmap, nullptr);
    const QImage image = pixmap->toImage();
    ASSERT_EQ(image.size(), QSize(32, 32));
    struct cPixel {
        int x, y;
        QRgb colour;
    } const pixels[] = {
        {16, 16, qRgba(0xf0, 0xf0, 0xf0, 255)},
        {3, 3, qRgba(0xf0, 0xf0, 0xf0, 255)},
        {2, 16, qRgba(0, 0, 0, 0)},            // the gap
        {1, 16, qRgba(0x0f, 0x0f, 0x0f, 255)}, // the outline
        {2, 2, qRgba(0x0f, 0x0f, 0x0f, 255)},  // the cut corner
        {1, 1, qRgba(0, 0, 0, 0)},
        {0, 0, qRgba(0, 0, 0, 0)},
        {31, 31, qRgba(0, 0, 0, 0)},
        {30, 16, qRgba(0x0f, 0x0f, 0x0f, 255)},
    };
    for (const cPixel& p : pixels) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const QRgb got = image.pixel(p.x, p.y);
        EXPECT_EQ(qAlpha(got), qAlpha(p.colour));
        if (qAlpha(p.colour) != 0) {
            EXPECT_EQ(got, p.colour);
        }
    }
}

TEST_F(cQTreeIconsTest, TakesImageFilesByExtensionAndReplacesByName) {
    kovtest::cTempDir dir;
    writeIcon(dir.path("Acme.png"), Qt::red);
    writeIcon(dir.path("devdefault.PNG"), Qt::blue);
    writeIcon(dir.path("photo.jpg"), Qt::green);
    writeIcon(dir.path("two.dots.png"), Qt::green);
    std::ofstream(dir.path("old.pcx")) << "not an image Qt reads";
    std::filesystem::create_directory(dir.path("Folder.png"));
    cQTreeIcons icons;
    icons.LoadIcons(kucs::cString(dir.root().c_str()));
    // The file named like the built-in icon replaces its image; the others come after it.
    EXPECT_EQ(pixelOf(icons.pixmap("DevDefault")), qRgb(0, 0, 255));
    EXPECT_EQ(pixelOf(icons.pixmap("ACME")), qRgb(255, 0, 0));
    EXPECT_EQ(pixelOf(icons.pixmap("acme")), qRgb(255, 0, 0));
    ASSERT_NE(icons.find("acme"), nullptr);
    EXPECT_EQ(icons.find("acme")->path, dir.path("Acme.png"));
    EXPECT_EQ(icons.find("photo"), nullptr);
    EXPECT_EQ(icons.find("two"), nullptr);
    EXPECT_EQ(icons.find("Folder"), nullptr);
    // No reader for PCX: the record has no image and the fallback is taken.
    ASSERT_NE(icons.find("OLD"), nullptr);
    EXPECT_EQ(icons.pixmap("old"), nullptr);
    QIcon icon;
    EXPECT_TRUE(icons.icon("old", icon, "Acme"));
    EXPECT_EQ(icon.pixmap(QSize(8, 8)).toImage().pixel(4, 4), qRgb(255, 0, 0));
    QIcon none;
    EXPECT_FALSE(icons.icon("old", none, nullptr));
    EXPECT_FALSE(icons.icon("", none, "Acme"));
    EXPECT_TRUE(none.isNull());
}

TEST_F(cQTreeIconsTest, AFailedLoadIsTriedAgainAtTheNextUse) {
    kovtest::cTempDir dir;
    std::ofstream(dir.path("Late.png")) << "broken";
    cQTreeIcons icons;
    icons.LoadIcons(kucs::cString(dir.root().c_str()));
    EXPECT_EQ(icons.pixmap("Late"), nullptr);
    writeIcon(dir.path("Late.png"), Qt::red);
    EXPECT_EQ(pixelOf(icons.pixmap("Late")), qRgb(255, 0, 0));
}

TEST_F(cQTreeIconsTest, TheLowestFamilyBitChoosesTheIcon) {
    kovtest::cTempDir dir;
    writeIcon(dir.path("V3.png"), QColor(1, 0, 0));
    writeIcon(dir.path("V4.png"), QColor(2, 0, 0));
    writeIcon(dir.path("V5M.png"), QColor(3, 0, 0));
    writeIcon(dir.path("V5P.png"), QColor(5, 0, 0));
    writeIcon(dir.path("Fallback.png"), QColor(9, 0, 0));
    cQTreeIcons icons;
    icons.LoadIcons(kucs::cString(dir.root().c_str()));
    struct cCase {
        unsigned int mask;
        const char* fallback;
        int red; ///< 0: no icon
    } const cases[] = {
        {0x1F, "Fallback", 1}, {0x1E, "Fallback", 2},
        {0x1C, "Fallback", 3}, {0x18, "Fallback", 9}, // no V5D file: the fallback
        {0x18, nullptr, 0},    {0x10, "Fallback", 5},
        {0x20, "Fallback", 9}, // no family bit: the fallback itself
        {0x20, nullptr, 0},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.mask);
        QIcon icon;
        EXPECT_EQ(icons.iconForMask(c.mask, icon, c.fallback), c.red != 0);
        if (c.red != 0) {
            EXPECT_EQ(qRed(icon.pixmap(QSize(8, 8)).toImage().pixel(4, 4)), c.red);
        }
    }
}

} // namespace
