// cBitmapFont: a font of 256 pre-rendered glyphs in one strip image, the only way the hex
// view draws characters: a glyph costs one pixmap copy, whatever its shape.
#pragma once

#include "kov_core/std/tarray.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <cstdint>

class QPainter;
namespace ksa {
class cAbstractDeserializer;
}

/// A strip of 256 glyphs side by side, glyph i (the character code i) being the rectangle
/// (i * glyphWidth(), 0, glyphWidth(), glyphHeight()). Glyph width is the strip width / 256
/// (0 for a strip narrower than 256 pixels: such a font draws nothing), glyph height the strip
/// height. A recolourable font also keeps the strip as a 32-bit RGB image and can swap its
/// two pure colours (foreground, starting white, and background, starting black); the
/// others draw as loaded. Copied by value; copies share the pixel data until one is
/// recoloured (Qt's implicit sharing).
class cBitmapFont {
public:
    using cByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Load flags.
    enum : unsigned int {
        KeepSource = 1,  ///< keep the encoded image (source())
        Recolourable = 2 ///< keep the strip as an image for recolour()
    };

    /// No strip: glyph size 0, draws nothing.
    cBitmapFont() = default;
    /// Reads a byte array ("Grow", "Data") at the deserializer's position and decodes it as
    /// an image of any format Qt reads. Throws the deserializer's error,
    /// kstd::cRuntimeException "Invalid image format!" for bytes that are no image and
    /// "Unable to generate font from invalid data!" for an image that gives no pixmap.
    cBitmapFont(ksa::cAbstractDeserializer& d, unsigned int flags);

    [[nodiscard]] int glyphWidth() const noexcept { return miGlyphWidth; }
    [[nodiscard]] int glyphHeight() const noexcept { return miGlyphHeight; }
    [[nodiscard]] const QPixmap& strip() const noexcept { return mStrip; }
    /// The encoded image; empty unless loaded with KeepSource.
    [[nodiscard]] const cByteArray& source() const noexcept { return mSource; }
    /// The strip as a 32-bit RGB image; null unless loaded with Recolourable.
    [[nodiscard]] const QImage& recolourImage() const noexcept { return mRecolour; }
    /// The colour of the glyph pixels in the strip now (as far as recolour() knows it).
    [[nodiscard]] const QColor& foreground() const noexcept { return mForeground; }
    /// The colour of the background pixels in the strip now.
    [[nodiscard]] const QColor& background() const noexcept { return mBackground; }

    /// Copies glyph code (0 to 255) of the strip to (x, y).
    void drawGlyph(QPainter& painter, int x, int y, unsigned int code) const;
    /// The two upper-case hex digits of the low 8 bits of v at x and x + glyph width.
    void drawHex2(QPainter& painter, int x, int y, std::uint32_t v) const;
    /// drawHex2 of bits 8 to 15 at x and of bits 0 to 7 at x + 2 glyph widths.
    void drawHex4(QPainter& painter, int x, int y, std::uint32_t v) const;
    /// drawHex4 of bits 16 to 31 at x and of bits 0 to 15 at x + 4 glyph widths.
    void drawHex8(QPainter& painter, int x, int y, std::uint32_t v) const;

    /// Gives the strip's glyph pixels the colour fg and its background pixels bg: every pixel
    /// equal (in all of red, green, blue and alpha) to the current foreground becomes fg,
    /// every one equal to the current background bg, in one pass (so swapping the two
    /// colours works), and the strip is rebuilt once. Nothing without a recolour image, when
    /// fg equals bg, or when both are already the strip's colours. Cost: one pass over the
    /// image when the colours change, nothing otherwise.
    void recolour(const QColor& fg, const QColor& bg);

private:
    QPixmap mStrip;
    QImage mRecolour;
    cByteArray mSource;
    int miGlyphWidth = 0;
    int miGlyphHeight = 0;
    QColor mForeground{255, 255, 255};
    QColor mBackground{0, 0, 0};
};
