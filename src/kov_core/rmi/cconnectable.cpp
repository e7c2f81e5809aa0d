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

namespace {

/// The home slot of a signal in an index of mask + 1 slots.
std::uint32_t homeSlot(const void* signal, std::uint32_t mask) noexcept {
    const auto bits = reinterpret_cast<std::uintptr_t>(signal);
    return static_cast<std::uint32_t>((bits >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

} // namespace

void cConnectable::notifySignalAttached(cAbstractSignal& signal) {
    const auto position = static_cast<std::uint32_t>(mAttached.size());
    mAttached.push_back({&signal, cNoEntry});
    try {
        if (mSignalIndex.empty()) {
            if (position - mHoles >= cLinearLimit)
                buildIndex(32);
            return;
        }
        if (cIndexSlot* const slot = findIndexSlot(&signal)) {
            mAttached[slot->last].next = position;
            slot->last = position;
            return;
        }
        // At most three quarters of the slots in use; doubling re-chains every entry.
        if ((mIndexed + 1) * 4 > mSignalIndex.size() * 3) {
            buildIndex(static_cast<std::uint32_t>(mSignalIndex.size()) * 2);
            return;
        }
        cIndexSlot& slot = claimIndexSlot(&signal);
        slot.first = position;
        slot.last = position;
    } catch (...) {
        mAttached.pop_back();
        throw;
    }
}

cConnectable::cIndexSlot* cConnectable::findIndexSlot(const cAbstractSignal* signal) noexcept {
    const auto mask = static_cast<std::uint32_t>(mSignalIndex.size()) - 1;
    for (std::uint32_t i = homeSlot(signal, mask);; i = (i + 1) & mask) {
        cIndexSlot& slot = mSignalIndex[i];
        if (slot.signal == signal)
            return &slot;
        if (!slot.signal)
            return nullptr;
    }
}

cConnectable::cIndexSlot& cConnectable::claimIndexSlot(const cAbstractSignal* signal) noexcept {
    const auto mask = static_cast<std::uint32_t>(mSignalIndex.size()) - 1;
    std::uint32_t i = homeSlot(signal, mask);
    while (mSignalIndex[i].signal)
        i = (i + 1) & mask;
    ++mIndexed;
    mSignalIndex[i] = {signal, cNoEntry, cNoEntry};
    return mSignalIndex[i];
}

void cConnectable::releaseIndexSlot(cIndexSlot& slot) noexcept {
    // Linear probing without tombstones: pull back every later slot of the run that may
    // no longer be reached past the freed one.
    const auto mask = static_cast<std::uint32_t>(mSignalIndex.size()) - 1;
    auto hole = static_cast<std::uint32_t>(&slot - mSignalIndex.data());
    mSignalIndex[hole].signal = nullptr;
    --mIndexed;
    for (std::uint32_t i = (hole + 1) & mask; mSignalIndex[i].signal; i = (i + 1) & mask) {
        const std::uint32_t home = homeSlot(mSignalIndex[i].signal, mask);
        // The slot stays when its home lies cyclically in (hole, i].
        if (((i - home) & mask) < ((i - hole) & mask))
            continue;
        mSignalIndex[hole] = mSignalIndex[i];
        mSignalIndex[i].signal = nullptr;
        hole = i;
    }
}

void cConnectable::buildIndex(std::uint32_t slots) {
    const std::uint32_t live = static_cast<std::uint32_t>(mAttached.size()) - mHoles;
    while (live * 4 > slots * 3)
        slots *= 2;
    std::vector<cIndexSlot> index(slots, cIndexSlot{nullptr, cNoEntry, cNoEntry});
    mSignalIndex.swap(index);
    reindex();
}

void cConnectable::reindex() noexcept {
    for (cIndexSlot& slot : mSignalIndex)
        slot.signal = nullptr;
    mIndexed = 0;
    for (std::uint32_t i = 0; i < mAttached.size(); ++i) {
        cAttachment& entry = mAttached[i];
        entry.next = cNoEntry;
        if (!entry.signal)
            continue;
        cIndexSlot* slot = findIndexSlot(entry.signal);
        if (slot) {
            mAttached[slot->last].next = i;
        } else {
            slot = &claimIndexSlot(entry.signal);
            slot->first = i;
        }
        slot->last = i;
    }
}

void cConnectable::notifySignalDetached(cAbstractSignal& signal) noexcept {
    if (mDetaching)
        return;
    if (mSignalIndex.empty()) {
        for (cAttachment& entry : mAttached)
            if (entry.signal == &signal) {
                entry.signal = nullptr;
                ++mHoles;
            }
    } else {
        cIndexSlot* const slot = findIndexSlot(&signal);
        if (!slot)
            return;
        for (std::uint32_t i = slot->first; i != cNoEntry; i = mAttached[i].next) {
            mAttached[i].signal = nullptr;
            ++mHoles;
        }
        releaseIndexSlot(*slot);
    }
    dropHoles();
}

void cConnectable::dropHoles() noexcept {
    while (!mAttached.empty() && !mAttached.back().signal) {
        mAttached.pop_back();
        --mHoles;
    }
    if (mHoles <= cLinearLimit || mHoles * 2 <= mAttached.size())
        return;
    std::size_t kept = 0;
    for (const cAttachment& entry : mAttached)
        if (entry.signal)
            mAttached[kept++] = entry;
    mAttached.resize(kept);
    mHoles = 0;
    if (!mSignalIndex.empty())
        reindex();
}

void cConnectable::detachAllSignals() noexcept {
    // Walk an array of our own: a signal may attach this object anew while we walk, and the
    // entries walked are stale afterwards, as their signals hold no slot call on us any more.
    std::vector<cAttachment> attached;
    attached.swap(mAttached);
    mHoles = 0;
    for (cIndexSlot& slot : mSignalIndex)
        slot.signal = nullptr;
    mIndexed = 0;
    mDetaching = true;
    for (const cAttachment& entry : attached)
        if (entry.signal)
            entry.signal->notifyConnectableDestroyed(*this);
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
    for (cIndexSlot& slot : mSignalIndex)
        slot.signal = nullptr;
    mIndexed = 0;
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
    if (&from == &to)
        return;
    if (mSignalIndex.empty()) {
        for (cAttachment& entry : mAttached)
            if (entry.signal == &from)
                entry.signal = &to;
        return;
    }
    cIndexSlot* const fromSlot = findIndexSlot(&from);
    if (!fromSlot)
        return;
    std::uint32_t a = fromSlot->first;
    for (std::uint32_t i = a; i != cNoEntry; i = mAttached[i].next)
        mAttached[i].signal = &to;
    // Frees a slot before claiming one: the index needs no room and nothing allocates.
    releaseIndexSlot(*fromSlot);
    cIndexSlot* toSlot = findIndexSlot(&to);
    if (!toSlot) {
        toSlot = &claimIndexSlot(&to);
        toSlot->first = a;
        std::uint32_t last = a;
        while (mAttached[last].next != cNoEntry)
            last = mAttached[last].next;
        toSlot->last = last;
        return;
    }
    // Merges both chains in array order.
    std::uint32_t b = toSlot->first;
    std::uint32_t head = cNoEntry;
    std::uint32_t tail = cNoEntry;
    while (a != cNoEntry || b != cNoEntry) {
        std::uint32_t take;
        if (b == cNoEntry || (a != cNoEntry && a < b)) {
            take = a;
            a = mAttached[a].next;
        } else {
            take = b;
            b = mAttached[b].next;
        }
        if (tail == cNoEntry)
            head = take;
        else
            mAttached[tail].next = take;
        tail = take;
    }
    mAttached[tail].next = cNoEntry;
    toSlot->first = head;
    toSlot->last = tail;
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
