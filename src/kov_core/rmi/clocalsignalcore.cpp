// krmi::cLocalSignalCore: the emission walk, connecting, removing the slot calls of an
// object and destruction, shared by every local signal whatever its argument types.
// Parallel to the inline emission in clocalsignalcore.h on purpose: that one calls typed
// arguments directly on the hot path, this one the packed arguments.
#include "kov_core/rmi/clocalsignalcore.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/crmiexceptions.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace krmi {

cLocalSignalCore::cLocalSignalCore() = default;

cLocalSignalCore::~cLocalSignalCore() {
    unsigned int running = 0;
    for (const cEmissionFrame* frame = mInnermostEmission; frame; frame = frame->mOuter)
        ++running;
    checkNIC(running);
    // The running emissions stop touching the signal as soon as their slot returns.
    for (cEmissionFrame* frame = mInnermostEmission; frame; frame = frame->mOuter) {
        frame->mSignalGone = true;
        frame->mDisturbed = true;
    }
    mRemoving = true;
    for (unsigned int i = 0; i < mSlotCallCount; ++i) {
        cAbstractSlotCall* const slotCall = mpSlotCalls[i];
        // Out of the list first: the array may move while the slot call goes.
        mpSlotCalls[i] = nullptr;
        destroySlotCall(slotCall); // tells its owner, which forgets this signal
    }
    if (mpSlotCalls != &mInlineSlotCall)
        std::free(mpSlotCalls);
}

bool cLocalSignalCore::notifyConnectableDestroyed(cConnectable& object) {
    return removeSlotCallsOf(object);
}

bool cLocalSignalCore::notifySlotCallOwnerDestroyed(cConnectable& object,
                                                    cAbstractSlotCall& slotCall) {
    const std::uint32_t position = slotCall.mSignalPosition;
    // A running walk expects the gaps closed at once, as the full removal does.
    if (mInnermostEmission || position >= mSlotCallCount || mpSlotCalls[position] != &slotCall)
        return removeSlotCallsOf(object);
    // A removal may run inside another one (from a slot call that goes).
    const bool outerRemoval = mRemoving;
    mRemoving = true;
    removeAt(position);
    mRemoving = outerRemoval;
    if (!outerRemoval)
        closeGapsIfMany();
    return true;
}

bool cLocalSignalCore::disconnect(const cConnectable& object) { return removeSlotCallsOf(object); }

void cLocalSignalCore::connect(cConnectable&, const kstd::cAsciiString&, SlotResolving) {
    cRMIExceptions::throwIndirectLocalConnection();
}

void cLocalSignalCore::addParameterInfo(cPublicSignal&) {}

void cLocalSignalCore::addSlotCall(cAbstractSlotCall* copy, unsigned int mode) {
    try {
        reserveOneMore();
    } catch (...) {
        destroySlotCall(copy);
        throw;
    }
    if (mode == 1) {
        copy->mSignalPosition = mSlotCallCount;
        mpSlotCalls[mSlotCallCount] = copy;
    } else {
        std::memmove(mpSlotCalls + 1, mpSlotCalls, mSlotCallCount * sizeof(*mpSlotCalls));
        mpSlotCalls[0] = copy;
        for (std::uint32_t i = 0; i <= mSlotCallCount; ++i)
            if (mpSlotCalls[i])
                mpSlotCalls[i]->mSignalPosition = i;
        ++mListMoves;
    }
    ++mSlotCallCount;
    // A walk goes on over the grown list, which may have moved.
    disturbEmission();
}

void cLocalSignalCore::reserveOneMore() {
    if (mSlotCallCount < mSlotCallCapacity)
        return;
    const std::uint32_t capacity = 2 * mSlotCallCapacity;
    const bool inlineNow = mpSlotCalls == &mInlineSlotCall;
    void* const grown = std::realloc(inlineNow ? nullptr : mpSlotCalls,
                                     std::size_t{capacity} * sizeof(*mpSlotCalls));
    if (!grown)
        throw std::bad_alloc();
    auto* const slots = static_cast<cAbstractSlotCall**>(grown);
    if (inlineNow) {
        slots[0] = mInlineSlotCall;
        mInlineSlotCall = nullptr;
    }
    mpSlotCalls = slots;
    mSlotCallCapacity = capacity;
}

void cLocalSignalCore::dropNullEntries() noexcept {
    ++mListMoves;
    disturbEmission();
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < mSlotCallCount; ++i)
        if (cAbstractSlotCall* const slotCall = mpSlotCalls[i]) {
            slotCall->mSignalPosition = kept;
            mpSlotCalls[kept++] = slotCall;
        }
    mSlotCallCount = kept;
    mNullEntries = 0;
    if (kept <= 1 && mpSlotCalls != &mInlineSlotCall) {
        mInlineSlotCall = kept == 1 ? mpSlotCalls[0] : nullptr;
        std::free(mpSlotCalls);
        mpSlotCalls = &mInlineSlotCall;
        mSlotCallCapacity = 1;
    }
}

