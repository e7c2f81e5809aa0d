// tKVSObject: the script object of a model-node script type (BoolModel, IntModel, ...): a
// script value bound to one typed model node, whose cached value follows the node and whose
// writes go into the node.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cassert>
#include <cstdint>

class cMVA2KSL;

/// A node value as text for printing (strings with "?" outside ASCII, messages untranslated).
inline void appendKVSValueText(kstd::cAsciiString& text, std::int64_t value) { text.addNum(value); }
inline void appendKVSValueText(kstd::cAsciiString& text, bool value) {
    text += value ? "true" : "false";
}
inline void appendKVSValueText(kstd::cAsciiString& text, double value) { text.addDouble(value); }
inline void appendKVSValueText(kstd::cAsciiString& text, const kucs::cString& value) {
    text += value.ascii('?');
}
inline void appendKVSValueText(kstd::cAsciiString& text, const kucs::cLIMessage& value) {
    kstd::cAsciiString untranslated;
    value.untranslated(untranslated);
    text += untranslated;
}

/// The object of a model-node script type. TType is the script type class (constructible
/// from the type manager and the binding core, with the static setConstValue(object, T) and
/// isTrue(object) of its value type); TNode is the node class (a kmva::tGenericNode of T).
///
/// Owns its own copy of the type object and shares the node with its copies (the node goes
/// with the last object holding it). Invariant: while the object has a node, exactly one
/// slot call on this object hangs at that node's sigChanged, and the var data caches the
/// node's value as of its last change.
template <class TType, class TNode, class T>
class tKVSObject : public cAbstractKVSObject, public krmi::cConnectable {
public:
    /// No node.
    tKVSObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding)
        : cAbstractKVSObject(typeMgr, binding), mType(typeMgr, binding) {}
    /// On node, caching value instead of the node's value.
    tKVSObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const T& value,
               kstd::tAutoPtr<TNode> node)
        : tKVSObject(typeMgr, binding) {
        setKVSUserInterface(kstd::tSharedObject<TNode>(std::move(node)), &value);
    }
    /// On node, caching its value (node errors pass through).
    tKVSObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kstd::tAutoPtr<TNode> node)
        : tKVSObject(typeMgr, binding) {
        setKVSUserInterface(kstd::tSharedObject<TNode>(std::move(node)), nullptr);
    }
    /// Shares other's node and reads its current value.
    tKVSObject(const tKVSObject& other)
        : cAbstractKVSObject(other), krmi::cConnectable(), mType(other.mType) {
        if (other.mpModel) {
            setKVSUserInterface(other.mpModel, nullptr);
            setNodePath(other.nodePath());
        }
    }
    tKVSObject& operator=(const tKVSObject&) = delete;
    /// Releases the node (the connectable ends the change connection).
    ~tKVSObject() override { clearObject(); }

    /// createCopy() made a temporary: not const, no name.
    [[nodiscard]] ksl::cAbstractObject* createTmpCopy() const override {
        ksl::cAbstractObject* const copy = createCopy();
        copy->setConst(false);
        copy->setTmp();
        return copy;
    }
    [[nodiscard]] ksl::cAbstractType& type() override { return mType; }
    [[nodiscard]] const ksl::cAbstractType& type() const override { return mType; }
    /// The embedded type object with its own class.
    [[nodiscard]] TType& ownType() noexcept { return mType; }
    [[nodiscard]] bool isTrue() const override { return TType::isTrue(*this); }
    /// The node's value for the kinds with a plain value (int, bool, double, string, message).
    bool appendValueText(kstd::cAsciiString& text) const override {
        if constexpr (requires(kstd::cAsciiString& t, const T& v) { appendKVSValueText(t, v); }) {
            if (!mpModel || !mpModel->isValid())
                return false;
            appendKVSValueText(text, mpModel->value());
            return true;
        } else {
            return false;
        }
    }
    [[nodiscard]] kmva::cAbstractNodeUI* hasModel() const override {
        return mpModel ? &mpModel->ui() : nullptr;
    }
    [[nodiscard]] kmva::cAbstractNodeUI& model() override {
        assert(mpModel.get() && "mpModel != 0");
        return mpModel->ui();
    }
    [[nodiscard]] TNode& specificModel() {
        assert(mpModel.get() && "mpModel.get()");
        return *mpModel;
    }
    [[nodiscard]] const TNode& specificModel() const {
        assert(mpModel.get() && "mpModel.get()");
        return *mpModel;
    }
    /// The node's shared handle (empty without a node).
    [[nodiscard]] const kstd::tSharedObject<TNode>& sharedModel() const noexcept { return mpModel; }

    /// Writes value into the node through its typed assignment (checks, submit); nothing
    /// without a node. Errors arrive as "Unable to change model "<name>"!" with the cause.
    void setModelValue(const T& value) {
        if (mpModel)
            *mpModel = value;
    }

    /// Attaches to node: caches *value (when given) or the node's value (when the node has
    /// storage) and follows the node's changes. Leaves the previous node first. Reading a
    /// value that the node refuses passes its error on, with the object on the new node.
    void setKVSUserInterface(kstd::tSharedObject<TNode> node, const T* value) {
        detachNode();
        setNodePath(kstd::cAsciiString());
        mpModel = std::move(node);
        if (!mpModel)
            return;
        // Connect first: a failing read still leaves the object following its node.
        mpModel->ui().sigChanged().connect(krmi::slotCall(*this, &tKVSObject::sltNodeChanged), 1);
        if (mpModel->isValid())
            TType::setConstValue(*this, value ? *value : mpModel->value());
    }
    /// Releases the node; the object has none afterwards.
    void clearObject() noexcept {
        detachNode();
        mpModel = kstd::tSharedObject<TNode>();
    }

    /// The node changed: caches its value, then reports the change to the on-change
    /// handler (also without a node). A node that refuses the read passes its error on.
    virtual void nodeChanged() {
        if (mpModel)
            TType::setConstValue(*this, mpModel->value());
        fireHandler();
    }

private:
    piVoid sltNodeChanged() {
        nodeChanged();
        return {};
    }
    void detachNode() noexcept {
        if (mpModel)
            (void)mpModel->ui().sigChanged().disconnect(static_cast<krmi::cConnectable&>(*this));
    }

    TType mType;
    kstd::tSharedObject<TNode> mpModel;
};
