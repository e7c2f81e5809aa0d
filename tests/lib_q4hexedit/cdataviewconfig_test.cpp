// The hex view's configuration: the default theme (colours, strips, what identify sees of
// them), themes of other shapes and themes that are broken.
#include "../kov_core/debugcapture.h"
#include "../kov_core/exceptiontext.h"
#include "hexviewtesthelpers.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_q4hexedit/cdataviewconfig.h"
#include "lib_q4hexedit/cdefaultthemedeserializer.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

using hexviewtest::tByteArray;

/// A reader over a copy of theme.
std::unique_ptr<ksa::cDeserializeBinary> reader(const tByteArray& theme) {
    return std::make_unique<ksa::cDeserializeBinary>(
        kstd::tAutoPtr<tByteArray>(new tByteArray(theme)));
}

TEST(cDataViewConfigTest, DefaultThemeHasTheListedColours) {
    kovtest::cDebugCapture debug;
    const cDataViewConfig config;
    EXPECT_TRUE(debug.contains("--------------------------- load defaullts ------------------"));
    struct {
        int scheme, index;
        const char* colour;
    } const cases[] = {
        {0, cDataViewConfig::ViewBackground, "#c6c6c6"},
        {0, cDataViewConfig::DataViewBackground, "#e6e6e6"},
        {0, cDataViewConfig::OffsetAddressViewBackground, "#b0b0b0"},
        {0, cDataViewConfig::UnmappedAsciiValuesForegroundColor, "#ff8080"},
        {0, cDataViewConfig::DataPresenterPassiveFrame, "#aaaa06"},
        {0, cDataViewConfig::DataPresenterActiveFrame, "#000000"},
        {0, cDataViewConfig::AsciiViewPresenterHighlight, "#f0f0f0"},
        {0, 14 + 2 * 1, "#00ff00"},  // pair 1 foreground
        {0, 15 + 2 * 3, "#808080"},  // pair 3 background
        {0, 14 + 2 * 8, "#ffff00"},  // pair 8 foreground
        {0, 15 + 2 * 8, "#800000"},  // pair 8 background
        {0, 14 + 2 * 31, "#000000"}, // unused pairs are black
        {1, cDataViewConfig::ViewBackground, "#dadada"},
        {1, cDataViewConfig::DataPresenterActiveFrame, "#c8c800"},
        {1, 14, "#000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(config.scheme(c.scheme)[c.index].name().toStdString(), c.colour);
    }
}

TEST(cDataViewConfigTest, DefaultStripsAreGlyphsOfElevenByFifteen) {
    const cDataViewConfig config;
    for (int f = 0; f < cDataViewConfig::cFonts; ++f) {
        const auto font = static_cast<cDataViewConfig::Font>(f);
        SCOPED_TRACE(cDataViewConfig::fontName(font));
        EXPECT_EQ(config.font(font).glyphWidth(), 11);
        EXPECT_EQ(config.font(font).glyphHeight(), 15);
    }
    // Background and glyph colours: the blank glyph of code 32, and the most common other
    // colour of the strip (the anti-aliased edges come in many shades, each rarer).
    struct {
        cDataViewConfig::Font font;
        QRgb background, glyph;
    } const cases[] = {
        {cDataViewConfig::FntAddressesNormal, qRgb(0xc0, 0xc0, 0xc0), qRgb(0, 0, 0)},
        {cDataViewConfig::FntAddrOffsetNormal, qRgb(0xb0, 0xb0, 0xb0), qRgb(0, 0, 0)},
        {cDataViewConfig::FntContentNormal, qRgb(0xf0, 0xf0, 0xf0), qRgb(1, 1, 1)},
        {cDataViewConfig::FntContentUnmapped, qRgb(0xf0, 0xf0, 0xf0), qRgb(0x80, 0x80, 0x80)},
        {cDataViewConfig::FntContentNormalSelected, qRgb(0xa8, 0xa8, 0xef), qRgb(255, 255, 255)},
        {cDataViewConfig::FntContentUnmappedSelected, qRgb(0xc5, 0xc5, 0xcf),
         qRgb(0x95, 0x95, 0x95)},
        {cDataViewConfig::FntContentMonochrome, qRgb(0, 0, 0), qRgb(255, 255, 255)},
        {cDataViewConfig::FntAsciiMonochrome, qRgb(0, 0, 0), qRgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cDataViewConfig::fontName(c.font));
        const QImage strip = config.font(c.font).strip().toImage();
        EXPECT_EQ(strip.pixel(32 * 11 + 5, 7), c.background);
        std::map<QRgb, int> counts;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x)
                ++counts[strip.pixel(x, y)];
        counts.erase(c.background);
        ASSERT_FALSE(counts.empty());
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        EXPECT_EQ(most->first, c.glyph);
    }
}

