// krmi::tAbstractSlotCall: the typed slot call, callable with the arguments of the signals
// it can be connected to. cAbstractSlotCall0 .. cAbstractSlotCall7 name it by arity.
#pragma once

#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"

#include <tuple>
#include <type_traits>

namespace krmi {

/// A slot call with result R and arguments A. Concrete classes say what a call does and
/// how to copy themselves; R is piVoid for slots that return nothing.
template <class R, class... A> class tAbstractSlotCall : public cAbstractSlotCall {
    static_assert(!std::is_void_v<R> && !std::is_reference_v<R>,
                  "use piVoid as the result of a slot that returns nothing, and return values");
    static_assert((!std::is_rvalue_reference_v<A> && ...),
                  "pass signal and slot arguments by value or by (const) reference");

public:
    /// The arguments of one emission, by reference, and the result of its last call.
    struct cArguments {
        std::tuple<std::add_lvalue_reference_t<A>...> values;
        R result;
    };

    using cAbstractSlotCall::cAbstractSlotCall;

    /// Calls the slot with the arguments and returns its result.
    virtual R operator()(A... arguments) = 0;
    /// A new copy of this slot call, bound to signal (null: unbound); binding tells the
    /// owner (cConnectable::notifySignalAttached). The called mark of the copy is clear.
    [[nodiscard]] virtual kstd::tAutoPtr<tAbstractSlotCall>
    clone(cAbstractSignal* signal) const = 0;

protected:
    /// Calls operator() with the packed arguments (a cArguments) and stores the result.
    void callPacked(void* arguments) override {
        cArguments& packed = *static_cast<cArguments*>(arguments);
        packed.result = std::apply(*this, packed.values);
    }
};

template <class R> using cAbstractSlotCall0 = tAbstractSlotCall<R>;
template <class R, class A1> using cAbstractSlotCall1 = tAbstractSlotCall<R, A1>;
template <class R, class A1, class A2> using cAbstractSlotCall2 = tAbstractSlotCall<R, A1, A2>;
template <class R, class A1, class A2, class A3>
using cAbstractSlotCall3 = tAbstractSlotCall<R, A1, A2, A3>;
template <class R, class A1, class A2, class A3, class A4>
using cAbstractSlotCall4 = tAbstractSlotCall<R, A1, A2, A3, A4>;
template <class R, class A1, class A2, class A3, class A4, class A5>
using cAbstractSlotCall5 = tAbstractSlotCall<R, A1, A2, A3, A4, A5>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6>
using cAbstractSlotCall6 = tAbstractSlotCall<R, A1, A2, A3, A4, A5, A6>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using cAbstractSlotCall7 = tAbstractSlotCall<R, A1, A2, A3, A4, A5, A6, A7>;

extern template class tAbstractSlotCall<piVoid>;

} // namespace krmi
