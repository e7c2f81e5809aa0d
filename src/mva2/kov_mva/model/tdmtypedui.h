// kmva::tDMTypedUI: typed access to a node's value and properties without knowing its
// node class.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <memory>

namespace kmva {

class cAbstractNodeUI;

/// The typed face of a node with value type T and property class P. Owns the typed value
/// signal, made on first request.
template <class T, class P> class tDMTypedUI {
public:
    using tSigValueChanged = krmi::localSignal1<piVoid, const T&>;

    tDMTypedUI() = default;
    tDMTypedUI(const tDMTypedUI&) = delete;
    virtual ~tDMTypedUI() = default;

    /// Checks, assigns and submits v (see tGenericNode).
    virtual tDMTypedUI& operator=(const T& v) = 0;
    /// The value (view nodes check the readable flag).
    [[nodiscard]] virtual const T& value() const = 0;
    [[nodiscard]] virtual P& properties() = 0;
    [[nodiscard]] virtual const P& properties() const = 0;
    /// This node as an untyped node.
    [[nodiscard]] virtual cAbstractNodeUI& ui() = 0;
    [[nodiscard]] virtual const cAbstractNodeUI& ui() const = 0;

    /// Emitted with the new value on every value change of the node that has storage.
    /// Made on first call; an emission while no slot call is connected is ignored, so a
    /// node stays writable after its last listener went.
    tSigValueChanged& sigValueChanged() {
        if (!mpSigValueChanged) {
            mpSigValueChanged = std::make_unique<tSigValueChanged>();
            mpSigValueChanged->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
            valueSignalMade();
        }
        return *mpSigValueChanged;
    }

protected:
    /// Called once, when sigValueChanged() has made the signal.
    virtual void valueSignalMade() noexcept {}

    /// The typed signal, or null when nobody asked for it.
    [[nodiscard]] tSigValueChanged* hasSigValueChanged() const noexcept {
        return mpSigValueChanged.get();
    }

private:
    std::unique_ptr<tSigValueChanged> mpSigValueChanged;
};

} // namespace kmva