TEST(cDataViewConfigTest, IdentifySeesTheGeneratedStrips) {
    const QString identify = QStandardPaths::findExecutable("identify");
    if (identify.isEmpty())
        GTEST_SKIP() << "ImageMagick's identify is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    cDefaultThemeDeserializer theme;
    for (int f = 0; f < cDataViewConfig::cFonts; ++f) {
        const auto font = static_cast<cDataViewConfig::Font>(f);
        const char* name = cDataViewConfig::fontName(font);
        SCOPED_TRACE(name);
        const cBitmapFont loaded(theme.findLabel(name), cBitmapFont::KeepSource);
        const QString path = dir.filePath(QString(name) + ".png");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(loaded.source().data(), loaded.source().size());
        file.close();
        QProcess process;
        process.start(identify, {"-format", "%m %w %h %k", path});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QStringList fields = QString(process.readAllStandardOutput()).split(' ');
        ASSERT_EQ(fields.size(), 4) << process.readAllStandardError().toStdString();
        EXPECT_EQ(fields[0], "PNG");
        EXPECT_EQ(fields[1], "2816");
        EXPECT_EQ(fields[2], "15");
        const bool monochrome = font == cDataViewConfig::FntContentMonochrome ||
                                font == cDataViewConfig::FntAsciiMonochrome;
        if (monochrome)
            EXPECT_EQ(fields[3].toInt(), 2);
        else
            EXPECT_GT(fields[3].toInt(), 2) << "anti-aliased";
    }
}

TEST(cDataViewConfigTest, LoadsThemesOfOtherShapes) {
    cDataViewConfig config;
    hexviewtest::cThemeRecipe recipe;
    recipe.stripWidth = 2560;
    recipe.stripHeight = 12;
    const auto theme = reader(hexviewtest::makeTheme(recipe));
    config.load(*theme);
    EXPECT_EQ(config.font(cDataViewConfig::FntContentNormal).glyphWidth(), 10);
    EXPECT_EQ(config.font(cDataViewConfig::FntContentNormal).glyphHeight(), 12);
    EXPECT_EQ(config.scheme(0)[5], QColor(0, 5, 7));
    EXPECT_EQ(config.scheme(1)[5], QColor(16, 5, 7));
    EXPECT_EQ(config.scheme(0)[14 + 2 * 3 + 1], QColor(100, 7, 200));
    // Each font comes from its own label: the coded strips carry the font's seed.
    EXPECT_EQ(
        qGreen(config.font(cDataViewConfig::FntContentUnmapped).strip().toImage().pixel(0, 0)),
        10 + cDataViewConfig::FntContentUnmapped);
    EXPECT_EQ(
        qGreen(config.font(cDataViewConfig::FntAddrOffsetNormal).strip().toImage().pixel(0, 0)),
        10 + cDataViewConfig::FntAddrOffsetNormal);
}

TEST(cDataViewConfigTest, WithoutOffsetFontTheHeadersUseTheAddressFont) {
    hexviewtest::cView view(hexviewtest::Organization::Hex8);
    hexviewtest::cThemeRecipe recipe;
    recipe.withOffsetFont = false;
    const auto theme = reader(hexviewtest::makeTheme(recipe));
    view.config.load(*theme);
    const QImage address = view.config.font(cDataViewConfig::FntAddressesNormal).strip().toImage();
    EXPECT_EQ(view.config.font(cDataViewConfig::FntAddrOffsetNormal).strip().toImage(), address);
    // A column header draws with it.
    cVMM buffer;
    buffer.setByte(0, 1);
    view.show(&buffer);
    view.layout.relayout(QSize(600, 300));
    const QImage painted = view.paint();
    const QRect header = view.layout.geometry().headerArea;
    EXPECT_TRUE(hexviewtest::showsText(
        painted, header.left() + 1 + view.layout.geometry().headerPitch, header.top(),
        view.config.font(cDataViewConfig::FntAddressesNormal), "01"));
}

TEST(cDataViewConfigTest, BrokenThemesFailAndChangeNothing) {
    struct {
        const char* leaveOut;
        const char* notAnImage;
        const char* message;
    } const cases[] = {
        {"DataPresenterActiveFrame", nullptr,
         "Unable to deserialize - label (\"DataPresenterActiveFrame\") not found in current "
         "context!"},
        {"mpFntContentUnmapped", nullptr,
         "Unable to deserialize - label (\"mpFntContentUnmapped\") not found in current context!"},
        {nullptr, "mpFntAsciiMonochrome", "Invalid image format!"},
        {nullptr, "mpFntAddrOffsetNormal", "Invalid image format!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        cDataViewConfig config;
        const QColor before = config.scheme(0)[cDataViewConfig::ViewBackground];
        const int width = config.font(cDataViewConfig::FntContentNormal).glyphWidth();
        hexviewtest::cThemeRecipe recipe;
        recipe.stripWidth = 2560;
        recipe.leaveOut = c.leaveOut;
        recipe.notAnImage = c.notAnImage;
        const auto theme = reader(hexviewtest::makeTheme(recipe));
        try {
            config.load(*theme);
            ADD_FAILURE() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::exceptionText(e), c.message);
        }
        EXPECT_EQ(config.scheme(0)[cDataViewConfig::ViewBackground], before);
        EXPECT_EQ(config.font(cDataViewConfig::FntContentNormal).glyphWidth(), width);
    }
}

TEST(cDataViewConfigTest, TruncatedThemeFailsWithTheReadersError) {
    cDataViewConfig config;
    tByteArray theme = hexviewtest::makeTheme(hexviewtest::cThemeRecipe());
    theme.truncate(theme.size() / 2);
    const auto d = reader(theme);
    EXPECT_THROW(config.load(*d), kstd::cAbstractException);
    EXPECT_EQ(config.font(cDataViewConfig::FntAsciiMonochrome).glyphWidth(), 11);
}

} // namespace
