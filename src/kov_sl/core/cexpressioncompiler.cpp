// Compiled-sequence items and the fixed calculation stack.
#include "kov_sl/core/cexpressioncompiler.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"

#include <utility>

namespace ksl {

namespace {

constexpr const char* cModule = "cexpressioncompiler";

/// The assertion failure with the condition's text as the stack states it.
void check(bool condition, const char* text, unsigned int line) {
    if (!condition) [[unlikely]]
        kstd::cSTDExceptions::throwAssertionFailed(text, cModule, line);
}

} // namespace

using cRPNItem = cExpressionCompiler::cRPNItem;
using cCalcStack = cExpressionCompiler::cCalcStack;

cRPNItem::cRPNItem() noexcept = default;

cRPNItem::cRPNItem(const cRPNItem& other) noexcept = default;

cRPNItem& cRPNItem::operator=(const cRPNItem& other) = default;

cRPNItem::~cRPNItem() = default;

cCalcStack::cCalcStack() = default;

cCalcStack::cCalcStack(const cCalcStack& other) : mi(other.mi) {
    for (unsigned int i = 0; i < NumPlaces; ++i)
        mPlaces[i] = other.mPlaces[i];
}

cCalcStack& cCalcStack::operator=(const cCalcStack& other) {
    if (this != &other) {
        for (unsigned int i = 0; i < NumPlaces; ++i)
            mPlaces[i] = other.mPlaces[i];
        mi = other.mi;
    }
    return *this;
}

cCalcStack::~cCalcStack() = default;

void cCalcStack::push(const cRPNItem& item) {
    check(mi < NumPlaces - 1, "mi < (NumPlaces-1)", __LINE__);
    mPlaces[mi] = item;
    ++mi;
}

void cCalcStack::pop() {
    check(mi != 0, "mi", __LINE__);
    cRPNItem released;
    std::swap(mPlaces[mi - 1], released);
    --mi;
}

void cCalcStack::pop(unsigned int iNum) {
    check(mi >= iNum, "mi >= iNum", __LINE__);
    cRPNItem released;
    std::swap(mPlaces[mi - iNum], released);
    mi -= iNum;
}

cRPNItem& cCalcStack::top() {
    check(mi != 0, "mi", __LINE__);
    return mPlaces[mi - 1];
}

const cRPNItem& cCalcStack::top() const {
    check(mi != 0, "mi", __LINE__);
    return mPlaces[mi - 1];
}

cRPNItem& cCalcStack::at(unsigned int i) {
    check(i < mi, "i < mi", __LINE__);
    return mPlaces[mi - 1 - i];
}

const cRPNItem& cCalcStack::at(unsigned int i) const {
    check(i < mi, "i < mi", __LINE__);
    return mPlaces[mi - 1 - i];
}

cRPNItem& cCalcStack::rat(unsigned int i) {
    check(i < mi, "i < mi", __LINE__);
    return mPlaces[i];
}

const cRPNItem& cCalcStack::rat(unsigned int i) const {
    check(i < mi, "i < mi", __LINE__);
    return mPlaces[i];
}

} // namespace ksl
