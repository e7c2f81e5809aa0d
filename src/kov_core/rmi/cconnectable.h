// krmi::cConnectable: base of every object whose member functions serve as slots. It
// remembers the signals that hold slot calls on it, so that its destruction detaches it
// from all of them before its memory goes away.
#pragma once

#include "kov_core/std/tptrlist.h"

#include <cstdint>

namespace krmi {

class cAbstractSignal;
class cAbstractSlotCall;

/// An object that slot calls act on. Holds one entry in its attached list for every slot
/// call on it that a signal holds (a signal may stand several times); it does not own the
/// signals. Invariant: every signal in the attached list is alive, because a signal that
/// deletes a slot call on this object notifies it (notifySignalDetached).
/// Not copyable: the attachments belong to this object.
class cConnectable {
public:
    /// Empty attached list, not detaching, index 0.
    cConnectable();
    cConnectable(const cConnectable&) = delete;
    cConnectable& operator=(const cConnectable&) = delete;
    /// Detaches every slot call on this object from its signal (detachAllSignals()).
    virtual ~cConnectable();

    /// Records that signal now holds one more slot call on this object.
    void notifySignalAttached(cAbstractSignal& signal);
    /// Removes every entry of signal from the attached list; does nothing while
    /// detachAllSignals() runs.
    void notifySignalDetached(cAbstractSignal& signal) noexcept;
    /// Asks every attached signal, in list order, to drop its slot calls on this object
    /// (cAbstractSignal::notifyConnectableDestroyed); the attached list is empty afterwards.
    void detachAllSignals() noexcept;
    /// Detaches every signal (detachAllSignals()) and empties the attached list.
    void clear() noexcept;

    /// True when slotCall acts on this object (its matchSlotOfObject(this)).
    [[nodiscard]] bool operator==(const cAbstractSlotCall* slotCall) const;

    /// A number the owning component assigns; 0 on construction.
    void setIndex(unsigned int index) noexcept { mIndex = index; }
    [[nodiscard]] unsigned int index() const noexcept { return mIndex; }

private:
    friend class cAbstractSlotCall;

    /// Replaces every attached entry of from by to.
    void reAssign(cAbstractSignal& from, cAbstractSignal& to) noexcept;

    kstd::tPtrList<cAbstractSignal> mAttachedSignals;
    bool mDetaching = false;
    std::uint32_t mIndex = 0;
};

} // namespace krmi
