// cDataViewContext: the painting state a hex view shares with all its presenters (colours and
// fonts, cursor, hover mark, selection, attribute buffer) and the rule that picks the font of
// every shown byte.
#pragma once

#include "lib_q4hexedit/cbitmapfont.h"
#include "lib_q4hexedit/cdataposition.h"
#include "lib_q4hexedit/cdataviewbytes.h"
#include "lib_q4hexedit/cdataviewconfig.h"

#include <array>
#include <bitset>
#include <cstdint>

class cAbstractVM;
struct cDataPresenterSpan;

/// One per content widget. Borrows the configuration (which must outlive it) and the
/// attribute buffer; owns two recolourable copies of the configuration's monochrome fonts,
/// taken at construction, and their recoloured variants, one per highlight pair in use (so a
/// screen of cells in alternating highlights recolours each pair once, not each cell).
/// Presenter kinds: 1 row address, 2 column header, 3 data cell, 4 text row; the hover
/// mark, the selection and the cursor name kind 3 or 4 (0: none).
/// During a paint it also holds the copies of the shown bytes and attributes
/// (shownBytes(), shownAttributes()), through which byte() and isMapped() answer without a
/// call into the buffer; outside a paint they ask the buffer.
class cDataViewContext {
public:
    /// No hover mark, no selection, an invisible cursor at address 0 of kind 0 with bar
    /// height 2, scheme 0, no attribute buffer.
    explicit cDataViewContext(const cDataViewConfig& config);
    cDataViewContext(const cDataViewContext&) = delete;
    cDataViewContext& operator=(const cDataViewContext&) = delete;

    [[nodiscard]] const cDataViewConfig& config() const noexcept { return mConfig; }
    [[nodiscard]] int schemeIndex() const noexcept { return miScheme; }
    /// The scheme in use.
    [[nodiscard]] const cDataViewConfig::tScheme& scheme() const {
        return mConfig.scheme(miScheme);
    }

    // Hover mark (always a cell start).
    [[nodiscard]] int hoverKind() const noexcept { return miHoverKind; }
    [[nodiscard]] std::uint32_t hoverCellBytes() const noexcept { return miHoverCellBytes; }
    [[nodiscard]] const cDataPosition& hoverPosition() const noexcept { return mHover; }
    void setHover(int kind, std::uint32_t cellBytes, const cDataPosition& position) noexcept;
    void clearHover() noexcept { miHoverKind = 0; }

    // Selection: whole cells from the lower to the upper end.
    [[nodiscard]] int selectionKind() const noexcept { return miSelectionKind; }
    [[nodiscard]] std::uint32_t selectionCellBytes() const noexcept { return miSelectionCellBytes; }
    [[nodiscard]] const cDataPosition& selectionAnchor() const noexcept { return mAnchor; }
    [[nodiscard]] const cDataPosition& selectionEnd() const noexcept { return mCurrent; }
    /// The smaller and the larger of anchor and current end.
    [[nodiscard]] const cDataPosition& selectionLower() const noexcept;
    [[nodiscard]] const cDataPosition& selectionUpper() const noexcept;
    void clearSelection() noexcept { miSelectionKind = 0; }
    /// Without a selection: starts one at the position with the cell bytes and kind (which
    /// stay for its life) and answers false. With one: moves the current end to the position
    /// and answers whether it moved.
    bool extendSelection(const cDataPosition& position, std::uint32_t cellBytes, int kind) noexcept;

    // Edit cursor.
    [[nodiscard]] const cDataPosition& cursorPosition() const noexcept { return mCursor; }
    [[nodiscard]] bool cursorVisible() const noexcept { return mbCursorVisible; }
    [[nodiscard]] int cursorKind() const noexcept { return miCursorKind; }
    [[nodiscard]] int cursorBarHeight() const noexcept { return miBarHeight; }
    /// Puts the cursor there and shows it.
    void setCursor(const cDataPosition& position, int kind) noexcept;
    void hideCursor() noexcept { mbCursorVisible = false; }
    /// Bar height 2 becomes 5, anything else 2.
    void toggleBlink() noexcept { miBarHeight = miBarHeight == 2 ? 5 : 2; }

