// krmi::tDirectLocalSlotCall: a slot call made from an object and one of its member
// functions, for local signals. cDirectLocalSlotCall0 .. cDirectLocalSlotCall7 name it by
// arity; krmi::slotCall deduces it from the member function.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/tabstractslotcall.h"

#include <cstddef>
#include <new>
#include <tuple>
#include <type_traits>

namespace krmi {

/// Calls a member function of C on an object of C, which is also the owner. Build it
/// unbound on the stack (or as a temporary) and hand it to a signal's connect, which keeps
/// a bound copy. It cannot be called indirectly or remotely.
template <class C, class R, class... A>
class tDirectLocalSlotCall final : public tAbstractSlotCall<R, A...> {
public:
    using Member = R (C::*)(A...);

    /// An unbound slot call of member on object.
    tDirectLocalSlotCall(C& object, Member member)
        : tAbstractSlotCall<R, A...>(object, nullptr), mMember(member), mObject(&object) {
        // Checked here, not on the class: the type may still be incomplete where a slot
        // call of it is only named.
        static_assert(std::is_base_of_v<cConnectable, C>, "slot objects derive from cConnectable");
    }

    /// Calls the member function and returns its result. Touches nothing of this slot call
    /// afterwards: the member function may have deleted it.
    R operator()(A... arguments) override { return (mObject->*mMember)(arguments...); }
    [[nodiscard]] kstd::tAutoPtr<tAbstractSlotCall<R, A...>>
    clone(cAbstractSignal* signal) const override {
        return kstd::tAutoPtr<tAbstractSlotCall<R, A...>>(
            new tDirectLocalSlotCall(*mObject, mMember, signal));
    }
    [[nodiscard]] tAbstractSlotCall<R, A...>* cloneInPlace(void* storage, std::size_t size,
                                                           cAbstractSignal* signal) const override {
        static_assert(alignof(tDirectLocalSlotCall) <= alignof(std::max_align_t),
                      "in-place storage is aligned as std::max_align_t only");
        if (size < sizeof(tDirectLocalSlotCall))
            return nullptr;
        auto* const copy = new (storage) tDirectLocalSlotCall(*mObject, mMember, signal);
        cAbstractSlotCall::markInPlace(*copy);
        return copy;
    }
    using tAbstractSlotCall<R, A...>::call;
    /// Always cBugException (cRMIExceptions::throwIndirectLocalSlotCall).
    void call(ksa::cAbstractDeserializer&, ksa::cAbstractSerializer&) const override {
        cRMIExceptions::throwIndirectLocalSlotCall();
    }
    /// Always cBugException: "Indirect slots cannot be called by reference!" without
    /// arguments, "Indirect connections not possible with explicit local signals!" with.
    R callByReference(ksa::cReferenceFrame&) const override {
        if constexpr (sizeof...(A) == 0)
            cRMIExceptions::throwIndirectCallSlotCallRef();
        else
            cRMIExceptions::throwIndirectLocalConnection();
    }

protected:
    /// The emission's call: the member function directly, without the virtual operator().
    void callPacked(void* arguments) override {
        auto& packed = *static_cast<typename tAbstractSlotCall<R, A...>::cArguments*>(arguments);
        // Read before the call, which may delete this slot call.
        const Member member = mMember;
        C& object = *mObject;
        packed.result =
            std::apply(member, std::tuple_cat(std::forward_as_tuple(object), packed.values));
    }

private:
    tDirectLocalSlotCall(C& object, Member member, cAbstractSignal* signal)
        : tAbstractSlotCall<R, A...>(object, signal), mMember(member), mObject(&object) {}

    Member mMember;
    C* mObject;
};

template <class C, class R> using cDirectLocalSlotCall0 = tDirectLocalSlotCall<C, R>;
template <class C, class R, class A1> using cDirectLocalSlotCall1 = tDirectLocalSlotCall<C, R, A1>;
template <class C, class R, class A1, class A2>
using cDirectLocalSlotCall2 = tDirectLocalSlotCall<C, R, A1, A2>;
template <class C, class R, class A1, class A2, class A3>
using cDirectLocalSlotCall3 = tDirectLocalSlotCall<C, R, A1, A2, A3>;
template <class C, class R, class A1, class A2, class A3, class A4>
using cDirectLocalSlotCall4 = tDirectLocalSlotCall<C, R, A1, A2, A3, A4>;
template <class C, class R, class A1, class A2, class A3, class A4, class A5>
using cDirectLocalSlotCall5 = tDirectLocalSlotCall<C, R, A1, A2, A3, A4, A5>;
template <class C, class R, class A1, class A2, class A3, class A4, class A5, class A6>
using cDirectLocalSlotCall6 = tDirectLocalSlotCall<C, R, A1, A2, A3, A4, A5, A6>;
template <class C, class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using cDirectLocalSlotCall7 = tDirectLocalSlotCall<C, R, A1, A2, A3, A4, A5, A6, A7>;

/// The unbound slot call of member on object, its types taken from both:
/// slotCall(*this, &cFoo::sltBar) is cDirectLocalSlotCall1<cFoo, piVoid, const cBar&> for
/// piVoid cFoo::sltBar(const cBar&). The member may be one object inherits.
template <class O, class C, class R, class... A>
requires std::is_base_of_v<C, O>
[[nodiscard]] tDirectLocalSlotCall<O, R, A...> slotCall(O& object, R (C::*member)(A...)) {
    return tDirectLocalSlotCall<O, R, A...>(object, member);
}

} // namespace krmi
