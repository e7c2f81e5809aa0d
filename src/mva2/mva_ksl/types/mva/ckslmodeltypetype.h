// ksl::cKSLModelTypeType: the script type Model, a handle on a data model by path, with its
// methods and its constructor function Model.
#pragma once

#include "kov_sl/types/cabstracttype.h"

class cMVA2KSL;

namespace ksl {

class cAbstractUndefinedHandler;

/// The type Model (id 120). Borrows the binding core. The registered instance builds the
/// method scope; a Model object's own instance (routeUndefinedTo) works on a copy of it
/// whose undefined names go to that object, so nodes and sub-models are members by name.
class cKSLModelTypeType : public cAbstractType {
public:
    /// The type with its methods: those of the type registered under "Model" in the core's
    /// interpreter when there is one (shared), else a new method scope.
    cKSLModelTypeType(cTypeManager& typeMgr, cMVA2KSL& core);
    cKSLModelTypeType(const cKSLModelTypeType& other) = default;
    cKSLModelTypeType& operator=(const cKSLModelTypeType&) = delete;
    ~cKSLModelTypeType() override;

    /// Gives this instance its own copy of the method scope whose undefined-name handler is
    /// handler (borrowed: the instance must not outlive it). Cost: O(methods).
    void routeUndefinedTo(cAbstractUndefinedHandler& handler);
    [[nodiscard]] cMVA2KSL& binding() const noexcept { return *mpCore; }
    /// A Model object is false in a condition.
    [[nodiscard]] static bool isTrue(const cAbstractObject&) { return false; }

    [[nodiscard]] bool isRepeatedConstructionSupported() const override;
    /// "=" between two Model objects assigns the data; other operators do nothing.
    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200.
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1200.
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    /// Runtime error 1403: nothing converts to a Model.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    /// Runtime error 1401: a Model converts to nothing.
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// A Model variable declared without constructor call: kstd::cRuntimeException "Unable
    /// to create a cModel default object!".
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// A valid Model writes its model (values, properties, one context per model); an
    /// invalid one writes nothing.
    void flatSerialize(const cAbstractObject& object, ksa::cAbstractSerializer& out,
                       int flags) const override;
    /// A valid Model reads into its existing nodes and sub-models; an invalid one reads
    /// nothing.
    void flatDeserialize(cAbstractObject& object, ksa::cAbstractDeserializer& in,
                         int flags) override;
    /// The constructor function Model.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

private:
    cMVA2KSL* mpCore;
};

} // namespace ksl
