// krmi::cConnectable: bookkeeping of the signals that hold slot calls on an object.
#include "kov_core/rmi/cconnectable.h"

#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cabstractslotcall.h"

namespace krmi {

cConnectable::cConnectable() = default;

cConnectable::~cConnectable() { detachAllSignals(); }

void cConnectable::notifySignalAttached(cAbstractSignal& signal) {
    mAttachedSignals.insert(mAttachedSignals.end(), &signal);
}

void cConnectable::notifySignalDetached(cAbstractSignal& signal) noexcept {
    if (mDetaching)
        return;
    auto it = mAttachedSignals.begin();
    while (it != mAttachedSignals.end()) {
        const auto current = it;
        ++it;
        if (*current == &signal)
            mAttachedSignals.erase(current);
    }
}

void cConnectable::detachAllSignals() noexcept {
    // Walk a list of our own: a signal may attach this object anew while we walk, and the
    // entries walked are stale afterwards, as their signals hold no slot call on us any more.
    kstd::tPtrList<cAbstractSignal> attached;
    attached.swap(mAttachedSignals);
    mDetaching = true;
    for (cAbstractSignal* signal : attached)
        signal->notifyConnectableDestroyed(*this);
    mDetaching = false;
}

void cConnectable::clear() noexcept {
    detachAllSignals();
    mAttachedSignals.clear();
}

bool cConnectable::operator==(const cAbstractSlotCall* slotCall) const {
    return slotCall->matchSlotOfObject(this);
}

void cConnectable::reAssign(cAbstractSignal& from, cAbstractSignal& to) noexcept {
    for (cAbstractSignal*& signal : mAttachedSignals)
        if (signal == &from)
            signal = &to;
}

} // namespace krmi
