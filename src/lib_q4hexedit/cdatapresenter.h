// cDataPresenter: the base of the hex view's presenters, small objects that each show one row
// address, column header, data cell or text row at a fixed place: bound to a run of buffer
// addresses, they paint it and turn typed characters into buffer writes.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "lib_q4hexedit/cdataposition.h"
#include "lib_q4hexedit/cdatapresenterspan.h"

#include <QRect>
#include <cstdint>

class QPainter;
class cAbstractVM;
class cBitmapFont;
class cDataViewContext;

/// A presenter at (x, y) in widget coordinates, showing digits characters. Bound to a buffer
/// (not owned), it shows the addresses from start() on, cellBytes() of them per cell, up to
/// the buffer's last address (given at binding); its size follows the glyph size of the font
/// its context gives it (digits * w + 2 by h + 1). Borrows the context, which outlives it.
/// Presenters are made only by cloning a layout template's prototypes and live as long as
/// their layout. Reads bytes through the context (the paint's copy, see cDataViewContext);
/// calls on the buffer only getByte, setByte and unmapByte.
class cDataPresenter {
public:
    /// Kinds of presenters (RowAddress, ColumnHeader, DataCell, TextRow).
    using Kind = cDataPresenterSpan::Kind;
    using enum cDataPresenterSpan::Kind;

    /// At (x, y), one digit, cell bytes 1, start 0, unbound.
    cDataPresenter(int x, int y, cDataViewContext* context) noexcept;
    cDataPresenter(const cDataPresenter&) = delete;
    cDataPresenter& operator=(const cDataPresenter&) = delete;
    virtual ~cDataPresenter();

    /// A new presenter of the same class and context at (x, y).
    [[nodiscard]] virtual kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const = 0;
    [[nodiscard]] virtual int kind() const = 0;
    /// Binds to buffer from start, with the buffer's last address and the layout's cell
    /// bytes; addressScale, index and columns matter to the address presenters (and columns
    /// to the text row).
    virtual void bind(cAbstractVM* buffer, std::uint32_t start, std::uint32_t last,
                      std::uint32_t cellBytes, std::uint32_t addressScale, std::uint32_t index,
                      std::uint32_t columns);
    /// Back to unbound: no buffer, start and last 0, nothing kept.
    virtual void unbind();
    /// The number shown; 0 here.
    [[nodiscard]] virtual std::uint32_t value();
    /// Writes a shown value back into the buffer; nothing here.
    virtual void setValue(std::uint32_t address, std::uint32_t value);
    /// Unmaps the cell that holds the position and returns the cell's first address: the
    /// address aligned down to cellBytes(), then cellBytes() bytes unmapped.
    /// kstd::cBugException "Unable to unmap - no vmm!" when no buffer is bound.
    virtual std::uint32_t unmapCell(const cDataPosition& position);
    /// Bytes per cell; 1 here.
    [[nodiscard]] virtual std::uint32_t cellBytes() const;
    /// How far the cursor moves per typed character, in bits; 4 here.
    [[nodiscard]] virtual std::uint32_t stepBits() const;
    /// Bound to a buffer that holds the whole cell at address (last >= address + cellBytes()
    /// - 1).
    [[nodiscard]] virtual bool inBuffer(std::uint32_t address) const;
    /// The x offset of the cursor bar inside the presenter; 0 here.
    [[nodiscard]] virtual int cursorOffset();
    /// Handles a typed character at the position; true when it changed the buffer. False
    /// here.
    virtual bool typeChar(const cDataPosition& position, char character);
    /// The value and the frame, and the cursor bar when the cursor is visible in this
    /// presenter; nothing when not shown.
    void paint(QPainter& painter);
    /// The frame around the presenter or a part of it; nothing here.
    virtual void paintFrame(QPainter& painter);
    /// value() as hex digits one pixel right of x when shown.
    virtual void paintValue(QPainter& painter);
    /// The red cursor bar under the cursor's character.
    void paintCursor(QPainter& painter);
    /// value with the presenter's font at (x + dx, y + dy) as 2, 4 or 8 upper-case hex digits
    /// when digits is 2, 4 or 8 (its low 8, 16 or 32 bits); nothing for other digit counts.
    void drawHex(QPainter& painter, int dx, int dy, std::uint32_t value);

    [[nodiscard]] int x() const noexcept { return miX; }
    [[nodiscard]] int y() const noexcept { return miY; }
    void moveTo(int x, int y) noexcept {
        miX = x;
        miY = y;
    }
    [[nodiscard]] int digits() const noexcept { return miDigits; }
    [[nodiscard]] std::uint32_t start() const noexcept { return miStart; }
    [[nodiscard]] std::uint32_t last() const noexcept { return miLast; }
    [[nodiscard]] bool isBound() const noexcept { return mbBound; }
    [[nodiscard]] cAbstractVM* buffer() const noexcept { return mpBuffer; }
    [[nodiscard]] cDataViewContext* context() const noexcept { return mpContext; }
    /// The cell bytes given at binding.
    [[nodiscard]] std::uint32_t boundCellBytes() const noexcept { return miCellBytes; }
    /// Bound and inBuffer(start()).
    [[nodiscard]] bool isShown() const { return mbBound && inBuffer(miStart); }
    /// start() <= address <= start() + cellBytes() - 1.
    [[nodiscard]] bool contains(std::uint32_t address) const;
    /// kind(), start(), last(), cellBytes() and buffer() (null while unbound) as one value,
    /// for the context's font choice. Two virtual calls.
    [[nodiscard]] cDataPresenterSpan span() const {
        return cDataPresenterSpan{kind(), miStart, miLast, cellBytes(), mpBuffer};
    }
    /// Glyph width - 2.
    [[nodiscard]] int cursorWidth();
    /// The glyph width of the font the context gives offset 0.
    [[nodiscard]] int glyphWidth();
    /// (digits * w + 2, h + 1) for the font the context gives offset 0.
    [[nodiscard]] QSize size();
    /// (2, 1).
    [[nodiscard]] static QSize margin() noexcept { return QSize(2, 1); }
    /// Position and size.
    [[nodiscard]] QRect rect() { return QRect(QPoint(miX, miY), size()); }

protected:
    /// The font the context gives the byte at start() + offset.
    [[nodiscard]] const cBitmapFont& font(std::uint32_t offset = 0);
    /// The byte at address of the bound buffer (which must be there).
    [[nodiscard]] std::uint8_t byteAt(std::uint32_t address);
    void setDigits(int digits) noexcept { miDigits = digits; }

private:
    int miX;
    int miY;
    int miDigits = 1;
    std::uint32_t miStart = 0;
    std::uint32_t miCellBytes = 1;
    std::uint32_t miLast = 0;
    bool mbBound = false;
    cAbstractVM* mpBuffer = nullptr;
    cDataViewContext* mpContext;
};
