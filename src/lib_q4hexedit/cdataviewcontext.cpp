// The hex view's painting state and its font choice.
#include "lib_q4hexedit/cdataviewcontext.h"

#include "lib_q4hexedit/cdatapresenterspan.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_vmm/cabstractvm.h"

cDataViewContext::cDataViewContext(const cDataViewConfig& config)
    : mConfig(config), mDataHighlight(config.font(cDataViewConfig::FntContentMonochrome)),
      mTextHighlight(config.font(cDataViewConfig::FntAsciiMonochrome)) {}

void cDataViewContext::setHover(int kind, std::uint32_t cellBytes,
                                const cDataPosition& position) noexcept {
    miHoverKind = kind;
    miHoverCellBytes = cellBytes;
    mHover = position;
}

const cDataPosition& cDataViewContext::selectionLower() const noexcept {
    return mCurrent < mAnchor ? mCurrent : mAnchor;
}

const cDataPosition& cDataViewContext::selectionUpper() const noexcept {
    return mCurrent < mAnchor ? mAnchor : mCurrent;
}

bool cDataViewContext::extendSelection(const cDataPosition& position, std::uint32_t cellBytes,
                                       int kind) noexcept {
    if (miSelectionKind == 0) {
        miSelectionKind = kind;
        miSelectionCellBytes = cellBytes;
        mAnchor = position;
        mCurrent = position;
        return false;
    }
    if (mCurrent == position)
        return false;
    mCurrent = position;
    return true;
}

void cDataViewContext::setCursor(const cDataPosition& position, int kind) noexcept {
    mCursor = position;
    miCursorKind = kind;
    mbCursorVisible = true;
}

void cDataViewContext::setAttributeBuffer(cAbstractVM* buffer) noexcept {
    mpAttributes = buffer;
    mShownAttributes.clear();
}

std::uint8_t cDataViewContext::byteSlow(cAbstractVM& buffer, std::uint32_t address) {
    return static_cast<std::uint8_t>(buffer.getByte(address));
}

bool cDataViewContext::isMappedSlow(const cAbstractVM& buffer, std::uint32_t address) {
    return buffer.isByteMapped(address);
}

bool cDataViewContext::attribute(std::uint32_t address, std::uint8_t& a) {
    if (mpAttributes == nullptr)
        return false;
    if (mShownAttributes.covers(mpAttributes, address)) {
        if (!mShownAttributes.mapped(address))
            return false;
        a = mShownAttributes.byte(address);
        return true;
    }
    // An attribute window smaller than the buffer has no attributes past its end.
    std::uint32_t last = 0;
    if (!viewLastAddress(mpAttributes, last) || address > last ||
        !mpAttributes->isByteMapped(address))
        return false;
    a = static_cast<std::uint8_t>(mpAttributes->getByte(address));
    return true;
}

const cBitmapFont& cDataViewContext::highlightFont(int kind, unsigned int pair) {
    const bool data = kind == cDataPresenterSpan::DataCell;
    cBitmapFont& font = data ? mDataPairs[pair] : mTextPairs[pair];
    auto& made = data ? mDataPairMade : mTextPairMade;
    if (!made.test(pair)) {
        font = data ? mDataHighlight : mTextHighlight;
        made.set(pair);
    }
    const cDataViewConfig::tScheme& colours = scheme();
    // Changes the strip only when the scheme's colours of the pair changed since.
    font.recolour(colours[cDataViewConfig::cNamedColours + 2 * pair],
                  colours[cDataViewConfig::cNamedColours + 2 * pair + 1]);
    return font;
}

const cBitmapFont& cDataViewContext::font(const cDataPresenterSpan& span, std::uint32_t offset) {
    const int kind = span.kind;
    const std::uint32_t c = span.start + offset;
    const bool content =
        kind == cDataPresenterSpan::DataCell || kind == cDataPresenterSpan::TextRow;
    if (content && mpAttributes != nullptr) {
        std::uint8_t a = 0;
        if (attribute(c, a))
            return highlightFont(kind, a & 31u);
    }
    if (kind == cDataPresenterSpan::RowAddress)
        return mConfig.font(cDataViewConfig::FntAddressesNormal);
    if (kind == cDataPresenterSpan::ColumnHeader)
        return mConfig.font(cDataViewConfig::FntAddrOffsetNormal);
    if (!content || span.buffer == nullptr || c > span.last)
        return mConfig.font(cDataViewConfig::FntContentNormal);
    const bool mapped = isMapped(*span.buffer, c);
    bool selected = false;
    const bool cursorHere =
        mbCursorVisible && miCursorKind == kind && span.contains(mCursor.address());
    if (miHoverKind == kind && !cursorHere && c >= mHover.address() &&
        std::uint64_t{c} < std::uint64_t{mHover.address()} + miHoverCellBytes) {
        selected = true;
    } else if (miSelectionKind != 0 && c >= selectionLower().address() &&
               std::uint64_t{c} <
                   std::uint64_t{selectionUpper().address()} + miSelectionCellBytes) {
        selected = true;
    }
    if (selected)
        return mConfig.font(mapped ? cDataViewConfig::FntContentNormalSelected
                                   : cDataViewConfig::FntContentUnmappedSelected);
    return mConfig.font(mapped ? cDataViewConfig::FntContentNormal
                               : cDataViewConfig::FntContentUnmapped);
}
