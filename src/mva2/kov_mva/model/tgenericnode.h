// kmva::tGenericNode: the node class that is instantiated, a node whose value has type T
// and whose properties have class P. A model node owns its value and properties; a view
// node points at its model node's and reads and writes them in place.
#pragma once

#include "kov_core/rmi/crmiexceptions.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tabstractslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/typename.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tdmtypedui.h"
#include "mva2/kov_mva/shared/cmvaexceptions.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <type_traits>

namespace kmva {

/// A node of value type T (stream operators `T >> s` and `T << d`, a ksa::typeName text)
/// and property class P (cBasicModelProperties or a subclass). Owns value and properties
/// as a model node; borrows the model node's as a view node. Invariant: the node has
/// storage (isValid()) exactly while it owns it (a model node made with a name) or
/// references a live model node; a node without either stays without storage.
template <class T, class P> class tGenericNode : public cAbstractNodeUI, public tDMTypedUI<T, P> {
    static_assert(std::is_base_of_v<cBasicModelProperties, P>,
                  "the property class of a node derives from cBasicModelProperties");

public:
    using tTypedUI = tDMTypedUI<T, P>;

    /// A node named "???" without reference and without storage.
    tGenericNode();
    /// A model node with T() and P() (attached to this node).
    explicit tGenericNode(const kstd::cAsciiString& name);
    /// A model node with a copy of initial.
    tGenericNode(const kstd::cAsciiString& name, const T& initial);
    /// A view node of model's model node (the root of its chain). A model node of another
    /// type raises the incompatible-models error (cMVAExceptions::throwIncompatibleModels).
    explicit tGenericNode(cAbstractNodeUI& model);
    /// A view node of other's model node; copying never copies the value.
    tGenericNode(tGenericNode& other);
    tGenericNode& operator=(const tGenericNode&) = delete;
    /// Drops the reference (sigInvalid; a model node's views let go), then a model node
    /// deletes its value and properties.
    ~tGenericNode() override;

    /// Checks (writable for view nodes, the range of P), stores v and submits. Every
    /// failure arrives as "Unable to change model "<name>"!" with the cause linked; a
    /// rejected value leaves the old one, a failing observer leaves the new value with the
    /// old versions. A model node without views and listeners only counts the version: no
    /// allocation, no emission.
    tTypedUI& operator=(const T& v) override;
    /// The value; a view node whose properties are not readable raises the not-readable
    /// error; no storage raises the no-model error.
    [[nodiscard]] const T& value() const override;
    /// A copy of value(), with the same checks.
    [[nodiscard]] operator T() const;
    /// The stored value without any flag check; no storage raises the no-model error.
    /// Writers through it submit themselves.
    [[nodiscard]] T& object();
    [[nodiscard]] const T& object() const;
    /// The properties; no storage raises the no-model error.
    [[nodiscard]] P& properties() override;
    [[nodiscard]] const P& properties() const override;
    [[nodiscard]] const cBasicModelProperties& basicProperties() const override;
    [[nodiscard]] cBasicModelProperties& basicProperties() override;
    [[nodiscard]] cAbstractNodeUI& ui() override { return *this; }
    [[nodiscard]] const cAbstractNodeUI& ui() const override { return *this; }

    /// ksa::typeName<T>() ("piInt64", "cString", ...).
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    [[nodiscard]] bool isValid() const override { return mpValue != nullptr; }

    /// Attaches to ref's model node (null: detaches). The value and properties are taken
    /// from the model node's reference frame first: a type mismatch leaves this node as it
    /// was and raises the incompatible-models error. A model node gives up its own storage,
    /// deleted after every observer was told.
    void setRef(cAbstractNodeUI* ref) override;
    /// Appends references to the value (T) and the properties (P), alterable, no
    /// parameters; no storage raises the no-model error.
    void leaveObjectReference(ksa::cReferenceFrame& frame) override;
    /// The node's name as label (unless no labels are preferred), the value with flag 1,
    /// the properties' store with flag 2.
    void serialize(ksa::cAbstractSerializer& s, unsigned int flags) const override;
    /// Reads what serialize wrote. No writable check, no version change, no value signal;
    /// loading properties notifies through touch(). Final: the label lookup, then
    /// deserializeFoundLabel, which a data model calls directly after its own lookup.
    void deserialize(ksa::cAbstractDeserializer& d, unsigned int flags) final;
    /// The value with flag 1, the properties' load with flag 2, from where d stands.
    void deserializeFoundLabel(ksa::cAbstractDeserializer& d, unsigned int flags) override;

protected:
    /// A value signal ends the quiet of the node (cAbstractNodeUI::noteValueSignal).
    void valueSignalMade() noexcept final { noteValueSignal(); }
    /// sigValueChanged(value) unless idle and when the node has storage, then the base. Final:
    /// operator= skips it while it would emit nothing (cAbstractNodeUI::isUnobserved).
    void emitValueChange() final;

    /// The base's slot (value, then properties), with this class's emission called directly
    /// (every view node runs it on each change of its model node). Final: the view node's
    /// connection (cFollowSlotCall) calls it without a virtual call.
    piVoid sltModelChanged(const cAbstractNodeUI& source) final { return followModel(source); }

private:
    using tFollowBase = tSigNode::SlotCall;
    /// The connection of a view node to its model node's sigModelChanged: calls the node's
    /// sltModelChanged inline within the emission's one virtual call of it. Local only, like
    /// krmi::tDirectLocalSlotCall.
    class cFollowSlotCall final : public tFollowBase {
    public:
        /// Marked nodeFollow: the emission of a model node of this class calls follow() in
        /// line (emitValue). Only such a node looks at the mark, and its views are of this
        /// class too, as setRef takes exactly T and P.
        explicit cFollowSlotCall(tGenericNode& node) : tFollowBase(node, nullptr), mNode(&node) {
            this->setMark(krmi::cAbstractSlotCall::cMark::nodeFollow);
        }
        piVoid operator()(const cAbstractNodeUI& source) override { return follow(source); }
        [[gnu::always_inline]] piVoid follow(const cAbstractNodeUI& source) {
            return mNode->followModel(source);
        }
        [[nodiscard]] kstd::tAutoPtr<tFollowBase>
        clone(krmi::cAbstractSignal* signal) const override {
            return kstd::tAutoPtr<tFollowBase>(new cFollowSlotCall(*mNode, signal));
        }
        using tFollowBase::call;
        void call(ksa::cAbstractDeserializer&, ksa::cAbstractSerializer&) const override {
            krmi::cRMIExceptions::throwIndirectLocalSlotCall();
        }
        piVoid callByReference(ksa::cReferenceFrame&) const override {
            krmi::cRMIExceptions::throwIndirectLocalConnection();
        }

    protected:
        void callPacked(void* arguments) override {
            auto& packed = *static_cast<typename tFollowBase::cArguments*>(arguments);
            packed.result = follow(std::get<0>(packed.values));
        }

    private:
        cFollowSlotCall(tGenericNode& node, krmi::cAbstractSignal* signal)
            : tFollowBase(node, signal), mNode(&node) {
            this->setMark(krmi::cAbstractSlotCall::cMark::nodeFollow);
        }

        tGenericNode* mNode;
    };

    /// The call of a view node's follow slot call within its model node's emission.
    struct cFollowInLine {
        [[gnu::always_inline]] piVoid operator()(tFollowBase& view,
                                                 const cAbstractNodeUI& source) const {
            return static_cast<cFollowSlotCall&>(view).follow(source);
        }
    };
    /// sltModelChanged's steps: the base's, with this class's emission called directly.
    [[gnu::always_inline]] piVoid followModel(const cAbstractNodeUI& source) {
        followValueWith(
            source, [this]() __attribute__((always_inline)) { emitValue<true, false>(); });
        supplyPropertiesChanged(source.propertiesVersion());
        return {};
    }
    /// emitValueChange's steps, in line on the paths of every change. tHeld: the caller
    /// touches this node afterwards (emitNodeValueSignalsWith). tFollowInLine: the views of
    /// this class run their follow() in line.
    template <bool tHeld, bool tFollowInLine> [[gnu::always_inline]] void emitValue() {
        // The node made the value signal itself (exactly a tSigValueChanged).
        if constexpr (tHeld) {
            // Laid out for a view node with one listener on sigChanged.
            if (!hasMoreSignals()) [[likely]]
                return emitSigChangedHeld();
            if (auto* const signal = this->hasSigValueChanged(); signal && mpValue)
                signal->emitHeld(*mpValue);
        } else if (auto* const signal = this->hasSigValueChanged(); !isIdle(signal) && mpValue) {
            (*signal)(*mpValue);
        }
        if constexpr (tFollowInLine)
            emitNodeValueSignalsWith<tHeld>(cFollowInLine{});
        else
            emitNodeValueSignalsWith<tHeld>(nullptr);
    }

    piVoid sltNotifyRefInvalid(const cAbstractNodeUI& source) override;
    /// operator= past the path without calls: every check, the store, then submit(). Kept
    /// out of operator= so that the path without calls saves no registers. Hidden: operator=
    /// calls it directly, not through the library's symbol table.
    [[gnu::noinline, gnu::visibility("hidden")]] tTypedUI& assignChecked(const T& v);
    /// A model node (it has storage and no reference) that a submit would only count.
    [[nodiscard]] bool isUnobservedModelNode() const noexcept;
    /// P's range accepts v (always true without a range); never throws.
    [[nodiscard]] bool acceptsQuietly(const T& v) const noexcept;
    /// Makes a model node of value (owned) with new properties.
    void adoptStorage(std::unique_ptr<T> value);

    P* mpProperties = nullptr;
    T* mpValue = nullptr;
};

template <class T, class P> tGenericNode<T, P>::tGenericNode() : cAbstractNodeUI("???") {}

template <class T, class P>
tGenericNode<T, P>::tGenericNode(const kstd::cAsciiString& name) : cAbstractNodeUI(name) {
    adoptStorage(std::make_unique<T>());
}

template <class T, class P>
tGenericNode<T, P>::tGenericNode(const kstd::cAsciiString& name, const T& initial)
    : cAbstractNodeUI(name) {
    adoptStorage(std::make_unique<T>(initial));
}

template <class T, class P>
tGenericNode<T, P>::tGenericNode(cAbstractNodeUI& model) : cAbstractNodeUI() {
    tGenericNode::setRef(&model);
}

template <class T, class P>
tGenericNode<T, P>::tGenericNode(tGenericNode& other) : cAbstractNodeUI(), tTypedUI() {
    tGenericNode::setRef(&other);
}

template <class T, class P> tGenericNode<T, P>::~tGenericNode() {
    try {
        tGenericNode::setRef(nullptr);
    } catch (const kstd::cAbstractException& e) {
        // An observer of sigInvalid failed; the node goes all the same.
        e.dump();
    }
    if (!isView()) {
        delete mpValue;
        delete mpProperties;
    }
}

template <class T, class P> void tGenericNode<T, P>::adoptStorage(std::unique_ptr<T> value) {
    auto properties = std::make_unique<P>();
    properties->setUI(this);
    mpProperties = properties.release();
    mpValue = value.release();
    setQuiet();
}

template <class T, class P> auto tGenericNode<T, P>::operator=(const T& v) -> tTypedUI& {
    // A model node nobody listens to takes a value its properties accept without a call.
    if constexpr (std::is_nothrow_copy_assignable_v<T>) {
        // The quiet node's path falls through: every taken jump counts on it.
        if (isQuiet() ? acceptsQuietly(v) : isUnobservedModelNode() && acceptsQuietly(v))
            [[likely]] {
            if constexpr (!std::is_same_v<T, piVoid>)
                *mpValue = v;
            countUnobservedChange();
            return *this;
        }
    }
    return assignChecked(v);
}

template <class T, class P> auto tGenericNode<T, P>::assignChecked(const T& v) -> tTypedUI& {
    try {
        // This class's own, without the virtual call.
        P& p = tGenericNode::properties();
        if (!p.isWritable() && isView())
            cMVAExceptions::throwModelNotWriteable(name());
        if constexpr (requires { p.checkRange(v, *this); })
            p.checkRange(v, *this);
        if constexpr (std::is_same_v<T, piVoid>)
            static_cast<void>(object());
        else
            object() = v;
        // Types whose assignment may throw take their path without calls only here.
        if constexpr (!std::is_nothrow_copy_assignable_v<T>) {
            if (isUnobservedModelNode()) {
                countUnobservedChange();
                return *this;
            }
        }
        submitValueWith([this]() __attribute__((always_inline)) { emitValue<true, true>(); });
    } catch (const kstd::cAbstractException& e) {
        cMVAExceptions::throwModelChangeFailed(e, name());
    }
    return *this;
}

template <class T, class P> bool tGenericNode<T, P>::isUnobservedModelNode() const noexcept {
    // emitValueChange is final here, so an idle value signal is all this class adds to the
    // base's emission.
    return isUnobserved() && mpValue && isIdle(this->hasSigValueChanged());
}

template <class T, class P> bool tGenericNode<T, P>::acceptsQuietly(const T& v) const noexcept {
    if constexpr (requires { mpProperties->accepts(v); })
        return mpProperties->accepts(v);
    else
        return true;
}

template <class T, class P> const T& tGenericNode<T, P>::value() const {
    if (isView() && !properties().isReadable())
        cMVAExceptions::throwModelNotReadable(name());
    return object();
}

template <class T, class P> tGenericNode<T, P>::operator T() const { return value(); }

template <class T, class P> T& tGenericNode<T, P>::object() {
    if (!mpValue)
        cMVAExceptions::throwNoModel(name());
    return *mpValue;
}

template <class T, class P> const T& tGenericNode<T, P>::object() const {
    if (!mpValue)
        cMVAExceptions::throwNoModel(name());
    return *mpValue;
}

template <class T, class P> P& tGenericNode<T, P>::properties() {
    if (!mpProperties)
        cMVAExceptions::throwNoModel(name());
    return *mpProperties;
}

template <class T, class P> const P& tGenericNode<T, P>::properties() const {
    if (!mpProperties)
        cMVAExceptions::throwNoModel(name());
    return *mpProperties;
}

template <class T, class P>
const cBasicModelProperties& tGenericNode<T, P>::basicProperties() const {
    return properties();
}

template <class T, class P> cBasicModelProperties& tGenericNode<T, P>::basicProperties() {
    return properties();
}

template <class T, class P> kstd::cAsciiString tGenericNode<T, P>::typeName() const {
    return kstd::cAsciiString(ksa::typeName<T>());
}

template <class T, class P> void tGenericNode<T, P>::setRef(cAbstractNodeUI* ref) {
    cAbstractNodeUI* const target = ref ? &ref->root() : nullptr;
    T* newValue = nullptr;
    P* newProperties = nullptr;
    if (target) {
        ksa::cReferenceFrame frame;
        target->leaveObjectReference(frame);
        try {
            newValue = &frame.template nextAs<T>();
            newProperties = &frame.template nextAs<P>();
        } catch (const kstd::cTypeMissmatchException& mismatch) {
            cMVAExceptions::throwModelAssignFailed(mismatch, target->name(), name());
        }
    }
    const bool ownsStorage = !isView();
    T* const oldValue = mpValue;
    P* const oldProperties = mpProperties;
    // The base drops the old reference even when an observer of sigInvalid throws; once it
    // stands on target the storage switches, else a view node keeps no stale pointers.
    auto settle = [&] {
        if (isView() == target) {
            mpValue = newValue;
            mpProperties = newProperties;
            if (ownsStorage) {
                delete oldValue;
                delete oldProperties;
            }
        } else if (!ownsStorage) {
            mpValue = nullptr;
            mpProperties = nullptr;
        }
    };
    try {
        setRefFollowing(target, cFollowSlotCall(*this));
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

template <class T, class P>
void tGenericNode<T, P>::leaveObjectReference(ksa::cReferenceFrame& frame) {
    frame.addRef(object(), true, false);
    frame.addRef(properties(), true, false);
}

template <class T, class P>
void tGenericNode<T, P>::serialize(ksa::cAbstractSerializer& s, unsigned int flags) const {
    if (!s.noLabelsPreferred())
        s.newLabel(name());
    if (flags & 1u)
        object() >> s;
    if (flags & 2u)
        properties().store(s);
}

template <class T, class P>
void tGenericNode<T, P>::deserialize(ksa::cAbstractDeserializer& d, unsigned int flags) {
    if (!d.noLabelsPreferred())
        d.findLabel(name());
    deserializeFoundLabel(d, flags);
}

template <class T, class P>
void tGenericNode<T, P>::deserializeFoundLabel(ksa::cAbstractDeserializer& d, unsigned int flags) {
    if (flags & 1u)
        object() << d;
    if (flags & 2u)
        properties().load(d);
}

template <class T, class P> void tGenericNode<T, P>::emitValueChange() { emitValue<false, true>(); }

template <class T, class P>
piVoid tGenericNode<T, P>::sltNotifyRefInvalid(const cAbstractNodeUI& source) {
    cAbstractNodeUI::sltNotifyRefInvalid(source);
    mpValue = nullptr;
    mpProperties = nullptr;
    return {};
}

// The instances this library exports.
extern template class tDMTypedUI<kstd::tArray<char>, cIndexModelProperties>;
extern template class tDMTypedUI<std::int64_t, cRangeModelProperties>;
extern template class tDMTypedUI<bool, cBasicModelProperties>;
extern template class tDMTypedUI<double, cDRangeModelProperties>;
extern template class tDMTypedUI<kucs::cString, cIndexModelProperties>;
extern template class tDMTypedUI<piVoid, cBasicModelProperties>;
extern template class tGenericNode<kstd::tArray<char>, cIndexModelProperties>;
extern template class tGenericNode<std::int64_t, cRangeModelProperties>;
extern template class tGenericNode<bool, cBasicModelProperties>;
extern template class tGenericNode<double, cDRangeModelProperties>;
extern template class tGenericNode<kucs::cString, cIndexModelProperties>;
extern template class tGenericNode<piVoid, cBasicModelProperties>;

} // namespace kmva
