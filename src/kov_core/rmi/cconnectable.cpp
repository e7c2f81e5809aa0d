// krmi::cConnectable: bookkeeping of the signals that hold slot calls on an object, and
// its public slots and signals with the calls by name.
#include "kov_core/rmi/cconnectable.h"

#include "kov_core/rmi/cabstractrmifactory.h"
#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/cpublicslot.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/std/casciistring.h"

namespace krmi {

cConnectable::cConnectable() = default;

cConnectable::~cConnectable() {
    detachAllSignals();
    // The exported signals, usually members of the derived object, are gone already and
    // are not touched.
    mpPublicSlots.reset();
    mpPublicSignals.reset();
}

void cConnectable::notifySignalAttached(cAbstractSignal& signal) {
    mAttached.push_back({&signal, nullptr});
}

void cConnectable::attachSlotCall(cAbstractSlotCall& slotCall, cAbstractSignal& signal) {
    slotCall.mAttachPosition = static_cast<std::uint32_t>(mAttached.size());
    mAttached.push_back({&signal, &slotCall});
}

void cConnectable::detachSlotCall(const cAbstractSlotCall& slotCall,
                                  cAbstractSignal& signal) noexcept {
    const std::uint32_t position = slotCall.mAttachPosition;
    // Also while detachAllSignals() runs: the entry is one made during the walk, and its
    // slot call is going away.
    if (position < mAttached.size() && mAttached[position].slotCall == &slotCall) {
        mAttached[position] = {nullptr, nullptr};
        ++mHoles;
        dropHoles();
        return;
    }
    // An entry the walk of detachAllSignals() has still to reach: it must not reach the
    // slot call any more.
    if (mpDetachWalk && position < mpDetachWalk->size() &&
        (*mpDetachWalk)[position].slotCall == &slotCall) {
        (*mpDetachWalk)[position] = {nullptr, nullptr};
        return;
    }
    notifySignalDetached(signal);
}

void cConnectable::notifySignalDetached(cAbstractSignal& signal) noexcept {
    if (mDetaching)
        return;
    for (cAttachment& entry : mAttached)
        if (entry.signal == &signal) {
            entry = {nullptr, nullptr};
            ++mHoles;
        }
    dropHoles();
}

void cConnectable::dropHoles() noexcept {
    while (!mAttached.empty() && !mAttached.back().signal) {
        mAttached.pop_back();
        --mHoles;
    }
    if (mHoles <= 8 || mHoles * 2 <= mAttached.size())
        return;
    std::uint32_t kept = 0;
    for (const cAttachment& entry : mAttached) {
        if (!entry.signal)
            continue;
        if (entry.slotCall)
            entry.slotCall->mAttachPosition = kept;
        mAttached[kept++] = entry;
    }
    mAttached.resize(kept);
    mHoles = 0;
}

void cConnectable::detachAllSignals() noexcept {
    // Walk an array of our own: a signal may attach this object anew while we walk, and the
    // entries walked are stale afterwards, as their signals hold no slot call on us any more.
    // A slot call that goes meanwhile clears its entry there (detachSlotCall), so the walk
    // reads every entry afresh. The array is not resized while we walk.
    std::vector<cAttachment> attached;
    attached.swap(mAttached);
    mHoles = 0;
    mDetaching = true;
    std::vector<cAttachment>* const outerWalk = mpDetachWalk;
    mpDetachWalk = &attached;
    for (std::size_t i = 0; i < attached.size(); ++i) {
        const cAttachment entry = attached[i];
        if (!entry.signal)
            continue;
        // A known slot call is found where its signal keeps it, without a search.
        if (entry.slotCall)
            entry.signal->notifySlotCallOwnerDestroyed(*this, *entry.slotCall);
        else
            entry.signal->notifyConnectableDestroyed(*this);
    }
    mpDetachWalk = outerWalk;
    mDetaching = false;
    if (mAttached.empty()) {
        // Keep the larger array for the attachments to come.
        attached.clear();
        mAttached.swap(attached);
    }
}

void cConnectable::clear() noexcept {
    // Signals first: indirect slot calls on this object may point into the slot records.
    detachAllSignals();
    mAttached.clear();
    mHoles = 0;
    if (mpPublicSlots)
        mpPublicSlots->clear();
    if (mpPublicSignals) {
        for (cPublicSignal* record : *mpPublicSignals)
            if (record->signal().isPublicSignal() == record)
                record->signal().setPublicSignal(nullptr);
        mpPublicSignals->clear();
    }
}

bool cConnectable::operator==(const cAbstractSlotCall* slotCall) const {
    return slotCall->matchSlotOfObject(this);
}

void cConnectable::reAssign(cAbstractSignal& from, cAbstractSignal& to) noexcept {
    for (cAttachment& entry : mAttached)
        if (entry.signal == &from)
            entry.signal = &to;
}

cConnectable::tPublicSlots& cConnectable::publicSlots() {
    if (!mpPublicSlots) {
        mpPublicSlots.reset(new tPublicSlots);
        mpPublicSlots->setGuardMode(tPublicSlots::DeleteObject);
    }
    return *mpPublicSlots;
}

cConnectable::tPublicSignals& cConnectable::publicSignals() {
    if (!mpPublicSignals) {
        mpPublicSignals.reset(new tPublicSignals);
        mpPublicSignals->setGuardMode(tPublicSignals::DeleteObject);
    }
    return *mpPublicSignals;
}

cPublicSlot& cConnectable::registerSlot(const kstd::cAsciiString& name,
                                        const kstd::cAsciiString& returnTypeName,
                                        const kstd::cAsciiString& paramTypeNames,
                                        const kstd::cAsciiString& description,
                                        kstd::tAutoPtr<cAbstractSlotCall> call) {
    tPublicSlots& list = publicSlots();
    cAbstractSlotCall* const slotCall = call.get();
    kstd::tAutoPtr<cPublicSlot> record(
        new cPublicSlot(call, name, returnTypeName, paramTypeNames, description));
    slotCall->setPublicSlot(record.get());
    return *list.guardedInsert(list.end(), record);
}

cPublicSignal& cConnectable::registerSignal(const kstd::cAsciiString& name,
                                            const kstd::cAsciiString& returnTypeName,
                                            const kstd::cAsciiString& paramTypeNames,
                                            cAbstractSignal::InterfaceType type,
                                            const kstd::cAsciiString& description,
                                            cAbstractSignal& signal) {
    tPublicSignals& list = publicSignals();
    kstd::tAutoPtr<cPublicSignal> record(
        new cPublicSignal(signal, name, returnTypeName, paramTypeNames, type, description));
    cPublicSignal& appended = *list.guardedInsert(list.end(), record);
    signal.setPublicSignal(&appended);
    return appended;
}

void cConnectable::registerRemoteSlot(ksa::cAbstractDeserializer& d, cAbstractRMIFactory& factory) {
    tPublicSlots& list = publicSlots();
    kstd::tAutoPtr<cAbstractSlotCall> proxy = factory.createSlotCall(*this);
    cAbstractSlotCall* const slotCall = proxy.get();
    kstd::tAutoPtr<cPublicSlot> record(new cPublicSlot(proxy, {}, {}, {}, {}));
    *record << d;
    slotCall->setPublicSlot(record.get());
    list.guardedInsert(list.end(), record);
}

void cConnectable::registerRemoteSlot(const kstd::cAsciiString& name,
                                      kstd::tAutoPtr<cAbstractSlotCall> call) {
    registerSlot(name, "", "", "tmp remoteslot", call);
}

void cConnectable::registerRemoteSignal(ksa::cAbstractDeserializer& d,
                                        cAbstractRMIFactory& factory) {
    tPublicSignals& list = publicSignals();
    cAbstractSignal& signal = factory.createSignal(index());
    kstd::tAutoPtr<cPublicSignal> record(
        new cPublicSignal(signal, {}, {}, {}, cAbstractSignal::itManager, {}));
    *record << d;
    cPublicSignal& appended = *list.guardedInsert(list.end(), record);
    signal.setPublicSignal(&appended);
}

const cAbstractSlotCall* cConnectable::tryFindSlot(const kstd::cAsciiString& name) const {
    if (mpPublicSlots)
        for (const cPublicSlot* record : *mpPublicSlots)
            if (record->matchName(name))
                return record->slot();
    return nullptr;
}

const cPublicSlot& cConnectable::findPublicSlot(const kstd::cAsciiString& name) const {
    if (mpPublicSlots)
        for (const cPublicSlot* record : *mpPublicSlots)
            if (record->matchName(name))
                return *record;
    cRMIExceptions::throwNoSuchSlot(name, kstd::cAsciiString("(?)"));
}

const cPublicSlot* cConnectable::tryFindPublicSlot(const cAbstractSlotCall& slotCall) const {
    if (mpPublicSlots)
        for (const cPublicSlot* record : *mpPublicSlots)
            if (record->slot() == &slotCall)
                return record;
    return nullptr;
}

kstd::cAsciiString cConnectable::publicSlotName(const cAbstractSlotCall& slotCall) const {
    const cPublicSlot* const record = tryFindPublicSlot(slotCall);
    return record ? record->name() : kstd::cAsciiString("unknown");
}

cAbstractSignal& cConnectable::findSignal(const kstd::cAsciiString& name) {
    return findPublicSignal(name).signal();
}

const cPublicSignal& cConnectable::findPublicSignal(const kstd::cAsciiString& name) const {
    if (mpPublicSignals)
        for (const cPublicSignal* record : *mpPublicSignals)
            if (record->matchName(name))
                return *record;
    cRMIExceptions::throwNoSuchSignal(name);
}

void cConnectable::invokeIndirectSlot(const kstd::cAsciiString& name,
                                      ksa::cReferenceFrame& frame) const {
    const cAbstractSlotCall* const slotCall = tryFindSlot(name);
    if (slotCall == nullptr)
        cRMIExceptions::throwNoSuchSlot(name, frame);
    slotCall->call(frame);
}

void cConnectable::invokeIndirectRemoteSlot(const kstd::cAsciiString& name,
                                            ksa::cAbstractDeserializer& in,
                                            ksa::cAbstractSerializer& out) const {
    const cAbstractSlotCall* const slotCall = tryFindSlot(name);
    if (slotCall == nullptr)
        cRMIExceptions::throwNoSuchSlot(name, kstd::cAsciiString("(?)"));
    slotCall->call(in, out);
}

} // namespace krmi
