// MessageModel: the script type of translatable-message model nodes, its object (a script
// variable bound to one node, holding no copy of the message) and its constructor function.
#pragma once

#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/ckvsnodefeatures.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"

class cKVSMessageObject;
class cMVA2KSL;

/// The type "MessageModel" (id 120, methods in "cMessageModelScope", unknown method names
/// are node features). "=" writes a message
/// into the node (or rebinds between two MessageModel objects); "<<" binds a value into the
/// node's message in place without submitting; other binary operators do nothing, unary
/// ones fail. Borrows the binding core and the type manager; copies share the method scope.
class cKVSMessageType : public ksl::cAbstractType {
public:
    cKVSMessageType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSMessageType(const cKVSMessageType& other) = default;
    cKVSMessageType& operator=(const cKVSMessageType& other) = default;
    ~cKVSMessageType() override;

    /// False.
    [[nodiscard]] bool isRepeatedConstructionSupported() const override;
    /// 0x28000000 for "<<" (the right operand keeps its type), else the operator's own.
    [[nodiscard]] unsigned int
    operationFlags(const ksl::cOperators::cOperatorDesc& op) const override;
    /// See the class comment. "<<" accepts bool (bound as 1 or 0), int, uint, double and
    /// string (the key while the message has none); others raise "Unsupported type for
    /// message!". A left operand that is no MessageModel raises "Not an cKVSMessageType!".
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// Always "Unsupported opertation (<name>) for cMessageModel!".
    void applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// Always "Unsupported opertation (<name>) for cMessageModel!".
    void applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// A MessageModel object on a new node "tmp" (not in the script model) holding the
    /// message whose key is a string's text, or a copy of a message; "Unable to convert
    /// cMessageModel from <type>!" for every other type.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    /// The node's message as plain string (untranslated, values filled in) or plain
    /// message; runtime error 1401 for every other target.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    /// An object named name on a new node name holding an empty message, not listed in the
    /// current script model.
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new MessageModel constructor function.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpBinding; }
    /// object as MessageModel object; kstd::cBugException "Not an cKVSMessageType!" otherwise.
    [[nodiscard]] static cKVSMessageObject& getMessageObject(ksl::cAbstractObject& object);
    [[nodiscard]] static const cKVSMessageObject&
    getMessageObject(const ksl::cAbstractObject& object);
    /// True when the node's message has a key.
    [[nodiscard]] static bool isTrue(const ksl::cAbstractObject& object);
    /// Stores nothing: the message lives only in the node.
    static void setConstValue(ksl::cAbstractObject& object, const kucs::cLIMessage& message);

private:
    cMVA2KSL* mpBinding;
    ksl::cTypeManager* mpTypeMgr;
    /// The undefined-name handler of the method scope (node features), shared with it.
    kstd::tSharedObject<cKVSNodeFeatures> mpFeatures;
};

/// The message node of MessageModel.
using tKVSMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

/// A script variable bound to one message node; it keeps no value of its own.
class cKVSMessageObject : public tKVSObject<cKVSMessageType, tKVSMessageNode, kucs::cLIMessage> {
public:
    /// An object on a new model node name holding a copy of message.
    cKVSMessageObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const kstd::cAsciiString& name,
                      const kucs::cLIMessage& message);
    /// An object on a new view node of node; a node of another kind raises the
    /// incompatible-models error.
    cKVSMessageObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    cKVSMessageObject(const cKVSMessageObject& other) = default;
    ~cKVSMessageObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] const cKVSMessageObject* isMessageObject() const override { return this; }
    [[nodiscard]] cKVSMessageObject* isMessageObject() override { return this; }
    /// Nothing: there is no cached value.
    void applyVarData() override;
    /// Only the on-change handler: there is no cached value to refresh.
    void nodeChanged() override;
};
