// krmi::cLocalSignalCore: the type-independent half of every local signal: the owning list
// of slot calls, the emission walk with its nesting count, connecting and disconnecting.
// The typed signal templates only add the argument passing on top.
#pragma once

#include "kov_core/rmi/cabstractsignal.h"
#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/rmi/crmiexceptions.h"

#include <cstdint>

namespace krmi {

/// Base of the local signals. Owns its slot calls (each bound to this signal and knowing
/// its position in the list) and deletes them when it drops them. Emission allocates
/// nothing: every walk over two or more slot calls takes the next emission number and
/// writes it into each slot call it calls, and passes over those holding its number or a
/// later one (called by it or by an emission nested in it). Once the list changes under a
/// walk, it goes on by index, its length read again at every step, so slots may connect,
/// disconnect and destroy objects while they run; every removal while an emission runs
/// closes its gaps at once, as that walk expects. While none runs, the slot call of a
/// destroyed object is deleted where it is kept and leaves a null entry; the gaps are
/// closed once they make half of the list (so a list with at most one slot call keeps
/// none) or when an emission starts, so that such a removal costs constant time
/// (amortized) however long the list is. Not copyable.
class cLocalSignalCore : public cAbstractSignal {
public:
    cLocalSignalCore(const cLocalSignalCore&) = delete;
    cLocalSignalCore& operator=(const cLocalSignalCore&) = delete;

    /// True when at least one slot call is connected, whatever the invocation behaviour.
    [[nodiscard]] bool isConnected() const noexcept { return mSlotCallCount != 0; }

    /// Deletes every slot call on object and closes the gaps, keeping the order of the
    /// others. A slot call whose test throws is deleted all the same. Returns whether one
    /// was deleted.
    bool notifyConnectableDestroyed(cConnectable& object) override;
    /// Deletes slotCall, found where it is kept; when it is not there, as
    /// notifyConnectableDestroyed.
    bool notifySlotCallOwnerDestroyed(cConnectable& object, cAbstractSlotCall& slotCall) override;
    /// As notifyConnectableDestroyed.
    bool disconnect(const cConnectable& object) override;
    /// A local signal cannot be connected by name: cBugException through
    /// cRMIExceptions::throwIndirectLocalConnection.
    void connect(cConnectable& target, const kstd::cAsciiString& slotName,
                 SlotResolving mode) override;
    /// Nothing to describe for a local signal.
    void addParameterInfo(cPublicSignal& record) override;

protected:
    /// One running emission, on the stack of the emitting function, linked to the ones it
    /// is nested in. Learns when a slot destroys the signal, so the emission then stops at
    /// once instead of touching the dead signal. Opened by its constructor, closed by the
    /// cEmissionEnd made right after it.
    class cEmissionFrame {
    public:
        explicit cEmissionFrame(cLocalSignalCore& signal) noexcept
            : mOuter(signal.mInnermostEmission) {
            // The emission this one is nested in can no longer trust its plain walk.
            if (mOuter)
                mOuter->mDisturbed = true;
            signal.mInnermostEmission = this;
        }
        /// Marks the frame of an emission that calls its one slot call and nothing else.
        struct cSingleCall {};
        /// The frame of such an emission. It leaves the frame it is nested in alone: a walk
        /// around it was disturbed already, as only a removal leaves one slot call of two.
        cEmissionFrame(cLocalSignalCore& signal, cSingleCall) noexcept
            : mOuter(signal.mInnermostEmission) {
            signal.mInnermostEmission = this;
        }
        cEmissionFrame(const cEmissionFrame&) = delete;
        cEmissionFrame& operator=(const cEmissionFrame&) = delete;

        /// True once a slot destroyed the signal.
        [[nodiscard]] bool signalGone() const noexcept { return mSignalGone; }

    private:
        friend class cLocalSignalCore;

