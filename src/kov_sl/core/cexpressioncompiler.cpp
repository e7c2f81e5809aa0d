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
    KSTD_ASSERT(mi < (NumPlaces - 1), cModule);
    mPlaces[mi] = item;
    ++mi;
}

void cCalcStack::pop() {
    KSTD_ASSERT(mi, cModule);
    cRPNItem released;
    std::swap(mPlaces[mi - 1], released);
    --mi;
}

void cCalcStack::pop(unsigned int iNum) {
    KSTD_ASSERT(mi >= iNum, cModule);
    cRPNItem released;
    std::swap(mPlaces[mi - iNum], released);
    mi -= iNum;
}

cRPNItem& cCalcStack::top() {
    KSTD_ASSERT(mi, cModule);
    return mPlaces[mi - 1];
}

const cRPNItem& cCalcStack::top() const {
    KSTD_ASSERT(mi, cModule);
    return mPlaces[mi - 1];
}

cRPNItem& cCalcStack::at(unsigned int i) {
    KSTD_ASSERT(i < mi, cModule);
    return mPlaces[mi - 1 - i];
}

const cRPNItem& cCalcStack::at(unsigned int i) const {
    KSTD_ASSERT(i < mi, cModule);
    return mPlaces[mi - 1 - i];
}

cRPNItem& cCalcStack::rat(unsigned int i) {
    KSTD_ASSERT(i < mi, cModule);
    return mPlaces[i];
}

const cRPNItem& cCalcStack::rat(unsigned int i) const {
    KSTD_ASSERT(i < mi, cModule);
    return mPlaces[i];
}

} // namespace ksl
