// krmi::tSignal: the exportable signal, a local signal that can also be published under a
// name and be connected by name to a public slot. signal0 .. signal7 name it by arity.
#pragma once

#include "kov_core/rmi/csignaturetype.h"
#include "kov_core/rmi/tindirectlazyslotcall.h"
#include "kov_core/rmi/tindirectresolvingslotcall.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"

#include <array>

namespace krmi {

/// A local signal (emission, connection and ownership of its slot calls as there) that
/// also describes its signature and connects by name: mode Resolving finds the target's
/// public slot at once (cNoSuchSlotException "(?)" when missing, the signal unchanged),
/// any other mode finds it at every emission. The indirect slot call is appended; its
/// owner is the target, so destroying or disconnecting the target removes it.
template <class R, class... A> class tSignal : public tLocalSignal<R, A...> {
public:
    /// Empty, invocation behaviour ThrowIfUnconnected.
    tSignal() = default;
    ~tSignal() override = default;

    using tLocalSignalBase<R, A...>::connect;

    void connect(cConnectable& target, const kstd::cAsciiString& slotName,
                 cAbstractSignal::SlotResolving mode) override {
        if (mode == cAbstractSignal::Resolving)
            this->connect(tIndirectResolvingSlotCall<R, A...>(target, slotName), 1);
        else
            this->connect(tIndirectLazySlotCall<R, A...>(target, slotName), 1);
    }
    /// One value description per argument, then the return value description.
    void addParameterInfo(cPublicSignal& record) override {
        describeSignature(record, parameterTypes().data(), sizeof...(A), signatureTypeOf<R>());
    }
    /// The argument type names joined by ","; empty without arguments.
    [[nodiscard]] kstd::cAsciiString parametersTypeString() const override {
        return joinTypeNames(parameterTypes().data(), sizeof...(A));
    }
    /// The type name of R.
    [[nodiscard]] kstd::cAsciiString returnTypeString() const override {
        return signatureTypeOf<R>().name();
    }

private:
    static constexpr std::array<cSignatureType, sizeof...(A)> parameterTypes() noexcept {
        return {signatureTypeOf<A>()...};
    }
};

template <class R> using signal0 = tSignal<R>;
template <class R, class A1> using signal1 = tSignal<R, A1>;
template <class R, class A1, class A2> using signal2 = tSignal<R, A1, A2>;
template <class R, class A1, class A2, class A3> using signal3 = tSignal<R, A1, A2, A3>;
template <class R, class A1, class A2, class A3, class A4>
using signal4 = tSignal<R, A1, A2, A3, A4>;
template <class R, class A1, class A2, class A3, class A4, class A5>
using signal5 = tSignal<R, A1, A2, A3, A4, A5>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6>
using signal6 = tSignal<R, A1, A2, A3, A4, A5, A6>;
template <class R, class A1, class A2, class A3, class A4, class A5, class A6, class A7>
using signal7 = tSignal<R, A1, A2, A3, A4, A5, A6, A7>;

extern template class tSignal<piVoid>;

} // namespace krmi
