// The data-cell presenters of the hex view: a byte in two hex digits, a little-endian 16-bit
// word in four, and four JEDEC fuses as the digits 0 and 1.
#pragma once

#include "lib_q4hexedit/cdatapresenter.h"

/// Base of the data cells (kind 3): draws the frame of a cell that the cursor is in, or that
/// the hover mark of the text area points into.
class cDataPresenterDataViewContent : public cDataPresenter {
public:
    using cDataPresenter::cDataPresenter;

    int kind() const override;
    void paintFrame(QPainter& painter) override;
};

/// One byte as two hex digits; typing a hex digit replaces the digit under the cursor.
class cDataPresenterHex8 : public cDataPresenterDataViewContent {
public:
    cDataPresenterHex8(int x, int y, cDataViewContext* context) noexcept;
    kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const override;
    /// The byte at start, 0 when not shown.
    std::uint32_t value() override;
    /// Writes the low byte of value at address while the buffer holds it.
    void setValue(std::uint32_t address, std::uint32_t value) override;
    /// A character of "0123456789abcdef" or "0123456789ABCDEF" at a position the buffer
    /// holds: replaces digit bit / 4 + 2 * (address mod cellBytes()) of value() (0 is the
    /// leftmost) and writes the value with setValue at the cell start; true. Else false.
    bool typeChar(const cDataPosition& position, char character) override;
    /// Glyph width times the cursor's digit index (as typeChar counts it).
    int cursorOffset() override;
};

/// A 16-bit word, low byte first in the buffer: shows 256 * byte(start + 1) + byte(start) as
/// four digits and writes values back low byte first.
class cDataPresenterHex16LE : public cDataPresenterHex8 {
public:
    cDataPresenterHex16LE(int x, int y, cDataViewContext* context) noexcept;
    kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const override;
    std::uint32_t value() override;
    void setValue(std::uint32_t address, std::uint32_t value) override;
    /// 2.
    std::uint32_t cellBytes() const override;
};

/// Four fuses, one per byte (1 when the byte is not 0), as four digits 0 or 1, the fuse at
/// start leftmost; typing 0 or 1 writes that fuse.
class cDataPresenterContentJedec1 : public cDataPresenterDataViewContent {
public:
    cDataPresenterContentJedec1(int x, int y, cDataViewContext* context) noexcept;
    kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const override;
    /// 0x1000 f(0) + 0x100 f(1) + 0x10 f(2) + f(3), 0 when not shown.
    std::uint32_t value() override;
    /// Writes value & 1 as the fuse byte at address while shown.
    void setValue(std::uint32_t address, std::uint32_t value) override;
    /// 4.
    std::uint32_t cellBytes() const override;
    /// 8: one fuse per character.
    std::uint32_t stepBits() const override;
    /// "0" or "1" writes the fuse at the position; true when written.
    bool typeChar(const cDataPosition& position, char character) override;
    /// Glyph width times the cursor's fuse index (address mod 4).
    int cursorOffset() override;
};
