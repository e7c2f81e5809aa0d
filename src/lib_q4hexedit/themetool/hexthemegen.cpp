// hexthemegen: draws the hex view's default theme at build time and writes it, in the binary
// serialization, as a C++ source that q4HexPaneCore compiles in. The theme holds the two
// colour schemes and eight strips of 256 Latin-1 glyphs of 11 x 15 pixels in DejaVu Sans Mono:
// six anti-aliased in their colours, two in pure black and white for recolouring.
//   hexthemegen FONT.ttf OUT.cpp   (on Qt's "offscreen" platform unless QT_QPA_PLATFORM is set)
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "lib_q4hexedit/themecolournames.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr int cGlyphW = 11;
constexpr int cGlyphH = 15;
constexpr int cPixelSize = 13;
constexpr int cBaseline = 11;

struct cSchemeColours {
    const char* named[q4hexedit::cThemeColourCount];
    const char* pairs[64]; ///< foreground and background of each highlight pair; null: black
};

const cSchemeColours cNormal = {{"#c6c6c6", "#e6e6e6", "#c6c6c6", "#000000", "#b0b0b0", "#373737",
                                 "#000000", "#808080", "#ff8080", "#aaaa06", "#000000", "#f0f0f0",
                                 "#000000", "#f0f0f0"},
                                {"#ff0000", "#f0f0f0", "#00ff00", "#f0f0f0", "#0000ff", "#f0f0f0",
                                 "#ffffff", "#808080", "#ffffff", "#ff0000", "#ffffff", "#00ff00",
                                 "#ffffff", "#0000ff", "#ffffff", "#800000", "#ffff00", "#800000"}};

const cSchemeColours cDisabled = {{"#dadada", "#dadada", "#dadada", "#dadada", "#dadada", "#ffffff",
                                   "#ffffff", "#969696", "#969696", "#ffff00", "#c8c800", "#f0f0f0",
                                   "#f0f0f0", "#f0f0f0"},
                                  {}};

/// One strip of the theme: its label, background and glyph colours, and whether it is one of
/// the two-colour strips.
struct cStrip {
    const char* name;
    QRgb background;
    QRgb glyphs;
    bool monochrome;
};

// In the order the theme stores them.
const cStrip cStrips[8] = {
    {"mpFntAddressesNormal", qRgb(0xc0, 0xc0, 0xc0), qRgb(0, 0, 0), false},
    {"mpFntContentNormal", qRgb(0xf0, 0xf0, 0xf0), qRgb(1, 1, 1), false},
    {"mpFntContentUnmapped", qRgb(0xf0, 0xf0, 0xf0), qRgb(0x80, 0x80, 0x80), false},
    {"mpFntContentNormalSelected", qRgb(0xa8, 0xa8, 0xef), qRgb(0xff, 0xff, 0xff), false},
    {"mpFntContentUnmappedSelected", qRgb(0xc5, 0xc5, 0xcf), qRgb(0x95, 0x95, 0x95), false},
    {"mpFntAddrOffsetNormal", qRgb(0xb0, 0xb0, 0xb0), qRgb(0, 0, 0), false},
    {"mpFntContentMonochrome", qRgb(0, 0, 0), qRgb(0xff, 0xff, 0xff), true},
    {"mpFntAsciiMonochrome", qRgb(0, 0, 0), qRgb(0xff, 0xff, 0xff), true}};

/// Codes drawn blank: the control codes, DEL and the C1 codes, no-break space and soft hyphen.
bool isBlank(int code) {
    return (code >= 1 && code <= 0x20) || (code >= 0x7F && code <= 0xA0) || code == 0xAD;
}

QImage drawStrip(const QString& family, const cStrip& strip) {
    QImage image(256 * cGlyphW, cGlyphH, QImage::Format_RGB32);
    image.fill(strip.background);
    QFont font(family);
    font.setPixelSize(cPixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (strip.monochrome)
        font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(strip.glyphs));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, !strip.monochrome);
    for (int code = 0; code < 256; ++code) {
        const int x = code * cGlyphW;
        if (code == 0) {
            // The boxed mark of code 0.
            painter.drawRect(x + 2, 3, cGlyphW - 5, cGlyphH - 7);
            continue;
        }
        if (isBlank(code))
            continue;
        const QString text(QChar(static_cast<char16_t>(code)));
        // Each glyph stays inside its own cell.
        painter.setClipRect(x, 0, cGlyphW, cGlyphH);
        const int advance = metrics.horizontalAdvance(text);
        painter.drawText(x + (cGlyphW - advance) / 2, cBaseline, text);
        painter.setClipping(false);
    }
    painter.end();
    if (strip.monochrome) {
        // Only the two pure colours, whatever the rasterizer left at the edges.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qGray(line[x]) >= 128 ? strip.glyphs : strip.background;
        }
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

void writeScheme(ksa::cSerializeBinary& s, const char* name, const cSchemeColours& colours) {
    ksa::cContext scheme(s.newContext(name));
    for (int i = 0; i < q4hexedit::cThemeColourCount; ++i)
        s.newLabel(q4hexedit::cThemeColourNames[i]).store(kstd::cAsciiString(colours.named[i]));
    s.newLabel("Highlight");
    ksa::cContext section(s.newContext("Section"));
    for (int i = 0; i < 64; ++i) {
        const char* colour = colours.pairs[i] ? colours.pairs[i] : "#000000";
        s.newLabel(i % 2 == 0 ? "Fg" : "Bg").store(kstd::cAsciiString(colour));
    }
    section.release();
    scheme.release();
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return bytes;
}

bool writeSource(const QString& path, const char* data, unsigned int size) {
    QByteArray text;
    text +=
        "// Generated by hexthemegen: the hex view's default theme. Not edited, not committed.\n"
        "#include \"lib_q4hexedit/defaulttheme.h\"\n\n"
        "namespace q4hexedit {\n\n"
        "const unsigned char cDefaultTheme[] = {";
    char item[8];
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(item, sizeof item, "%s%u,", i % 24 == 0 ? "\n" : "",
                      static_cast<unsigned char>(data[i]));
        text += item;
    }
    text += "};\n\nconst unsigned int cDefaultThemeSize = " + QByteArray::number(size) +
            ";\n\n} // namespace q4hexedit\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

int main(int argc, char** argv) {
    // The strips need fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: hexthemegen FONT.ttf OUT.cpp\n");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(arguments[1]);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty()) {
        std::fprintf(stderr, "hexthemegen: cannot load the font %s\n", qPrintable(arguments[1]));
        return 1;
    }
    try {
        ksa::cSerializeBinary s;
        s.setPreferNoLabels(false);
        writeScheme(s, "cs-normal", cNormal);
        writeScheme(s, "cs-disabled", cDisabled);
        for (const cStrip& strip : cStrips) {
            const QByteArray png = encodePng(drawStrip(families.first(), strip));
            if (png.isEmpty()) {
                std::fprintf(stderr, "hexthemegen: cannot encode the strip %s\n", strip.name);
                return 1;
            }
            tByteArray bytes(png.constData(), static_cast<unsigned int>(png.size()));
            bytes.setGrowStep(5);
            s.newLabel(strip.name);
            kstd::operator>>(bytes, s);
        }
        tByteArray theme;
        s.swapData(theme);
        if (!writeSource(arguments[2], theme.data(true), theme.size())) {
            std::fprintf(stderr, "hexthemegen: cannot write %s\n", qPrintable(arguments[2]));
            return 1;
        }
    } catch (const kstd::cAbstractException& e) {
        std::fprintf(stderr, "hexthemegen: %s\n", e.what());
        return 1;
    }
    return 0;
}