        cEmissionFrame* mOuter;
        /// The emission number of a walk over the list, 0 for a single call.
        std::uint16_t mNumber = 0;
        bool mSignalGone = false;
        /// Set once the list changed while this emission runs: an emission nested in it,
        /// entries appended, moved or removed, the signal destroyed.
        bool mDisturbed = false;
    };
    /// Closes a frame on every way out of the emission unless the signal is gone. Apart from
    /// the frame, which slots reach through the signal, so that it can live in registers.
    class cEmissionEnd {
    public:
        cEmissionEnd(cLocalSignalCore& signal, const cEmissionFrame& frame) noexcept
            : mSignal(signal), mFrame(frame) {}
        ~cEmissionEnd() { closeEmission(mSignal, mFrame); }
        cEmissionEnd(const cEmissionEnd&) = delete;
        cEmissionEnd& operator=(const cEmissionEnd&) = delete;

    private:
        cLocalSignalCore& mSignal;
        const cEmissionFrame& mFrame;
    };

    /// Closes frame, the innermost emission of signal, unless the signal is gone: then nothing
    /// of it is touched.
    static void closeEmission(cLocalSignalCore& signal, const cEmissionFrame& frame) noexcept {
        if (!frame.mSignalGone) [[likely]]
            signal.mInnermostEmission = frame.mOuter;
    }

    /// The largest emission number; the next walk numbers the running ones anew from 1.
    static constexpr std::uint16_t cLastEmissionNumber = 0xFFFFu;

    /// Empty list, no emission, behaviour ThrowIfUnconnected.
    cLocalSignalCore();
    /// Reports an emission still running (checkNIC), deletes every slot call (each tells
    /// its owner), ends the running emissions.
    ~cLocalSignalCore() override;

    [[nodiscard]] unsigned int slotCallCount() const noexcept { return mSlotCallCount; }
    /// Slot call i < slotCallCount().
    [[nodiscard]] cAbstractSlotCall& slotCallAt(unsigned int i) const noexcept {
        return *mpSlotCalls[i];
    }
    /// The slot call while it is the only one (the inline entry holds it), else null; also
    /// null while that one is being removed.
    [[nodiscard]] cAbstractSlotCall* singleSlotCall() const noexcept { return mInlineSlotCall; }
    /// Marks a slot call called alone: a walk running around this call passes over it.
    void markCalled(cAbstractSlotCall& slotCall) const noexcept {
        slotCall.mCalledIn = mEmissionCount;
    }
    /// Sets the last emission number taken (at most cLastEmissionNumber), as if that many
    /// walks had run; for tests of the renumbering.
    void setEmissionCount(std::uint16_t count) noexcept { mEmissionCount = count; }

    /// Stores copy, which must be bound to this signal: mode 1 appends it, any other mode
    /// puts it first. When storing fails the copy is deleted (destroyed, when it lives in
    /// place).
    void addSlotCall(cAbstractSlotCall* copy, unsigned int mode);
    /// The emission in its own frame: with no slot call, throws cUnconnectedSignalException
    /// (behaviour ThrowIfUnconnected) or returns; with one, calls it; with more, walks the
    /// list as the class comment says. Every slot call gets arguments, packed as its type
    /// expects (cAbstractSlotCall::callPacked).
    void emitPacked(void* arguments);
    /// emitPacked in line, with marked(slotCall) in place of slotCall.callPacked(arguments)
    /// for every slot call marked tMark (not cMark::none) that it calls itself; the walk it
    /// leaves once disturbed calls callPacked, which must do the same.
    template <cAbstractSlotCall::cMark tMark, class tMarked>
    [[gnu::always_inline]] void emitMarkedPacked(void* arguments, tMarked&& marked) {
        emitWalking(arguments, [arguments, marked](cAbstractSlotCall& slotCall) {
            if (slotCall.mMark == tMark)
                marked(slotCall);
            else
                slotCall.callPacked(arguments);
        });
    }

private:
    /// emitPacked with call(slotCall) as the call of each slot call (but in walkDisturbed).
    template <class tCall> [[gnu::always_inline]] void emitWalking(void* arguments, tCall&& call);
    /// The walk from position i on once the plain walk of emitPacked was disturbed; the
    /// signal must still exist.
    void walkDisturbed(cEmissionFrame& frame, void* arguments, unsigned int i);
    /// Tells the running emission that entries moved (the ones around it know already).
    void disturbEmission() const noexcept {
        if (mInnermostEmission)
            mInnermostEmission->mDisturbed = true;
    }
    /// Numbers the running walks 1, 2, ... from the outermost and maps every slot call's
    /// number onto that scale, keeping which walk passes over which slot call.
    void renumberEmissions() noexcept;
    /// Deletes every slot call on object; see notifyConnectableDestroyed.
    bool removeSlotCallsOf(const cConnectable& object) noexcept;
    /// Deletes slotCall, or only destroys it when it lives in place.
    static void destroySlotCall(cAbstractSlotCall* slotCall) noexcept;
    /// Room for one more slot call: the capacity doubles; std::bad_alloc when memory ends.
    void reserveOneMore();
    /// Drops the null entries, keeping the order of the others; back to the inline entry
    /// when at most one is left.
    void dropNullEntries() noexcept;
    /// Takes the slot call at position out of the list (a null entry) and deletes it.
    void removeAt(std::uint32_t position) noexcept;
    /// After the outermost removal: closes the gaps once they make half of the list.
    void closeGapsIfMany() noexcept {
        if (mNullEntries != 0 && 2 * mNullEntries >= mSlotCallCount)
            dropNullEntries();
    }
    /// The walk sees the list without gaps, unless slot calls are being removed (then
    /// it passes over null entries).
    void closeGapsBeforeEmission() noexcept {
        if (mNullEntries != 0 && !mRemoving) [[unlikely]]
            dropNullEntries();
    }

