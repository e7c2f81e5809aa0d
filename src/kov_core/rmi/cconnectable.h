// krmi::cConnectable: base of every object whose member functions serve as slots. It
// remembers the signals that hold slot calls on it, so that its destruction detaches it
// from all of them before its memory goes away, and it carries the object's public slots
// and exported signals.
#pragma once

#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tptrlist.h"

#include <cstdint>
#include <vector>

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa

namespace krmi {

class cAbstractRMIFactory;
class cAbstractSlotCall;
class cPublicSignal;
class cPublicSlot;

/// An object that slot calls act on. Holds one entry in its attached list for every slot
/// call on it that a signal holds (a signal may stand several times); it does not own the
/// signals. Invariant: every signal in the attached list is alive, because a signal that
/// deletes a slot call on this object notifies it (notifySignalDetached).
///
/// The attached list is an array in attach order; a detach leaves holes that the array
/// closes once they outnumber the entries. Up to eight entries a detach scans the array;
/// beyond, an open-addressing index by signal chains the entries of each signal, so an
/// attach and a detach cost about constant time however many signals the object holds
/// (a queue holding many works). The first attach allocates the array; later ones allocate
/// only when the array or the index doubles.
///
/// Owns its public slot records (each with its slot call) and its public signal records
/// (which borrow their signals); both lists are made when first needed. Lookups by name
/// compare exactly and find the first record registered under the name.
/// Not copyable: the attachments belong to this object.
class cConnectable {
public:
    using tPublicSlots = kstd::tPtrList<cPublicSlot>;
    using tPublicSignals = kstd::tPtrList<cPublicSignal>;

    /// Empty attached list, no public lists, not detaching, index 0.
    cConnectable();
    cConnectable(const cConnectable&) = delete;
    cConnectable& operator=(const cConnectable&) = delete;
    /// Detaches every slot call on this object from its signal (detachAllSignals()), then
    /// deletes the public records.
    virtual ~cConnectable();

    /// Records that signal now holds one more slot call on this object.
    void notifySignalAttached(cAbstractSignal& signal);
    /// Removes every entry of signal from the attached list; does nothing while
    /// detachAllSignals() runs.
    void notifySignalDetached(cAbstractSignal& signal) noexcept;
    /// Asks every attached signal, in list order, to drop its slot calls on this object
    /// (cAbstractSignal::notifyConnectableDestroyed); the attached list is empty afterwards.
    void detachAllSignals() noexcept;
    /// Detaches every signal (detachAllSignals()), empties the attached list and deletes
    /// the public slot and signal records (the lists stay). The exported signals, which
    /// must still be alive, forget their records.
    void clear() noexcept;

    /// True when slotCall acts on this object (its matchSlotOfObject(this)).
    [[nodiscard]] bool operator==(const cAbstractSlotCall* slotCall) const;

    /// A number the owning component assigns; 0 on construction.
    void setIndex(unsigned int index) noexcept { mIndex = index; }
    [[nodiscard]] unsigned int index() const noexcept { return mIndex; }

    /// Registers a proxy of a peer's public slot: a slot call from factory.createSlotCall
    /// with this object, described by a slot record read from d. Nothing is registered
    /// (and the proxy goes) when reading fails.
    void registerRemoteSlot(ksa::cAbstractDeserializer& d, cAbstractRMIFactory& factory);
    /// Registers call under name with empty type strings and the description
    /// "tmp remoteslot".
    void registerRemoteSlot(const kstd::cAsciiString& name, kstd::tAutoPtr<cAbstractSlotCall> call);
    /// Registers a proxy of a peer's exported signal: factory.createSignal(index()),
    /// described by a signal record read from d. Nothing is registered when reading fails.
    void registerRemoteSignal(ksa::cAbstractDeserializer& d, cAbstractRMIFactory& factory);

