// The buffer watches of the hex view.
#include "lib_q4hexedit/cvmmwatch.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "lib_q4hexedit/cdataviewstate.h"
#include "lib_q4hexedit/hexeditdebug.h"
#include "lib_vmm/cabstractvm.h"

namespace {

constexpr const char* kSourceFile = "lib_q4hexedit/cvmmwatch";

} // namespace

cVMMWatchTarget::~cVMMWatchTarget() = default;

cVMMWatch::cVMMWatch(const cDataViewState& state, cVMMWatchTarget& target) : mTarget(target) {
    cAbstractVM* const buffer = state.buffer;
    if (buffer == nullptr)
        return;
    buffer->sigVMMChanged().connect(krmi::slotCall(*this, &cVMMWatch::sltVMMChanged), 1);
    buffer->sigVMMDataUnmapped().connect(krmi::slotCall(*this, &cVMMWatch::sltVMMChanged), 1);
    buffer->sigVMMRemoved.connect(krmi::slotCall(*this, &cVMMWatch::sltVMMInvalid), 1);
}

cVMMWatch::~cVMMWatch() = default;

piVoid cVMMWatch::sltVMMChanged(std::uint32_t, std::uint32_t) {
    mTarget.noteDataChange();
    return {};
}

piVoid cVMMWatch::sltVMMInvalid() {
    q4hexedit::debugLine(kSourceFile, __LINE__, "cVMMWatch - data invalid!");
    // Destroys this watch.
    mTarget.detach();
    return {};
}

cVMMAttributeWatch::cVMMAttributeWatch(const cDataViewState& state, cVMMWatchTarget& target)
    : mTarget(target) {
    cAbstractVM* const buffer = state.attributeBuffer;
    if (buffer == nullptr)
        return;
    buffer->sigVMMChanged().connect(krmi::slotCall(*this, &cVMMAttributeWatch::sltVMMChanged), 1);
    buffer->sigVMMDataUnmapped().connect(krmi::slotCall(*this, &cVMMAttributeWatch::sltVMMUnmapped),
                                         1);
    buffer->sigVMMRemoved.connect(krmi::slotCall(*this, &cVMMAttributeWatch::sltVMMInvalid), 1);
}

cVMMAttributeWatch::~cVMMAttributeWatch() = default;

piVoid cVMMAttributeWatch::sltVMMChanged(std::uint32_t, std::uint32_t) {
    q4hexedit::debugLine(kSourceFile, __LINE__, "cVMMAttributeWatch::sltVMMChanged!");
    mTarget.noteRepaint();
    return {};
}

piVoid cVMMAttributeWatch::sltVMMUnmapped(std::uint32_t, std::uint32_t) {
    q4hexedit::debugLine(kSourceFile, __LINE__, "cVMMAttributeWatch - data unmapped!");
    mTarget.noteRepaint();
    return {};
}

piVoid cVMMAttributeWatch::sltVMMInvalid() {
    q4hexedit::debugLine(kSourceFile, __LINE__, "cVMMAttributeWatch - data invalid!");
    // May destroy this watch.
    mTarget.attributesInvalid();
    return {};
}
