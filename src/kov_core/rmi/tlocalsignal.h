// krmi::tLocalSignal: the typed local signal, a call list of slot calls that every
// emission calls with the emitted arguments. localSignal0 .. localSignal7 name it by
// arity; the emission rules live in cLocalSignalCore.
#pragma once

#include "kov_core/rmi/clocalsignalcore.h"
#include "kov_core/rmi/tabstractslotcall.h"

#include <cstddef>
#include <type_traits>

namespace krmi {

/// Connection and emission of a local signal with result R and arguments A. Owns its slot
/// calls. Emission (cLocalSignalCore): with no slot call connected it throws
/// cUnconnectedSignalException under behaviour ThrowIfUnconnected and does nothing under
/// IgnoreIfUnconnected; with one it calls it; with two or more it calls every slot call
/// once in list order, including those appended while it runs. An exception from a slot
/// leaves the emission; the slot calls not yet reached are not called.
template <class R, class... A> class tLocalSignalBase : public cLocalSignalCore {
public:
    using SlotCall = tAbstractSlotCall<R, A...>;
    using cLocalSignalCore::connect;

    /// Stores a copy of slotCall bound to this signal: mode 1 appends it, any other mode
    /// puts it first. slotCall may be a temporary. The same target may be connected
    /// several times; each connection is called separately.
    void connect(const SlotCall& slotCall, unsigned int mode) {
        addSlotCall(slotCall.clone(this).release(), mode);
    }
    /// As connect, but builds the copy in storage (size bytes, aligned as
    /// std::max_align_t) when the slot call can be built there; returns whether it was.
    /// The caller keeps storage alive and unused until the signal drops that copy
    /// (disconnect, destruction of its object or of the signal), e.g. by using it only while
    /// the signal holds no slot call.
    bool connectInPlace(const SlotCall& slotCall, unsigned int mode, void* storage,
                        std::size_t size) {
        if (SlotCall* const copy = slotCall.cloneInPlace(storage, size, this)) {
            addSlotCall(copy, mode);
            return true;
        }
        connect(slotCall, mode);
        return false;
    }

    /// The emission for a caller that touches the signal (or its owner) after it, which a
    /// slot therefore must not destroy: a single slot call is called without an emission
    /// frame, an emission ignored without slot calls returns R() at once; anything else as
    /// the emission operator.
    [[gnu::always_inline]] R emitHeld(std::add_lvalue_reference_t<A>... arguments) {
        if (cAbstractSlotCall* const single = singleSlotCall()) [[likely]] {
            SlotCall& only = static_cast<SlotCall&>(*single);
            markCalled(only);
            return only(arguments...);
        }
        if (!this->isConnected() && this->invocationBehavior() == IgnoreIfUnconnected)
            return R();
        typename SlotCall::cArguments packed{{arguments...}, R()};
        emitPacked(&packed);
        return packed.result;
    }
    /// The emission operator's emission, in line, for the class that made the slot calls
    /// marked tMark: marked(slotCall, arguments...) calls each of them as it would call itself.
    template <cAbstractSlotCall::cMark tMark, class tMarked>
    [[gnu::always_inline]] R emitMarked(tMarked&& marked,
                                        std::add_lvalue_reference_t<A>... arguments) {
        if (cAbstractSlotCall* const single = singleSlotCall()) {
            SlotCall& only = static_cast<SlotCall&>(*single);
            if (only.mark() != tMark)
                return emit(arguments...);
            markCalled(only);
            cLocalSignalCore& core = *this;
            cEmissionFrame frame(core, cEmissionFrame::cSingleCall{});
            const cEmissionEnd end(core, frame);
            return marked(only, arguments...);
        }
        typename SlotCall::cArguments packed{{arguments...}, R()};
        // Captures by value, so that nothing of the call waits in memory during the walk.
        this->template emitMarkedPacked<tMark>(
            &packed,
            [result = &packed.result, marked, ... each = &arguments](cAbstractSlotCall& slotCall) {
                *result = marked(static_cast<SlotCall&>(slotCall), *each...);
            });
        return packed.result;
    }

protected:
    tLocalSignalBase() = default;
    ~tLocalSignalBase() override = default;

    /// The emission; returns the result of the last slot call called, R() when none was.
    /// The call of a single slot call is made in line, any other emission out of line.
    [[gnu::always_inline]] R emit(std::add_lvalue_reference_t<A>... arguments) {
        // The count, not singleSlotCall(): laid out as BM_LocalSignal_Emit measures it.
        if (slotCallCount() == 1) {
            cAbstractSlotCall* const single = singleSlotCall();
            if (!single)
                return R(); // the only one is being removed; this emission comes from its going
            SlotCall& only = static_cast<SlotCall&>(*single);
            markCalled(only);
            // Taken before the call, which may destroy the signal.
            cLocalSignalCore& core = *this;
            cEmissionFrame frame(core, cEmissionFrame::cSingleCall{});
            try {
                R result = only(arguments...);
                closeEmission(core, frame);
                return result;
            } catch (...) {
                closeEmission(core, frame);
                throw;
            }
        }
        typename SlotCall::cArguments packed{{arguments...}, R()};
        emitPacked(&packed);
        return packed.result;
    }
};

/// A local signal with arguments: the emission operator is virtual.
template <class R, class... A> class tLocalSignal : public tLocalSignalBase<R, A...> {
public:
    /// Empty, invocation behaviour ThrowIfUnconnected.
    tLocalSignal() = default;
    /// Reports a running emission (checkNIC) and deletes the slot calls.
    ~tLocalSignal() override = default;

    /// Emits the signal (see tLocalSignalBase).
    [[gnu::always_inline]] virtual R operator()(A... arguments) { return this->emit(arguments...); }
};

/// A local signal without arguments: the emission operator is not virtual.
template <class R> class tLocalSignal<R> : public tLocalSignalBase<R> {
public:
    tLocalSignal() = default;
    ~tLocalSignal() override = default;

    /// Emits the signal (see tLocalSignalBase).
    [[gnu::always_inline]] R operator()() { return this->emit(); }
};

template <class R> using localSignal0 = tLocalSignal<R>;
template <class R, class A1> using localSignal1 = tLocalSignal<R, A1>;
template <class R, class A1, class A2> using localSignal2 = tLocalSignal<R, A1, A2>;
template <class R, class A1, class A2, class A3> using localSignal3 = tLocalSignal<R, A1, A2, A3>;
template <class R, class A1, class A2, class A3, class A4>
using localSignal4 = tLocalSignal<R, A1, A2, A3, A4>;
template <class R, class A1, class A2, class A3, class A4, class A5>
using localSignal5 = tLocalSignal<R, A1, A2, A3, A4, A5>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6>
using localSignal6 = tLocalSignal<R, A1, A2, A3, A4, A5, A6>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using localSignal7 = tLocalSignal<R, A1, A2, A3, A4, A5, A6, A7>;

extern template class tLocalSignalBase<piVoid>;
extern template class tLocalSignal<piVoid>;

} // namespace krmi
