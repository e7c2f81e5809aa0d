// krmi::tIndirectResolvingSlotCall: a slot call that calls a public slot of its target,
// found by name once, when it is made. cIndirectResolvingSlotCall0 .. 7 name it by arity.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/csignaturetype.h"
#include "kov_core/rmi/tabstractslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"

namespace krmi {

/// Calls the resolved public slot of the target (also the owner) through a reference
/// frame: the arguments, then a local result. The resolved slot call belongs to the
/// target's public slot record; the target's clear() and destruction remove this slot
/// call from its signal before the record goes.
template <class R, class... A>
class tIndirectResolvingSlotCall final : public tAbstractSlotCall<R, A...> {
public:
    /// An unbound slot call of target's public slot slotName; without such a slot
    /// cNoSuchSlotException with the arguments "(?)".
    tIndirectResolvingSlotCall(cConnectable& target, const kstd::cAsciiString& slotName)
        : tAbstractSlotCall<R, A...>(target, nullptr), mpCall(target.tryFindSlot(slotName)),
          mpTarget(&target) {
        if (mpCall == nullptr)
            cRMIExceptions::throwNoSuchSlot(slotName, kstd::cAsciiString("(?)"));
    }

    using tAbstractSlotCall<R, A...>::call;

    /// Builds the frame (non-const reference arguments alterable) and calls the resolved
    /// slot call's frame form; returns the result the slot put there.
    R operator()(A... arguments) override {
        R result{};
        ksa::cReferenceFrame frame;
        (frame.template addRef<std::remove_reference_t<A>>(arguments, isAlterableArgument<A>, true),
         ...);
        frame.addRef(result, true, false);
        mpCall->call(frame);
        return result;
    }
    /// Always cBugException "Indirect slots cannot be called by reference!".
    R callByReference(ksa::cReferenceFrame&) const override {
        cRMIExceptions::throwIndirectCallSlotCallRef();
    }
    [[nodiscard]] kstd::tAutoPtr<tAbstractSlotCall<R, A...>>
    clone(cAbstractSignal* signal) const override {
        if (mpCall == nullptr)
            kstd::cSTDExceptions::throwAssertionFailed(
                "mpCall != 0", "kov_core/rmi/tindirectresolvingslotcall", __LINE__);
        return kstd::tAutoPtr<tAbstractSlotCall<R, A...>>(
            new tIndirectResolvingSlotCall(*mpTarget, mpCall, signal));
    }

    /// The slot call that a call reaches.
    [[nodiscard]] const cAbstractSlotCall* resolvedSlotCall() const noexcept { return mpCall; }

private:
    tIndirectResolvingSlotCall(cConnectable& target, const cAbstractSlotCall* resolved,
                               cAbstractSignal* signal)
        : tAbstractSlotCall<R, A...>(target, signal), mpCall(resolved), mpTarget(&target) {}

    const cAbstractSlotCall* mpCall;
    cConnectable* mpTarget;
};

template <class R> using cIndirectResolvingSlotCall0 = tIndirectResolvingSlotCall<R>;
template <class R, class A1> using cIndirectResolvingSlotCall1 = tIndirectResolvingSlotCall<R, A1>;
template <class R, class A1, class A2>
using cIndirectResolvingSlotCall2 = tIndirectResolvingSlotCall<R, A1, A2>;
template <class R, class A1, class A2, class A3>
using cIndirectResolvingSlotCall3 = tIndirectResolvingSlotCall<R, A1, A2, A3>;
template <class R, class A1, class A2, class A3, class A4>
using cIndirectResolvingSlotCall4 = tIndirectResolvingSlotCall<R, A1, A2, A3, A4>;
template <class R, class A1, class A2, class A3, class A4, class A5>
using cIndirectResolvingSlotCall5 = tIndirectResolvingSlotCall<R, A1, A2, A3, A4, A5>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6>
using cIndirectResolvingSlotCall6 = tIndirectResolvingSlotCall<R, A1, A2, A3, A4, A5, A6>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using cIndirectResolvingSlotCall7 = tIndirectResolvingSlotCall<R, A1, A2, A3, A4, A5, A6, A7>;

} // namespace krmi
