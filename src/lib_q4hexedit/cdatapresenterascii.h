// The text presenters of the hex view: one row of the buffer's bytes as characters of the
// bitmap font, right of the data cells.
#pragma once

#include "lib_q4hexedit/cdatapresenter.h"

/// Base of the text rows (kind 4): byte granularity (inBuffer(address) is last >= address),
/// unmaps single bytes, and frames the characters of the one cell that the cursor is in or
/// that the hover mark of the data area points into.
class cDataPresenterAsciiViewContent : public cDataPresenter {
public:
    using cDataPresenter::cDataPresenter;

    int kind() const override;
    bool inBuffer(std::uint32_t address) const override;
    /// Unmaps the byte at the position and returns its address; "Unable to unmap - no vmm!"
    /// without a buffer.
    std::uint32_t unmapCell(const cDataPosition& position) override;
    /// Glyph width times (cursor address - start).
    int cursorOffset() override;
    void paintFrame(QPainter& painter) override;
};

/// A text row of cell bytes * columns characters (set at binding), each byte's code being
/// its glyph; typing any character writes its code.
class cDataPresenterAscii : public cDataPresenterAsciiViewContent {
public:
    using cDataPresenterAsciiViewContent::cDataPresenterAsciiViewContent;

    kstd::tAutoPtr<cDataPresenter> clone(int x, int y) const override;
    /// Also sets the digits to cellBytes * columns.
    void bind(cAbstractVM* buffer, std::uint32_t start, std::uint32_t last, std::uint32_t cellBytes,
              std::uint32_t addressScale, std::uint32_t index, std::uint32_t columns) override;
    /// The byte at start while the buffer holds it, else 0.
    std::uint32_t value() override;
    /// Writes the low byte of value at address while the buffer holds it.
    void setValue(std::uint32_t address, std::uint32_t value) override;
    /// The whole row: the digits.
    std::uint32_t cellBytes() const override;
    /// 8: one byte per character.
    std::uint32_t stepBits() const override;
    /// Writes the character's code at the position while the buffer holds it; true then.
    bool typeChar(const cDataPosition& position, char character) override;
    /// Each byte from start while the buffer holds it, in the font the context gives it.
    void paintValue(QPainter& painter) override;
};
