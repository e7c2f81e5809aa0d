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
/// The attached list is an array in attach order. A bound slot call knows the position of
/// its entry, so its attach and its detach cost constant time (amortized) however many
/// signals the object holds (a queue holding many works); a detach leaves a hole that the
/// array closes once the holes outnumber the entries. The first attach allocates the
/// array; later ones only when it doubles. notifySignalDetached and reAssign, which look
/// for a signal, walk the array.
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
    /// detachAllSignals() runs. Linear in the entries.
    void notifySignalDetached(cAbstractSignal& signal) noexcept;
    /// Asks every attached signal, in list order, to drop its slot calls on this object
    /// (cAbstractSignal::notifySlotCallOwnerDestroyed for an entry of a bound slot call, the
    /// slot call still alive; else notifyConnectableDestroyed); the attached list is empty
    /// afterwards.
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

    /// One attachment: the signal (null once removed) and the bound slot call that made
    /// it (null when notifySignalAttached was called directly).
    struct cAttachment {
        cAbstractSignal* signal;
        cAbstractSlotCall* slotCall;
    };

    /// Appends the entry of a bound slot call and tells it its position.
    void attachSlotCall(cAbstractSlotCall& slotCall, cAbstractSignal& signal);
    /// Removes the entry of slotCall, found at the position it was told; an entry not
    /// there (a copy of a bound slot call) goes as notifySignalDetached(signal) says.
    void detachSlotCall(const cAbstractSlotCall& slotCall, cAbstractSignal& signal) noexcept;
    /// Drops the holes at the end and closes the others once they outnumber the entries,
    /// telling the moved slot calls their new positions.
    void dropHoles() noexcept;

    std::vector<cAttachment> mAttached;
    /// The entries detachAllSignals() walks, while it does.
    std::vector<cAttachment>* mpDetachWalk = nullptr;
    /// Holes in mAttached.
    std::uint32_t mHoles = 0;
    kstd::tAutoPtr<tPublicSlots> mpPublicSlots;
    kstd::tAutoPtr<tPublicSignals> mpPublicSignals;
    bool mDetaching = false;
    std::uint32_t mIndex = 0;
};

} // namespace krmi
