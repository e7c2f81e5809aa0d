// krmi::cAbstractSlotCall: the type-independent part of a slot call, the small object that
// knows a target object and what to call on it. A signal holds bound slot calls; an
// unbound one (no signal) is only a template handed to connect.
#pragma once

#include "kov_core/std/tautoptr.h"

#include <cstdint>

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
class cReferenceFrame;
} // namespace ksa

namespace krmi {

class cAbstractSignal;
class cConnectable;
class cLocalSignalCore;
class cPublicSlot;
struct cSignatureType;

/// Base of all slot calls. Borrows its owner (the object it acts on), its signal and its
/// public slot record. A bound slot call (signal not null) has one entry in its owner's
/// attached list, added by the constructor and removed by the destructor.
class cAbstractSlotCall {
public:
    /// What the class that made a slot call marks it as, so that an emitter that knows that
    /// class may call it in line (cLocalSignalCore::emitMarkedPacked).
    enum class cMark : std::uint8_t {
        none,      ///< called only through its own call
        nodeFollow ///< kmva::tGenericNode: a view node following a model node of its class
    };

    /// Stores owner and signal; when signal is not null, tells the owner that signal
    /// holds this slot call on it (an entry in its attached list, as
    /// cConnectable::notifySignalAttached adds).
    cAbstractSlotCall(cConnectable& owner, cAbstractSignal* signal);
    /// Copies owner, signal, public slot record and mark without notifying the owner; the
    /// called mark starts clear.
    cAbstractSlotCall(const cAbstractSlotCall& other) noexcept;
    cAbstractSlotCall& operator=(const cAbstractSlotCall&) = delete;
    /// When the signal is not null, tells the owner that the signal dropped it: the
    /// owner removes the entry this slot call made (a copy, which made none, removes
    /// every entry of the signal, as cConnectable::notifySignalDetached).
    virtual ~cAbstractSlotCall();

    /// True when object is the owner.
    [[nodiscard]] virtual bool matchSlotOfObject(const cConnectable* object) const;
    /// Remote call: reads the arguments from in and writes the results to out. Here only
    /// a record with a stack trace and "DummyCall (2)" goes to the debug output; no throw.
    virtual void call(ksa::cAbstractDeserializer& in, ksa::cAbstractSerializer& out) const;
    /// Indirect call: the arguments and, last, the result in frame. Here only a record
    /// with "DummyCall (1)" goes to the debug output; no throw.
    virtual void call(ksa::cReferenceFrame& frame) const;

    /// The object the slot call acts on.
    [[nodiscard]] cConnectable& assignedObject() const noexcept { return mOwner; }
    /// Sets the record under which the slot call is registered (not owned; null: none).
    void setPublicSlot(const cPublicSlot* record) noexcept { mPublicSlot = record; }
    /// The public slot record, or null.
    [[nodiscard]] const cPublicSlot* isPublicSlot() const noexcept { return mPublicSlot; }
    [[nodiscard]] cMark mark() const noexcept { return mMark; }
    /// When the slot call is bound, replaces its signal by signal in the owner's attached
    /// list. The slot call's own signal field stays as it is.
    void reAssign(cAbstractSignal* signal) noexcept;
    /// The name of the public slot record; without one cBugException "Slot is not a public
    /// one!".
    [[nodiscard]] kstd::cAsciiString publicSlotName() const;

protected:
    /// Registers call as a public slot of the owner (cConnectable::registerSlot) and
    /// returns the record, which owns call from then on.
    cPublicSlot& registerSlotByInterface(const kstd::cAsciiString& name,
                                         const kstd::cAsciiString& returnTypeName,
                                         const kstd::cAsciiString& paramTypeNames,
                                         const kstd::cAsciiString& description,
                                         kstd::tAutoPtr<cAbstractSlotCall> call) const;
    /// registerSlotByInterface with the type names of a signature (count parameters and
    /// result), then describes them into the record.
    void exportWithSignature(const kstd::cAsciiString& name, const kstd::cAsciiString& description,
                             kstd::tAutoPtr<cAbstractSlotCall> call,
                             const cSignatureType* parameters, unsigned int count,
                             const cSignatureType& result) const;
    /// Moves the cursor of frame to its first reference and on past count references.
    static void skipArguments(ksa::cReferenceFrame& frame, unsigned int count);

    /// Calls the slot with the arguments of an emission, packed as the typed slot calls
    /// pack them (tAbstractSlotCall::cArguments), and stores the result there. Only slot
    /// calls held by a local signal are asked; here a cBugException.
    virtual void callPacked(void* arguments);
    /// Marks a copy built in storage of its signal's owner: the signal destroys it in
    /// place instead of deleting it.
    static void markInPlace(cAbstractSlotCall& copy) noexcept { copy.mInPlace = true; }
    /// Set by the class that made the slot call, before it is connected.
    void setMark(cMark mark) noexcept { mMark = mark; }

private:
    // The emission reads and writes the emission number and calls callPacked.
    friend class cLocalSignalCore;
    friend class cConnectable;

    cConnectable& mOwner;
    cAbstractSignal* mSignal;
    const cPublicSlot* mPublicSlot = nullptr;
    /// The number of the last emission of its signal that called this slot call, 0 for
    /// none (cLocalSignalCore's business).
    std::uint16_t mCalledIn = 0;
    /// Set when the slot call lives in storage it does not own (markInPlace).
    bool mInPlace = false;
    cMark mMark = cMark::none;
    /// Where the owner keeps the entry of a bound slot call (cConnectable's business).
    std::uint32_t mAttachPosition = 0xFFFFFFFFu;
    /// Where its local signal keeps it (cLocalSignalCore's business).
    std::uint32_t mSignalPosition = 0xFFFFFFFFu;
};

} // namespace krmi
