// krmi::tIndirectLazySlotCall: a slot call that calls a public slot of its target by name,
// looking the slot up at every call. cIndirectLazySlotCall0 .. 7 name it by arity.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/csignaturetype.h"
#include "kov_core/rmi/tabstractslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"

namespace krmi {

/// Calls the public slot slotName of the target (also the owner) through a reference
/// frame: the arguments, then a local result. A target without such a slot at the time of
/// the call gives cNoSuchSlotException; arguments the slot does not take give its
/// parameter-mismatch error.
template <class R, class... A>
class tIndirectLazySlotCall final : public tAbstractSlotCall<R, A...> {
public:
    /// An unbound slot call of target's public slot slotName; nothing is looked up yet.
    tIndirectLazySlotCall(cConnectable& target, const kstd::cAsciiString& slotName)
        : tAbstractSlotCall<R, A...>(target, nullptr), mpTarget(&target), mSlotName(slotName) {}

    using tAbstractSlotCall<R, A...>::call;

    /// Builds the frame (non-const reference arguments alterable) and calls the slot by
    /// name (cConnectable::invokeIndirectSlot); returns the result the slot put there.
    R operator()(A... arguments) override {
        R result{};
        ksa::cReferenceFrame frame;
        (frame.template addRef<std::remove_reference_t<A>>(arguments, isAlterableArgument<A>, true),
         ...);
        frame.addRef(result, true, false);
        mpTarget->invokeIndirectSlot(mSlotName, frame);
        return result;
    }
    /// Always cBugException "Indirect slots cannot be called by reference!".
    R callByReference(ksa::cReferenceFrame&) const override {
        cRMIExceptions::throwIndirectCallSlotCallRef();
    }
    [[nodiscard]] kstd::tAutoPtr<tAbstractSlotCall<R, A...>>
    clone(cAbstractSignal* signal) const override {
        return kstd::tAutoPtr<tAbstractSlotCall<R, A...>>(
            new tIndirectLazySlotCall(*mpTarget, mSlotName, signal));
    }

    [[nodiscard]] const kstd::cAsciiString& slotName() const noexcept { return mSlotName; }

private:
    tIndirectLazySlotCall(cConnectable& target, const kstd::cAsciiString& slotName,
                          cAbstractSignal* signal)
        : tAbstractSlotCall<R, A...>(target, signal), mpTarget(&target), mSlotName(slotName) {}

    cConnectable* mpTarget;
    kstd::cAsciiString mSlotName;
};

template <class R> using cIndirectLazySlotCall0 = tIndirectLazySlotCall<R>;
template <class R, class A1> using cIndirectLazySlotCall1 = tIndirectLazySlotCall<R, A1>;
template <class R, class A1, class A2>
using cIndirectLazySlotCall2 = tIndirectLazySlotCall<R, A1, A2>;
template <class R, class A1, class A2, class A3>
using cIndirectLazySlotCall3 = tIndirectLazySlotCall<R, A1, A2, A3>;
template <class R, class A1, class A2, class A3, class A4>
using cIndirectLazySlotCall4 = tIndirectLazySlotCall<R, A1, A2, A3, A4>;
template <class R, class A1, class A2, class A3, class A4, class A5>
using cIndirectLazySlotCall5 = tIndirectLazySlotCall<R, A1, A2, A3, A4, A5>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6>
using cIndirectLazySlotCall6 = tIndirectLazySlotCall<R, A1, A2, A3, A4, A5, A6>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using cIndirectLazySlotCall7 = tIndirectLazySlotCall<R, A1, A2, A3, A4, A5, A6, A7>;

} // namespace krmi
