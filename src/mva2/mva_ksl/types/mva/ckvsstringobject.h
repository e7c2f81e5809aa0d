// StringModel: the script type of text model nodes, its object (a script variable bound to
// one node) and its constructor function.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kov_sl/types/cbitstring.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/types/mva/tkvsobject.h"
#include "mva2/mva_ksl/types/mva/tkvstype.h"

class cKVSStringObject;

/// The type "StringModel" (id 120, methods in "cStringModelScope"): the string type's
/// operators and truth on the cached text with write-through into the node; a plain message
/// on the right of an operator is taken as its text; converts to string only.
class cKVSStringType : public tKVSType<ksl::cBITString, cKVSStringObject> {
public:
    cKVSStringType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSStringType(const cKVSStringType& other) = default;
    cKVSStringType& operator=(const cKVSStringType& other) = default;
    ~cKVSStringType() override;

    /// A right operand of the message type is converted to string first; then as the frame.
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// A plain string with other's text (other converted to string by its own type first).
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    /// A plain string with the cached text; runtime error 1401 for every other target.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    /// Always kstd::cBugException "Unable to create an object of cStringModel without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new StringModel constructor function.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

    /// object as StringModel object; kstd::cBugException "Not an cKVSStringType!" otherwise.
    [[nodiscard]] static cKVSStringObject& getStringObject(ksl::cAbstractObject& object);
};

/// The text node of StringModel; its index lives in the properties only.
using tKVSStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

/// A script variable bound to one text node.
class cKVSStringObject : public tKVSObject<cKVSStringType, tKVSStringNode, kucs::cString> {
public:
    /// An object on a new model node name holding a copy of value.
    cKVSStringObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const kstd::cAsciiString& name,
                     const kucs::cString& value);
    /// An object on a new view node of node; a node of another kind raises the
    /// incompatible-models error.
    cKVSStringObject(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kmva::cAbstractNodeUI& node);
    cKVSStringObject(const cKVSStringObject& other) = default;
    ~cKVSStringObject() override;

    [[nodiscard]] ksl::cAbstractObject* createCopy() const override;
    [[nodiscard]] cKVSStringObject* isStringObject() override { return this; }
    /// Writes the cached text into the node (submit).
    void applyVarData() override;

    [[nodiscard]] static cKVSStringObject* query(cAbstractKVSObject& object) {
        return object.isStringObject();
    }
    [[nodiscard]] static cKVSStringObject& cast(cAbstractKVSObject& object) {
        return object.stringObject();
    }
};