    /// The buffer of per-byte attributes (not owned; null: none).
    [[nodiscard]] cAbstractVM* attributeBuffer() const noexcept { return mpAttributes; }
    void setAttributeBuffer(cAbstractVM* buffer) noexcept;

    /// The font of the byte at span.start + offset of the presenter that span describes:
    /// 1. data cells and text rows over a mapped attribute byte a: highlight pair a & 31 of
    ///    the scheme, as a recoloured monochrome font (data or text);
    /// 2. row addresses: "mpFntAddressesNormal"; column headers: "mpFntAddrOffsetNormal";
    /// 3. data cells and text rows of a bound buffer up to its last address: the selected
    ///    fonts under the hover mark of the presenter's kind (unless the cursor shows in the
    ///    presenter) and inside the selection, else the normal font; each in its mapped or
    ///    unmapped form as the byte is mapped or not;
    /// 4. anything else: "mpFntContentNormal".
    /// The reference stays valid until the next call.
    [[nodiscard]] const cBitmapFont& font(const cDataPresenterSpan& span, std::uint32_t offset);

    /// The byte at address of buffer: from the paint's copy when it holds it, else getByte.
    [[nodiscard]] std::uint8_t byte(cAbstractVM& buffer, std::uint32_t address) {
        if (mShown.covers(&buffer, address))
            return mShown.byte(address);
        return byteSlow(buffer, address);
    }
    /// Whether the byte at address of buffer is mapped, the same way.
    [[nodiscard]] bool isMapped(const cAbstractVM& buffer, std::uint32_t address) {
        if (mShown.covers(&buffer, address))
            return mShown.mapped(address);
        return isMappedSlow(buffer, address);
    }
    /// The copy of the shown bytes and of the shown attributes; the layout fills them for a
    /// paint and clears them afterwards.
    [[nodiscard]] cDataViewBytes& shownBytes() noexcept { return mShown; }
    [[nodiscard]] cDataViewBytes& shownAttributes() noexcept { return mShownAttributes; }

private:
    [[nodiscard]] static std::uint8_t byteSlow(cAbstractVM& buffer, std::uint32_t address);
    [[nodiscard]] static bool isMappedSlow(const cAbstractVM& buffer, std::uint32_t address);
    /// The attribute byte at address into a; false when there is none (no attribute buffer,
    /// the address outside it, or the byte unmapped).
    [[nodiscard]] bool attribute(std::uint32_t address, std::uint8_t& a);
    /// The monochrome font of the kind (3 data, 4 text) in the colours of highlight pair.
    [[nodiscard]] const cBitmapFont& highlightFont(int kind, unsigned int pair);

    const cDataViewConfig& mConfig;
    int miScheme = 0;

    int miHoverKind = 0;
    std::uint32_t miHoverCellBytes = 0;
    cDataPosition mHover;

    int miSelectionKind = 0;
    std::uint32_t miSelectionCellBytes = 0;
    cDataPosition mAnchor;
    cDataPosition mCurrent;

    cDataPosition mCursor;
    bool mbCursorVisible = false;
    int miCursorKind = 0;
    int miBarHeight = 2;

    cAbstractVM* mpAttributes = nullptr;
    cBitmapFont mDataHighlight;
    cBitmapFont mTextHighlight;
    std::array<cBitmapFont, cDataViewConfig::cHighlightPairs> mDataPairs;
    std::array<cBitmapFont, cDataViewConfig::cHighlightPairs> mTextPairs;
    std::bitset<cDataViewConfig::cHighlightPairs> mDataPairMade;
    std::bitset<cDataViewConfig::cHighlightPairs> mTextPairMade;

    cDataViewBytes mShown;
    cDataViewBytes mShownAttributes;
};
