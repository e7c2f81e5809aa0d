// Helpers of the hex view tests: themes made on the spot, a view over a buffer (configuration,
// context, state and layout) as a content widget holds them, and glyph comparisons.
#pragma once

#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tarray.h"
#include "lib_q4hexedit/cabstractdataviewlayout.h"
#include "lib_q4hexedit/cbitmapfont.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewconfig.h"
#include "lib_q4hexedit/cdataviewcontext.h"
#include "lib_q4hexedit/cdataviewlayout.h"
#include "lib_q4hexedit/cdataviewstate.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <memory>
#include <string>

namespace hexviewtest {

using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

/// The three organizations.
enum class Organization { Hex8, Hex16, Jedec };

/// How a theme made by makeTheme differs from a complete one.
struct cThemeRecipe {
    int stripWidth = 2816;
    int stripHeight = 15;
    bool withOffsetFont = true;
    /// A label left out (a colour or a font), or null.
    const char* leaveOut = nullptr;
    /// A font whose data are no image, or null.
    const char* notAnImage = nullptr;
};

/// A strip whose glyph i is filled with the colour glyphColour(i, seed).
inline QImage codedStrip(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    const int w = width / 256;
    for (int code = 0; w > 0 && code < 256; ++code) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(code * w + x, y, qRgb(code, seed, 255 - code));
    }
    return image;
}

inline tByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return tByteArray(bytes.constData(), static_cast<unsigned int>(bytes.size()));
}

/// A theme in the binary serialization: both schemes (colour i of scheme s is
/// #0s0i00-ish: red s * 16, green i), highlight pairs, and the eight fonts as coded strips
/// (font f with seed 10 + f).
inline tByteArray makeTheme(const cThemeRecipe& recipe) {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    for (int scheme = 0; scheme < 2; ++scheme) {
        ksa::cContext context(s.newContext(scheme == 0 ? "cs-normal" : "cs-disabled"));
        for (int i = 0; i < cDataViewConfig::cNamedColours; ++i) {
            const char* name = cDataViewConfig::colourName(i);
            if (recipe.leaveOut && std::string(recipe.leaveOut) == name)
                continue;
            const std::string colour = QColor(scheme * 16, i, 7).name().toStdString();
            s.newLabel(name).store(kstd::cAsciiString(colour.c_str()));
        }
        s.newLabel("Highlight");
        ksa::cContext section(s.newContext("Section"));
        for (int i = 0; i < 64; ++i) {
            const std::string colour = QColor(100 + scheme, i, 200).name().toStdString();
            s.newLabel(i % 2 == 0 ? "Fg" : "Bg").store(kstd::cAsciiString(colour.c_str()));
        }
        section.release();
        context.release();
    }
    for (int f = 0; f < cDataViewConfig::cFonts; ++f) {
        const auto font = static_cast<cDataViewConfig::Font>(f);
        const char* name = cDataViewConfig::fontName(font);
        if ((font == cDataViewConfig::FntAddrOffsetNormal && !recipe.withOffsetFont) ||
            (recipe.leaveOut && std::string(recipe.leaveOut) == name))
            continue;
        tByteArray bytes = pngBytes(codedStrip(recipe.stripWidth, recipe.stripHeight, 10 + f));
        if (recipe.notAnImage && std::string(recipe.notAnImage) == name)
            bytes = tByteArray("not an image", 12);
        bytes.setGrowStep(5);
        s.newLabel(name);
        kstd::operator>>(bytes, s);
    }
    tByteArray out;
    s.swapData(out);
    return out;
}

/// The template of an organization over the context.
inline kstd::tAutoPtr<cAbstractDataViewLayout> makeTemplate(Organization organization,
                                                            cDataViewContext& context) {
    switch (organization) {
    case Organization::Hex16:
        return kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutHex16LE(context));
    case Organization::Jedec:
        return kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutJedec1(context));
    case Organization::Hex8:
        break;
    }
    return kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutHex8(context));
}

/// What a content widget holds for a view: the default configuration, the context, the state
/// and a layout of an organization fitted to a size. Not copyable.
class cView {
public:
    explicit cView(Organization organization, QSize size = QSize(600, 300))
        : context(config), layout(makeTemplate(organization, context), state), mSize(size) {
        layout.relayout(size);
    }
    cView(const cView&) = delete;
    cView& operator=(const cView&) = delete;

    /// Shows buffer (and attributes) from the first cell.
    void show(cAbstractVM* buffer, cAbstractVM* attributes = nullptr, std::uint32_t first = 0) {
        state.buffer = buffer;
        state.attributeBuffer = attributes;
        state.firstCell = first;
        context.setAttributeBuffer(attributes);
        layout.bindAll();
    }
    /// The view painted as the content widget paints it: background, header band, data and
    /// text areas, then the layout.
    QImage paint() {
        QImage image(mSize, QImage::Format_RGB32);
        QPainter painter(&image);
        paintInto(painter, mSize);
        painter.end();
        return image;
    }
    /// The same onto any painter of a device of that size.
    void paintInto(QPainter& painter, const QSize& size) {
        const cDataViewConfig::tScheme& scheme = context.scheme();
        painter.fillRect(QRect(QPoint(0, 0), size), scheme[cDataViewConfig::ViewBackground]);
        QRect band = layout.headerArea();
        band.setLeft(0);
        band.setTop(band.top() - 1);
        band.setWidth(size.width());
        painter.fillRect(band, scheme[cDataViewConfig::OffsetAddressViewBackground]);
        painter.fillRect(layout.dataArea().united(layout.textArea()),
                         scheme[cDataViewConfig::DataViewBackground]);
        layout.paint(painter, QRect(QPoint(0, 0), size));
    }

    cDataViewConfig config;
    cDataViewContext context;
    cDataViewState state;
    cDataViewLayout layout;

private:
    QSize mSize;
};

/// text drawn with font (each character's code is its glyph) at (0, 0), on black.
inline QImage glyphs(const cBitmapFont& font, const std::string& text) {
    QImage image(static_cast<int>(text.size()) * font.glyphWidth(), font.glyphHeight(),
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (std::size_t i = 0; i < text.size(); ++i)
        font.drawGlyph(painter, static_cast<int>(i) * font.glyphWidth(), 0,
                       static_cast<unsigned char>(text[i]));
    return image;
}

/// Whether image shows text in font at (x, y).
inline bool showsText(const QImage& image, int x, int y, const cBitmapFont& font,
                      const std::string& text) {
    const QImage expected = glyphs(font, text);
    return image.copy(x, y, expected.width(), expected.height()) ==
           expected.convertToFormat(image.format());
}

} // namespace hexviewtest