    /// The owned slot calls in order: mInlineSlotCall while the capacity is 1, else an
    /// array from the heap.
    cAbstractSlotCall** mpSlotCalls = &mInlineSlotCall;
    /// Null while the array is on the heap, so that it is not null exactly while it holds
    /// the only slot call.
    cAbstractSlotCall* mInlineSlotCall = nullptr;
    /// Entries in the list, null ones included.
    std::uint32_t mSlotCallCount = 0;
    std::uint32_t mSlotCallCapacity = 1;
    /// Null entries in the list: slot calls removed whose gaps are not closed yet.
    std::uint32_t mNullEntries = 0;
    /// The last emission number taken by a walk.
    std::uint16_t mEmissionCount = 0;
    /// Set while slot calls are being removed (or the signal ends).
    bool mRemoving = false;
    /// Counts the changes that move entries (gaps closed, a slot call put first); a walk
    /// whose slot left it unchanged steps on without looking at the same position again.
    std::uint32_t mListMoves = 0;
    cEmissionFrame* mInnermostEmission = nullptr;
};

template <class tCall>
[[gnu::always_inline]] inline void cLocalSignalCore::emitWalking(void* arguments, tCall&& call) {
    closeGapsBeforeEmission();
    cEmissionFrame frame(*this);
    const cEmissionEnd end(*this, frame);
    const unsigned int n = mSlotCallCount;
    if (n == 0) {
        if (invocationBehavior() == ThrowIfUnconnected)
            cRMIExceptions::throwUnconnectedSignal();
        return;
    }
    if (n == 1) {
        // Changes a single slot makes to the list take effect from the next emission.
        cAbstractSlotCall* const only = mInlineSlotCall;
        if (!only)
            return; // the only one is being removed, and this emission comes from its going
        markCalled(*only);
        call(*only);
        return;
    }
    if (mEmissionCount == cLastEmissionNumber)
        renumberEmissions();
    const std::uint16_t number = ++mEmissionCount;
    frame.mNumber = number;
    // Started by a slot call that goes while others are removed: null entries to pass over.
    if (mRemoving)
        return walkDisturbed(frame, arguments, 0);
    // The plain walk: while the list stays as it is (any change disturbs the frame), no entry
    // is null and every slot call from the current one on holds an older number than this
    // emission's, so each step calls.
    cAbstractSlotCall* const* const first = mpSlotCalls;
    cAbstractSlotCall* const* const last = first + n;
    for (cAbstractSlotCall* const* at = first; at != last; ++at) {
        cAbstractSlotCall* const next = *at;
        next->mCalledIn = number;
        call(*next); // may delete next, and the signal itself
        if (frame.mDisturbed) {
            if (frame.signalGone())
                return;
            // Entries may have moved: the same position again.
            return walkDisturbed(frame, arguments, static_cast<unsigned int>(at - first));
        }
    }
}

} // namespace krmi