    /// The slot call of the first public slot named name; null when there is none.
    [[nodiscard]] const cAbstractSlotCall* tryFindSlot(const kstd::cAsciiString& name) const;
    /// The first public slot named name; else cNoSuchSlotException with the arguments "(?)".
    [[nodiscard]] const cPublicSlot& findPublicSlot(const kstd::cAsciiString& name) const;
    /// The record whose slot call is slotCall, or null.
    [[nodiscard]] const cPublicSlot* tryFindPublicSlot(const cAbstractSlotCall& slotCall) const;
    /// The name of the record of slotCall, or "unknown".
    [[nodiscard]] kstd::cAsciiString publicSlotName(const cAbstractSlotCall& slotCall) const;
    /// The public slot list, or null when none was made.
    [[nodiscard]] const tPublicSlots* hasPublicSlots() const noexcept {
        return mpPublicSlots.get();
    }
    /// The public signal list, or null when none was made.
    [[nodiscard]] const tPublicSignals* hasPublicSignals() const noexcept {
        return mpPublicSignals.get();
    }
    /// The signal of the first public signal named name; else cNoSuchSignalException.
    [[nodiscard]] cAbstractSignal& findSignal(const kstd::cAsciiString& name);
    /// The first public signal named name; else cNoSuchSignalException.
    [[nodiscard]] const cPublicSignal& findPublicSignal(const kstd::cAsciiString& name) const;

    /// Calls the public slot name with the arguments and the result in frame; without such
    /// a slot cNoSuchSlotException naming the frame's types.
    void invokeIndirectSlot(const kstd::cAsciiString& name, ksa::cReferenceFrame& frame) const;
    /// Calls the public slot name with the arguments read from in and writes the changed
    /// arguments and the result to out; without such a slot cNoSuchSlotException "(?)".
    void invokeIndirectRemoteSlot(const kstd::cAsciiString& name, ksa::cAbstractDeserializer& in,
                                  ksa::cAbstractSerializer& out) const;

private:
    friend class cAbstractSlotCall;
    friend class cAbstractSignal;

    /// Replaces every attached entry of from by to.
    void reAssign(cAbstractSignal& from, cAbstractSignal& to) noexcept;
    /// Appends a record that owns call (from its creation on) and is call's public slot.
    /// No check for duplicate names.
    cPublicSlot& registerSlot(const kstd::cAsciiString& name,
                              const kstd::cAsciiString& returnTypeName,
                              const kstd::cAsciiString& paramTypeNames,
                              const kstd::cAsciiString& description,
                              kstd::tAutoPtr<cAbstractSlotCall> call);
    /// Appends a record for signal and makes it the signal's public signal.
    cPublicSignal& registerSignal(const kstd::cAsciiString& name,
                                  const kstd::cAsciiString& returnTypeName,
                                  const kstd::cAsciiString& paramTypeNames,
                                  cAbstractSignal::InterfaceType type,
                                  const kstd::cAsciiString& description, cAbstractSignal& signal);
    /// The public slot list, made when missing.
    tPublicSlots& publicSlots();
    /// The public signal list, made when missing.
    tPublicSignals& publicSignals();

    static constexpr std::uint32_t cNoEntry = 0xFFFFFFFFu;
    /// Entries up to which no index is kept.
    static constexpr std::uint32_t cLinearLimit = 8;

    /// One attachment; signal null once removed. next: the following entry of the same
    /// signal while the index is kept, else cNoEntry.
    struct cAttachment {
        cAbstractSignal* signal;
        std::uint32_t next;
    };
    /// One index slot: a signal (null: free) and the first and last of its entries.
    struct cIndexSlot {
        const cAbstractSignal* signal;
        std::uint32_t first;
        std::uint32_t last;
    };

    /// The slot of signal, or null.
    [[nodiscard]] cIndexSlot* findIndexSlot(const cAbstractSignal* signal) noexcept;
    /// A free slot for signal, which is not in the index; the index must have room.
    cIndexSlot& claimIndexSlot(const cAbstractSignal* signal) noexcept;
    /// Frees slot and moves the slots after it that it displaced.
    void releaseIndexSlot(cIndexSlot& slot) noexcept;
    /// Makes an index of at least slots slots (a power of two) over the live entries and
    /// chains them; leaves everything as it was when that cannot allocate.
    void buildIndex(std::uint32_t slots);
    /// Chains the live entries anew into the existing index, which has room for them.
    void reindex() noexcept;
    /// Drops the holes at the end and closes the others once they outnumber the entries.
    void dropHoles() noexcept;

    std::vector<cAttachment> mAttached;
    /// Holes in mAttached.
    std::uint32_t mHoles = 0;
    /// Empty while the array is scanned; else a power of two of slots, at most 3/4 used.
    std::vector<cIndexSlot> mSignalIndex;
    std::uint32_t mIndexed = 0;
    kstd::tAutoPtr<tPublicSlots> mpPublicSlots;
    kstd::tAutoPtr<tPublicSignals> mpPublicSignals;
    bool mDetaching = false;
    std::uint32_t mIndex = 0;
};

} // namespace krmi
