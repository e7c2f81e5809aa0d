// krmi::tDirectSlotCall: a slot call made from an object and one of its member functions
// that can also be published as a public slot and then be called by name, through a
// reference frame or across a serializer. cDirectSlotCall0 .. cDirectSlotCall7 name it by
// arity.
// Parallel to tdirectlocalslotcall.h on purpose: the published slot call adds calls by
// name and across a serializer to what the local one does.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/csignaturetype.h"
#include "kov_core/rmi/tabstractslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/creferenceframe.h"

#include <array>
#include <tuple>
#include <type_traits>
#include <utility>

namespace krmi {

/// Calls a member function of C on an object of C, which is also the owner. Build it on
/// the stack and hand it to a signal's connect (which keeps a bound copy) or publish it
/// with exportSlot (the owner's record keeps an unbound copy). Argument types travel by
/// their type references (ksa::cTypeReference), so every plain argument type needs stream
/// operators or must be marked local (ksa::tIsLocalType).
template <class C, class R, class... A>
class tDirectSlotCall final : public tAbstractSlotCall<R, A...> {
public:
    using Member = R (C::*)(A...);

    /// An unbound slot call of member on object.
    tDirectSlotCall(C& object, Member member)
        : tAbstractSlotCall<R, A...>(object, nullptr), mMember(member), mObject(&object) {
        static_assert(std::is_base_of_v<cConnectable, C>, "slot objects derive from cConnectable");
    }

    using tAbstractSlotCall<R, A...>::call;

    /// Calls the member function and returns its result. Touches nothing of this slot call
    /// afterwards: the member function may have deleted it.
    R operator()(A... arguments) override { return (mObject->*mMember)(arguments...); }

    /// Takes the arguments from frame, from its first reference on, each of its exact type
    /// (a non-const reference argument refers to the frame's variable, so the slot changes
    /// it), and calls the member function. An argument that is missing or of another type
    /// raises cCallParameterMissmatchException (cRMIExceptions::throwParameterMissmatch);
    /// exceptions of the member function pass unchanged.
    R callByReference(ksa::cReferenceFrame& frame) const override {
        auto arguments = takeArguments(frame);
        C& object = *mObject;
        const Member member = mMember;
        return std::apply([&object, member](auto&... a) -> R { return (object.*member)(a...); },
                          arguments);
    }

    /// Remote call: loads the arguments from in into variables of its own, calls, and
    /// stores to out the non-const reference arguments in order, then the result. Arguments
    /// that cannot be read raise cCallParameterMissmatchException with the cause linked.
    void call(ksa::cAbstractDeserializer& in, ksa::cAbstractSerializer& out) const override {
        std::tuple<std::remove_cvref_t<A>...> values;
        ksa::cReferenceFrame frame;
        addArguments(frame, values, std::index_sequence_for<A...>());
        try {
            frame.load(in);
        } catch (const kstd::cAbstractException& e) {
            cRMIExceptions::throwParameterMissmatch(this->isPublicSlot(), e);
        }
        frame.restartReading();
        R result = callByReference(frame);
        frame.addRef(result, true, false);
        frame.store(out, true, false);
    }

    [[nodiscard]] kstd::tAutoPtr<tAbstractSlotCall<R, A...>>
    clone(cAbstractSignal* signal) const override {
        return kstd::tAutoPtr<tAbstractSlotCall<R, A...>>(
            new tDirectSlotCall(*mObject, mMember, signal));
    }

    /// Publishes an unbound copy on the owner as the public slot name, with the type names
    /// of the signature, the description and one value description per argument and for
    /// the result.
    virtual void exportSlot(const kstd::cAsciiString& name,
                            const kstd::cAsciiString& description) const {
        static constexpr std::array<cSignatureType, sizeof...(A)> parameters{
            signatureTypeOf<A>()...};
        this->exportWithSignature(
            name, description,
            kstd::tAutoPtr<cAbstractSlotCall>(new tDirectSlotCall(*mObject, mMember, nullptr)),
            parameters.data(), sizeof...(A), signatureTypeOf<R>());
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
    tDirectSlotCall(C& object, Member member, cAbstractSignal* signal)
        : tAbstractSlotCall<R, A...>(object, signal), mMember(member), mObject(&object) {}

    /// References to the frame's variables, in argument order; a type mismatch or a
    /// missing reference becomes the parameter-mismatch error.
    std::tuple<std::remove_reference_t<A>&...> takeArguments(ksa::cReferenceFrame& frame) const {
        try {
            frame.restartReading();
            // Braced initialisation reads the references in order.
            return std::tuple<std::remove_reference_t<A>&...>{
                frame.template nextAs<std::remove_reference_t<A>>()...};
        } catch (const kstd::cAbstractException& e) {
            cRMIExceptions::throwParameterMissmatch(this->isPublicSlot(), e);
        }
    }

    template <std::size_t... I>
    static void addArguments(ksa::cReferenceFrame& frame,
                             std::tuple<std::remove_cvref_t<A>...>& values,
                             std::index_sequence<I...>) {
        (frame.template addRef<std::remove_reference_t<A>>(std::get<I>(values),
                                                           isAlterableArgument<A>, true),
         ...);
    }

    Member mMember;
    C* mObject;
};

template <class C, class R> using cDirectSlotCall0 = tDirectSlotCall<C, R>;
template <class C, class R, class A1> using cDirectSlotCall1 = tDirectSlotCall<C, R, A1>;
template <class C, class R, class A1, class A2>
using cDirectSlotCall2 = tDirectSlotCall<C, R, A1, A2>;
template <class C, class R, class A1, class A2, class A3>
using cDirectSlotCall3 = tDirectSlotCall<C, R, A1, A2, A3>;
template <class C, class R, class A1, class A2, class A3, class A4>
using cDirectSlotCall4 = tDirectSlotCall<C, R, A1, A2, A3, A4>;
template <class C, class R, class A1, class A2, class A3, class A4, class A5>
using cDirectSlotCall5 = tDirectSlotCall<C, R, A1, A2, A3, A4, A5>;
template <class C, class R, class A1, class A2, class A3, class A4, class A5, class A6>
using cDirectSlotCall6 = tDirectSlotCall<C, R, A1, A2, A3, A4, A5, A6>;
template <class C, class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using cDirectSlotCall7 = tDirectSlotCall<C, R, A1, A2, A3, A4, A5, A6, A7>;

} // namespace krmi
