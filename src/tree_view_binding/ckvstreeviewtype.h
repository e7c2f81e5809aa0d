// cKVSTreeViewType: the script type "cZUVudeView", whose objects are bound to tree-view nodes:
// its member scope, its narrow operator set and its built-in constructor.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/types/cabstracttype.h"

class cMVA2KSL;
class cKVSNodeFeatures;
class cKVSTreeViewObject;

/// Custom type (120) "cZUVudeView". Borrows the binding core. The member scope
/// "cTreeViewModelScope" (setOnChange, setEnabled, setReadable, setWriteable, submit; other
/// names are node features) is made once per binding and interpreter by the registered type
/// and shared by every instance of the same name the core makes later. The only operator is
/// "=" with a tree-view object on the right, which rebinds the left object to its node.
class cKVSTreeViewType : public ksl::cAbstractType {
public:
    cKVSTreeViewType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding);
    cKVSTreeViewType(const cKVSTreeViewType& other);
    cKVSTreeViewType& operator=(const cKVSTreeViewType& other);
    ~cKVSTreeViewType() override;

    [[nodiscard]] static const char* typeName() noexcept { return "cZUVudeView"; }
    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpBinding; }
    /// A tree-view object is false in every truth test.
    [[nodiscard]] static bool isTrue(const ksl::cAbstractObject&) noexcept { return false; }
    /// Tree-view objects cache no value.
    template <class T> static void setConstValue(ksl::cAbstractObject&, const T&) noexcept {}

    /// object as a tree-view object; kstd::cBugException "No TreeView object!" otherwise.
    [[nodiscard]] static cKVSTreeViewObject& getTVObject(ksl::cAbstractObject& object);
    /// object as a tree-view object, or null.
    [[nodiscard]] static cKVSTreeViewObject* isTVObject(ksl::cAbstractObject& object);

    /// 0x28000000 for "=" (right operand neither converted nor modified), the operator
    /// table's flags for every other operator.
    [[nodiscard]] unsigned int
    operationFlags(const ksl::cOperators::cOperatorDesc& op) const override;
    /// "=" with a tree-view object on the right: the left object uses the right one's node.
    /// Everything else: kstd::cRuntimeException "Unknown operator for type cZUVudeView!".
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// kstd::cRuntimeException "Unknown operator for type cZUVudeView!".
    void applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// kstd::cRuntimeException "Unknown operator for type cZUVudeView!".
    void applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override;
    /// Runtime error 1403.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    createFromOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& other) const override;
    /// The type-conversion runtime error.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractObject>
    convertToOther(ksl::cTypeManager& typeMgr, const ksl::cAbstractObject& object,
                   const ksl::cAbstractType& target) const override;
    /// Always kstd::cBugException "Unable to create an object of cTreeViewModel without
    /// constructor!".
    [[nodiscard]] ksl::cAbstractObject*
    createObject(ksl::cTypeManager& typeMgr, ksl::cScope& scope,
                 const kstd::tConstArrayRef<char>& name) override;
    /// A new cBuildInKVSTVConstructor.
    [[nodiscard]] kstd::tAutoPtr<ksl::cAbstractFunction>
    userConstructor(ksl::cTypeManager& typeMgr, ksl::cScope& scope) override;

private:
    /// Throws "Unknown operator for type cZUVudeView!".
    [[noreturn]] void throwUnknownOperator() const;

    cMVA2KSL* mpBinding;
    kstd::tSharedObject<cKVSNodeFeatures> mpFeatures;
};
