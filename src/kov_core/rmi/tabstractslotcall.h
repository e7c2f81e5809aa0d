// krmi::tAbstractSlotCall: the typed slot call, callable with the arguments of the signals
// it can be connected to, and indirectly through a reference frame. cAbstractSlotCall0 ..
// cAbstractSlotCall7 name it by arity.
#pragma once

#include "kov_core/rmi/cabstractslotcall.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/csignaturetype.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

#include <cstddef>
#include <tuple>
#include <type_traits>

namespace krmi {

/// The base of a typed slot call: cAbstractSlotCall, and for slot calls without arguments
/// also their type strings.
template <class R, bool tNoArguments> class tSlotCallArityBase : public cAbstractSlotCall {
public:
    tSlotCallArityBase(cConnectable& owner, cAbstractSignal* signal)
        : cAbstractSlotCall(owner, signal) {}
};

template <class R> class tSlotCallArityBase<R, true> : public cAbstractSlotCall {
public:
    tSlotCallArityBase(cConnectable& owner, cAbstractSignal* signal)
        : cAbstractSlotCall(owner, signal) {}

    /// Empty: no arguments.
    [[nodiscard]] virtual kstd::cAsciiString parametersTypeString() const { return {}; }
    /// The type name of R.
    [[nodiscard]] virtual kstd::cAsciiString returnTypeString() const {
        return signatureTypeOf<R>().name();
    }
};

/// A slot call with result R and arguments A. Concrete classes say what a call does, how
/// to call by reference and how to copy themselves; R is piVoid for slots that return
/// nothing.
template <class R, class... A>
class tAbstractSlotCall : public tSlotCallArityBase<R, sizeof...(A) == 0> {
    static_assert(!std::is_void_v<R> && !std::is_reference_v<R>,
                  "use piVoid as the result of a slot that returns nothing, and return values");
    static_assert((!std::is_rvalue_reference_v<A> && ...),
                  "pass signal and slot arguments by value or by (const) reference");
    static_assert(sizeof...(A) <= 7, "signals and slots take at most seven arguments");

public:
    /// The arguments of one emission, by reference, and the result of its last call.
    struct cArguments {
        std::tuple<std::add_lvalue_reference_t<A>...> values;
        R result;
    };

    tAbstractSlotCall(cConnectable& owner, cAbstractSignal* signal)
        : tSlotCallArityBase<R, sizeof...(A) == 0>(owner, signal) {}

    using cAbstractSlotCall::call;

    /// Calls the slot with the arguments and returns its result.
    virtual R operator()(A... arguments) = 0;
    /// Calls the slot with the arguments taken from frame (in order, from its first
    /// reference) and returns its result.
    virtual R callByReference(ksa::cReferenceFrame& frame) const = 0;
    /// A new copy of this slot call, bound to signal (null: unbound); binding tells the
    /// owner (cConnectable::notifySignalAttached). The called mark of the copy is clear.
    [[nodiscard]] virtual kstd::tAutoPtr<tAbstractSlotCall>
    clone(cAbstractSignal* signal) const = 0;
    /// A copy as clone() makes it, built in storage (size bytes, aligned as
    /// std::max_align_t) and marked so that its signal destroys it in place; null when the
    /// copy does not fit or the class builds copies only on the heap (the default).
    [[nodiscard]] virtual tAbstractSlotCall* cloneInPlace(void* storage, std::size_t size,
                                                          cAbstractSignal* signal) const {
        static_cast<void>(storage);
        static_cast<void>(size);
        static_cast<void>(signal);
        return nullptr;
    }

    /// Indirect call: frame holds the arguments and, after them, the result, which gets
    /// the value of callByReference. A frame without a result reference of type R raises
    /// "Missing return value on reference frame while indirect slot call!" with the cause
    /// linked; the errors of callByReference and of the slot pass unchanged.
    void call(ksa::cReferenceFrame& frame) const override {
        this->skipArguments(frame, sizeof...(A));
        R* result = nullptr;
        try {
            result = &frame.template nextAs<R>();
        } catch (const kstd::cAbstractException& e) {
            cRMIExceptions::throwMissingReturnValue(e);
        }
        frame.restartReading();
        *result = callByReference(frame);
    }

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

extern template class tSlotCallArityBase<piVoid, true>;
extern template class tAbstractSlotCall<piVoid>;

} // namespace krmi