void cLocalSignalCore::destroySlotCall(cAbstractSlotCall* slotCall) noexcept {
    if (slotCall && slotCall->mInPlace)
        slotCall->~cAbstractSlotCall();
    else
        delete slotCall;
}

// The steps of emitWalking written out: as its own function the walk keeps the layout
// that BM_LocalSignal_Emit measures.
void cLocalSignalCore::emitPacked(void* arguments) {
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
        only->callPacked(arguments);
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
        next->callPacked(arguments); // may delete next, and the signal itself
        if (frame.mDisturbed) {
            if (frame.signalGone())
                return;
            // Entries may have moved: the same position again.
            return walkDisturbed(frame, arguments, static_cast<unsigned int>(at - first));
        }
    }
}

void cLocalSignalCore::walkDisturbed(cEmissionFrame& frame, void* arguments, unsigned int i) {
    // The count is read again at every step and a slot call holding this emission's number
    // or a later one is passed over: slot calls removed meanwhile are skipped, the one that
    // took their place still runs, and appended ones run in this emission too. The number
    // is read from the frame, as a nested walk may renumber it.
    while (i < mSlotCallCount) {
        cAbstractSlotCall* const next = mpSlotCalls[i];
        if (!next || next->mCalledIn >= frame.mNumber) {
            ++i;
            continue;
        }
        cAbstractSlotCall& slotCall = *next;
        slotCall.mCalledIn = frame.mNumber;
        const std::uint32_t moves = mListMoves;
        slotCall.callPacked(arguments); // may delete slotCall, and the signal itself
        if (frame.signalGone())
            return;
        // No entry moved: position i still holds the slot call just called, which the next
        // step would only pass over.
        if (mListMoves == moves)
            ++i;
    }
}

void cLocalSignalCore::renumberEmissions() noexcept {
    // The running walks have decreasing numbers from the innermost outwards. A number
    // becomes the count of running walks at or below it, so every comparison of a slot
    // call's number with a walk's number keeps its result.
    const auto rank = [this](std::uint16_t number) {
        std::uint16_t below = 0;
        for (const cEmissionFrame* frame = mInnermostEmission; frame; frame = frame->mOuter)
            if (frame->mNumber != 0 && frame->mNumber <= number)
                ++below;
        return below;
    };
    for (unsigned int i = 0; i < mSlotCallCount; ++i)
        if (cAbstractSlotCall* const slotCall = mpSlotCalls[i])
            slotCall->mCalledIn = rank(slotCall->mCalledIn);
    std::uint16_t walks = rank(mEmissionCount);
    mEmissionCount = walks;
    for (cEmissionFrame* frame = mInnermostEmission; frame; frame = frame->mOuter)
        if (frame->mNumber != 0)
            frame->mNumber = walks--;
}

void cLocalSignalCore::removeAt(std::uint32_t position) noexcept {
    cAbstractSlotCall* const slotCall = mpSlotCalls[position];
    // Out of the list first: the array may move while the slot call goes.
    mpSlotCalls[position] = nullptr;
    ++mNullEntries;
    // The one left of two is no longer a plain walk's neighbour.
    disturbEmission();
    destroySlotCall(slotCall); // tells its owner
}

bool cLocalSignalCore::removeSlotCallsOf(const cConnectable& object) noexcept {
    // A removal may run inside another one (from a slot call that goes).
    const bool outerRemoval = mRemoving;
    mRemoving = true;
    bool removed = false;
    for (unsigned int i = 0; i < mSlotCallCount; ++i) {
        cAbstractSlotCall* const slotCall = mpSlotCalls[i];
        if (!slotCall)
            continue; // being removed by an outer call
        bool matches = true;
        try {
            matches = object == slotCall;
        } catch (...) {
            // A slot call that cannot even say whom it acts on goes as well.
            kpi::cAbstractOut& out = kpi::system().debugOut;
            kp::cLocker::cLock lock(&out.mutex());
            out.debugMessage("kov_core/rmi/clocalsignalcore", __LINE__)
                << "Exception while testing a slot call for removal; removed it"
                << kpi::cAbstractOut::endl
                << kpi::cAbstractOut::clearDebugMessage();
        }
        if (matches) {
            removeAt(i);
            removed = true;
        }
    }
    mRemoving = outerRemoval;
    // A running walk goes on over the closed list, even inside another removal.
    if (removed && mInnermostEmission)
        dropNullEntries();
    else if (!outerRemoval)
        closeGapsIfMany();
    return removed;
}

} // namespace krmi
