// Bitmap fonts: loading a glyph strip, copying glyphs and recolouring two-colour strips.
#include "lib_q4hexedit/cbitmapfont.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/bytearrayserialization.h"
#include "lib_q4hexedit/chexeditexceptions.h"

#include <QPainter>
#include <climits>

namespace {

constexpr char cHexDigits[] = "0123456789ABCDEF";

/// Gives every pixel of image that is oldFg the value newFg and every one that is oldBg the
/// value newBg, in one pass, so that a swap of the two colours comes out right.
void replacePixels(QImage& image, QRgb oldFg, QRgb newFg, QRgb oldBg, QRgb newBg) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == oldFg)
                line[x] = newFg;
            else if (line[x] == oldBg)
                line[x] = newBg;
        }
    }
}

} // namespace

cBitmapFont::cBitmapFont(ksa::cAbstractDeserializer& d, unsigned int flags) {
    cByteArray bytes;
    kstd::operator<<(bytes, d);
    QImage image;
    if (bytes.empty() || bytes.size() > static_cast<unsigned int>(INT_MAX) ||
        !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size())))
        cHexEditExceptions::throwInvalidImageFormat();
    mStrip = QPixmap::fromImage(image);
    if (mStrip.isNull())
        cHexEditExceptions::throwInvalidFontData();
    miGlyphWidth = mStrip.width() / 256;
    miGlyphHeight = mStrip.height();
    if (flags & Recolourable)
        mRecolour = image.convertToFormat(QImage::Format_RGB32);
    if (flags & KeepSource)
        mSource.swap(bytes);
}

void cBitmapFont::drawGlyph(QPainter& painter, int x, int y, unsigned int code) const {
    if (miGlyphWidth == 0)
        return;
    painter.drawPixmap(x, y, mStrip, static_cast<int>(code & 0xFF) * miGlyphWidth, 0, miGlyphWidth,
                       miGlyphHeight);
}

void cBitmapFont::drawHex2(QPainter& painter, int x, int y, std::uint32_t v) const {
    drawGlyph(painter, x, y, static_cast<unsigned char>(cHexDigits[(v >> 4) & 0xF]));
    drawGlyph(painter, x + miGlyphWidth, y, static_cast<unsigned char>(cHexDigits[v & 0xF]));
}

void cBitmapFont::drawHex4(QPainter& painter, int x, int y, std::uint32_t v) const {
    drawHex2(painter, x, y, v >> 8);
    drawHex2(painter, x + 2 * miGlyphWidth, y, v);
}

void cBitmapFont::drawHex8(QPainter& painter, int x, int y, std::uint32_t v) const {
    drawHex4(painter, x, y, v >> 16);
    drawHex4(painter, x + 4 * miGlyphWidth, y, v);
}

void cBitmapFont::recolour(const QColor& fg, const QColor& bg) {
    if (mRecolour.isNull() || fg == bg || (fg == mForeground && bg == mBackground))
        return;
    replacePixels(mRecolour, mForeground.rgba(), fg.rgba(), mBackground.rgba(), bg.rgba());
    mForeground = fg;
    mBackground = bg;
    mStrip = QPixmap::fromImage(mRecolour);
}
