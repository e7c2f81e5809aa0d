// tKVSType: the common part of the type classes of the model-node script types: the value
// type's operators with write-through into the node, the rebinding assignment, and the
// method scope shared by every copy of a registered type.
// The model types built on it are parallel on purpose: each declares the same overrides.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cscope.h"
#include "mva2/mva_ksl/types/ckvsnodefeatures.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"

#include <cstdint>

/// Base of a model-node script type class. TValueType is the value type of the script
/// language that the model type extends (ksl::cBITBool, ...); TObject the object class
/// (a tKVSObject), which provides
///   static TObject* query(cAbstractKVSObject&)  (its own checked-cast query, such as
///                                                isBoolObject) and
///   static TObject& cast(cAbstractKVSObject&)   (the checked cast, such as boolObject).
/// Borrows the binding core, which outlives every type and object it made. Copies share
/// the binding and the method scope.
template <class TValueType, class TObject> class tKVSType : public TValueType {
public:
    tKVSType(const tKVSType& other) = default;
    tKVSType& operator=(const tKVSType& other) = default;
    ~tKVSType() override = default;

    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpBinding; }

    /// False: a model-node object is never reset in place when its scope is left.
    [[nodiscard]] bool isRepeatedConstructionSupported() const override { return false; }

    /// The value type's operator on the cached values; when it modifies its left operand,
    /// a plain assignment of a named object (a variable) of the same kind rebinds the left
    /// object to the right one's node (unless the left one is marked isNoKVSExactCopy),
    /// every other operator, and an assignment of a temporary, writes the new cached value
    /// into the left object's node. A left operand of
    /// another kind raises the checked cast's bug exception. A refused write leaves the
    /// object showing the value it had (see writeThrough).
    void applyRLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<ksl::cAbstractObject>& left,
                                 kstd::tSharedObject<ksl::cAbstractObject>& right) override {
        if (op.miFlags & ksl::cOperators::LeftMayBeConst) {
            TValueType::applyRLDefinedOperators(op, left, right);
            return;
        }
        TObject& object = ownObject(*left);
        const ksl::cAbstractObject::tVarData before = object.varData();
        // The value operator may replace right by its converted value: look first.
        const kstd::tSharedObject<ksl::cAbstractObject> rightOperand = right;
        const kstd::tSharedObject<ksl::cAbstractObject> keep = left; // object outlives the op
        TValueType::applyRLDefinedOperators(op, left, right);
        // A temporary (no name, such as the result of a + b) may share an operand's node:
        // only a variable rebinds, a temporary's value is written.
        if (op.miOperator == ksl::cOperators::opAssignment && !object.isNoKVSExactCopy() &&
            !rightOperand->isIndexName()) {
            if (cAbstractKVSObject* const kvs = rightOperand->isKVSObject()) {
                if (TObject* const same = TObject::query(*kvs)) {
                    if (same != &object)
                        object.setKVSUserInterface(same->sharedModel(), nullptr);
                    return;
                }
            }
        }
        writeThrough(object, before);
    }
    /// The value type's postfix operator, then the write-through unless the operator
    /// leaves its operand alone.
    void applyLDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override {
        applyUnary(op, right, ksl::cOperators::LeftMayBeConst,
                   [&] { TValueType::applyLDefinedOperators(op, left, right); });
    }
    /// The value type's prefix operator, then the write-through unless the operator
    /// leaves its operand alone.
    void applyRDefinedOperators(const ksl::cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<ksl::cAbstractObject>& left,
                                kstd::tSharedObject<ksl::cAbstractObject>& right) override {
        applyUnary(op, right, ksl::cOperators::RightMayBeConst,
                   [&] { TValueType::applyRDefinedOperators(op, left, right); });
    }

    /// object as this type's object: its model-bound view, then the checked cast.
    [[nodiscard]] static TObject& ownObject(ksl::cAbstractObject& object) {
        return TObject::cast(object.kvsObject());
    }

protected:
    /// Type id custom (120) with typeName. When the binding's interpreter has registered a
    /// type of that name made by the same core, this type shares its method scope and
    /// hasMethods() is true; otherwise the caller fills the scope from newMethodScope().
    tKVSType(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, const char* typeName)
        : TValueType(typeMgr), mpBinding(&binding),
          mpFeatures(kstd::tAutoPtr<cKVSNodeFeatures>(new cKVSNodeFeatures(typeMgr))) {
        const kstd::cAsciiString name(typeName);
        this->setTypeId(ksl::cTypeManager::Custom, name);
        const ksl::cAbstractType* const registered =
            binding.interpreter().globalScope().tryFindType(
                kstd::tConstArrayRef<char>(name, 0, name.length()), 0);
        if (const auto* const same = dynamic_cast<const tKVSType*>(registered);
            same && same->mpBinding == mpBinding && same->hasScope()) {
            ksl::cAbstractType::operator=(*same); // id, name and the shared methods
            mpFeatures = same->mpFeatures;
            mbHasMethods = true;
        }
    }

    /// True when the method scope came from the registered type.
    [[nodiscard]] bool hasMethods() const noexcept { return mbHasMethods; }
    /// A new, empty method scope named scopeName, shared by this type and its copies.
    ksl::cScope& newMethodScope(const char* scopeName) {
        kstd::tSharedObject<ksl::cScope> scope(
            new ksl::cScope(kstd::cAsciiString(scopeName), nullptr, ksl::cScope::None));
        this->setMethodScope(scope);
        // Unknown method names are node features.
        scope->setUndefinedHandler(*mpFeatures);
        mbHasMethods = true;
        return *scope;
    }

    /// Adds one method of each class TMethods (constructed with the type manager and this
    /// type) to scope, in the order given.
    template <class... TMethods> void addMethods(ksl::cScope& scope, ksl::cTypeManager& typeMgr) {
        (scope.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(new TMethods(typeMgr, *this))),
         ...);
    }

private:
    /// A unary operator of the value type (apply) on the operand in right; then, unless
    /// the flag constFlag says the operand stays, the write-through.
    template <class F>
    static void applyUnary(const ksl::cOperators::cOperatorDesc& op,
                           const kstd::tSharedObject<ksl::cAbstractObject>& right,
                           std::uint32_t constFlag, F apply) {
        if (op.miFlags & constFlag) {
            apply();
            return;
        }
        // left receives the result and may share its handle with right: keep the operand.
        const kstd::tSharedObject<ksl::cAbstractObject> operand = right;
        TObject& object = ownObject(*operand);
        const ksl::cAbstractObject::tVarData before = object.varData();
        apply();
        writeThrough(object, before);
    }
    /// Writes object's new cached value into its node; a refused write restores the cached
    /// value the object had before the operator (the node's) and passes the error on.
    static void writeThrough(TObject& object, const ksl::cAbstractObject::tVarData& before) {
        try {
            object.applyVarData();
        } catch (...) {
            object.setVarData(before);
            throw;
        }
    }

    cMVA2KSL* mpBinding;
    bool mbHasMethods = false;
    /// The undefined-name handler of the method scope, shared with it.
    kstd::tSharedObject<cKVSNodeFeatures> mpFeatures;
};
