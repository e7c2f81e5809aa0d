// The layout parameter of a form element and its record.
#include "mva2/kov_mva/view/cdvlayoutparameter.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

#include <utility>

namespace kmva {

namespace {

const char* const cModeNames[] = {"Default", "Minimum", "MinimumExpanding", "Preferred", "Fixed"};

/// Reads an unsigned 32-bit value under label when the current context holds it.
bool tryLoadU32(ksa::cAbstractDeserializer& d, const char* label, std::uint32_t& value) {
    if (!d.tryFindLabel(label))
        return false;
    unsigned int read = 0;
    d.load(read);
    value = read;
    return true;
}

} // namespace

cDVLayoutParameter& cDVLayoutParameter::operator=(const cDVLayoutParameter& other) {
    cDVLayoutParameter copy(other);
    swap(copy);
    return *this;
}

void cDVLayoutParameter::swap(cDVLayoutParameter& other) noexcept {
    std::swap(mMode, other.mMode);
    std::swap(mMultiply, other.mMultiply);
    std::swap(mHasMinimum, other.mHasMinimum);
    std::swap(mHasMaximum, other.mHasMaximum);
    std::swap(mMinimum, other.mMinimum);
    std::swap(mMaximum, other.mMaximum);
}

void cDVLayoutParameter::setMinimum(std::uint32_t minimum) noexcept {
    mMinimum = minimum;
    mHasMinimum = true;
}

void cDVLayoutParameter::setMaximum(std::uint32_t maximum) noexcept {
    mMaximum = maximum;
    mHasMaximum = true;
}

bool cDVLayoutParameter::isDefault() const noexcept {
    return mMode == Default && mMultiply == 1 && !mHasMinimum && !mHasMaximum;
}

void cDVLayoutParameter::setDefault() noexcept { *this = cDVLayoutParameter(); }

void cDVLayoutParameter::load(ksa::cAbstractDeserializer& d) {
    setDefault();
    if (tryLoadU32(d, "Minimum", mMinimum))
        mHasMinimum = true;
    if (tryLoadU32(d, "Maximum", mMaximum))
        mHasMaximum = true;
    tryLoadU32(d, "Multiply", mMultiply);
    std::uint32_t mode = Default;
    if (tryLoadU32(d, "Mode", mode) && mode >= Minimum && mode <= Fixed)
        mMode = static_cast<LayoutMode>(mode);
}

void cDVLayoutParameter::store(ksa::cAbstractSerializer& s) const {
    if (mMultiply != 1)
        s.newLabel("Multiply").store(static_cast<unsigned int>(mMultiply));
    if (mHasMinimum)
        s.newLabel("Minimum").store(static_cast<unsigned int>(mMinimum));
    if (mHasMaximum)
        s.newLabel("Maximum").store(static_cast<unsigned int>(mMaximum));
    if (mMode != Default)
        s.newLabel("Mode").store(static_cast<unsigned int>(mMode));
}

kstd::cAsciiString cDVLayoutParameter::toString() const {
    kstd::cAsciiString text;
    if (mMode >= Default && mMode <= Fixed)
        text += cModeNames[mMode];
    else
        text.addNum(mMode); // only reachable through setMode with a value outside the enum
    if (mHasMinimum) {
        text += ", Min: ";
        text.addNum(mMinimum);
    }
    if (mHasMaximum) {
        text += ", Max: ";
        text.addNum(mMaximum);
    }
    text += ", ";
    text.addNum(mMultiply);
    return text;
}

} // namespace kmva
