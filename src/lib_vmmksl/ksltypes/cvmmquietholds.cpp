// The quiet holds of the script method setQuiet.
#include "lib_vmmksl/ksltypes/cvmmquietholds.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_vmm/cabstractvm.h"

cVMMQuietHolds::cHold::cHold(cAbstractVM& vm) : mpVM(&vm) {
    vm.sigVMMRemoved.connect(krmi::slotCall(*this, &cHold::sltRemoved), 1);
}

piVoid cVMMQuietHolds::cHold::sltRemoved() {
    mpVM = nullptr;
    miCount = 0;
    return {};
}

cVMMQuietHolds::cVMMQuietHolds() = default;

cVMMQuietHolds::~cVMMQuietHolds() {
    for (auto& [key, hold] : mHolds) {
        for (; hold->mpVM && hold->miCount > 0; --hold->miCount) {
            try {
                hold->mpVM->decVMMNotify();
            } catch (const kstd::cAbstractException& e) {
                // A destructor cannot pass it on; the counter is lowered all the same.
                e.dump();
            }
        }
    }
}

cVMMQuietHolds::cHold& cVMMQuietHolds::holdOf(cAbstractVM& vm) {
    std::unique_ptr<cHold>& hold = mHolds[&vm];
    if (!hold || hold->mpVM != &vm)
        hold = std::make_unique<cHold>(vm);
    return *hold;
}

void cVMMQuietHolds::take(cAbstractVM& vm) {
    cHold& hold = holdOf(vm);
    vm.incVMMNotify();
    ++hold.miCount;
}

void cVMMQuietHolds::give(cAbstractVM& vm) {
    if (const auto found = mHolds.find(&vm);
        found != mHolds.end() && found->second->mpVM == &vm && found->second->miCount > 0)
        --found->second->miCount;
    vm.decVMMNotify();
}

unsigned int cVMMQuietHolds::held(const cAbstractVM& vm) const {
    const auto found = mHolds.find(&vm);
    return found != mHolds.end() && found->second->mpVM == &vm ? found->second->miCount : 0;
}
