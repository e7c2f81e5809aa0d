// Bitmap fonts: glyph geometry from the strip size, glyph copies, hex digits, recolouring and
// the errors of strips that are no images.
#include "../kov_core/exceptiontext.h"
#include "hexviewtesthelpers.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_q4hexedit/cbitmapfont.h"
#include "lib_q4hexedit/cdefaultthemedeserializer.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <set>

namespace {

using hexviewtest::tByteArray;

/// A font read from a byte array holding image (under the labels "Grow" and "Data").
cBitmapFont fontOf(const tByteArray& image, unsigned int flags) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    kstd::operator>>(image, s);
    tByteArray bytes;
    s.swapData(bytes);
    ksa::cDeserializeBinary d(kstd::tAutoPtr<tByteArray>(new tByteArray(bytes)));
    return cBitmapFont(d, flags);
}

/// The code of the coded glyph at (x, y) of image (codedStrip's colours).
int codeAt(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

TEST(cBitmapFontTest, GlyphSizeFollowsTheStrip) {
    struct {
        int width, height, wantW, wantH;
    } const cases[] = {
        {2816, 15, 11, 15},
        {2560, 12, 10, 12}, // 10-pixel glyphs
        {2570, 12, 10, 12}, // the rest of the division is unused
        {200, 15, 0, 15},   // narrower than 256 glyphs: no glyph width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const cBitmapFont font =
            fontOf(hexviewtest::pngBytes(hexviewtest::codedStrip(c.width, c.height, 1)), 0);
        EXPECT_EQ(font.glyphWidth(), c.wantW);
        EXPECT_EQ(font.glyphHeight(), c.wantH);
    }
}

TEST(cBitmapFontTest, DrawsGlyphsAndUpperCaseHexDigits) {
    const cBitmapFont font = fontOf(hexviewtest::pngBytes(hexviewtest::codedStrip(2560, 12, 1)), 0);
    QImage image(8 * 10, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    font.drawHex4(painter, 0, 0, 0x12AB);
    font.drawHex2(painter, 40, 0, 0x1F0);  // the low 8 bits only
    font.drawGlyph(painter, 60, 0, 0x1FF); // the low 8 bits of the code
    painter.end();
    const char expected[] = {'1', '2', 'A', 'B', 'F', '0'};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(codeAt(image, i * 10 + 5, 6), static_cast<unsigned char>(expected[i])) << i;
    EXPECT_EQ(codeAt(image, 65, 6), 0xFF);
    EXPECT_EQ(image.pixel(75, 6), qRgb(255, 255, 255)) << "nothing beyond the glyph";

    QImage eight(8 * 10, 12, QImage::Format_RGB32);
    QPainter eightPainter(&eight);
    font.drawHex8(eightPainter, 0, 0, 0x0123ABCD);
    eightPainter.end();
    const std::string digits = "0123ABCD";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(codeAt(eight, i * 10 + 5, 6), digits[i]) << i;
}

TEST(cBitmapFontTest, ANarrowStripDrawsNothing) {
    const cBitmapFont font = fontOf(hexviewtest::pngBytes(hexviewtest::codedStrip(200, 15, 1)), 0);
    QImage image(40, 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    font.drawHex4(painter, 0, 0, 0x1234);
    painter.end();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(cBitmapFontTest, RecolouringSwapsTheTwoPureColours) {
    cDataViewConfig config;
    cBitmapFont font = config.font(cDataViewConfig::FntContentMonochrome);
    const QImage original = font.recolourImage();
    ASSERT_FALSE(original.isNull());
    QImage inverted = original;
    inverted.invertPixels();

    // The new foreground is the old background, and the other way round.
    font.recolour(Qt::black, Qt::white);
    EXPECT_EQ(font.recolourImage(), inverted);
    EXPECT_EQ(font.strip().toImage().convertToFormat(QImage::Format_RGB32), inverted);
    font.recolour(Qt::white, Qt::black);
    EXPECT_EQ(font.recolourImage(), original);
    EXPECT_EQ(font.foreground(), QColor(Qt::white));
    EXPECT_EQ(font.background(), QColor(Qt::black));

    font.recolour(QColor(0, 255, 0), QColor(240, 240, 240));
    std::set<QRgb> colours;
    const QImage green = font.recolourImage();
    for (int y = 0; y < green.height(); ++y)
        for (int x = 0; x < green.width(); ++x)
            colours.insert(green.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{qRgb(0, 255, 0), qRgb(240, 240, 240)}));
}

TEST(cBitmapFontTest, SameColoursTwiceRebuildTheStripOnce) {
    cDataViewConfig config;
    cBitmapFont font = config.font(cDataViewConfig::FntAsciiMonochrome);
    const qint64 loaded = font.strip().cacheKey();
    font.recolour(Qt::red, Qt::blue);
    const qint64 recoloured = font.strip().cacheKey();
    EXPECT_NE(recoloured, loaded);
    font.recolour(Qt::red, Qt::blue);
    EXPECT_EQ(font.strip().cacheKey(), recoloured);
    // Equal colours and fonts loaded without the flag are left alone.
    font.recolour(Qt::red, Qt::red);
    EXPECT_EQ(font.strip().cacheKey(), recoloured);
    cBitmapFont plain = config.font(cDataViewConfig::FntContentNormal);
    const qint64 plainKey = plain.strip().cacheKey();
    plain.recolour(Qt::red, Qt::blue);
    EXPECT_EQ(plain.strip().cacheKey(), plainKey);
    EXPECT_TRUE(plain.recolourImage().isNull());
}

TEST(cBitmapFontTest, KeepsTheSourceOnlyWhenAsked) {
    const tByteArray png = hexviewtest::pngBytes(hexviewtest::codedStrip(2816, 15, 3));
    EXPECT_TRUE(fontOf(png, 0).source().empty());
    EXPECT_EQ(fontOf(png, cBitmapFont::KeepSource).source(), png);
}

TEST(cBitmapFontTest, BytesThatAreNoImageFail) {
    const tByteArray cases[] = {tByteArray("GIF89a-no", 9), tByteArray(0u)};
    for (const tByteArray& bytes : cases) {
        try {
            (void)fontOf(bytes, 0);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), "Invalid image format!");
        }
    }
}

} // namespace
