// ksl::cKSLEDType: the script type "KSLEDType" of the object progUnit, which stands for one
// programmer device held in a device node; its eight methods reach the device by the
// host-side signals of cProgUnit.
#pragma once

#include "kov_sl/types/cabstracttype.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <functional>

namespace ksl {

class cTypeManager;

/// Type id 120, name "KSLEDType". Owns its method scope ("KSLEDScope") with the eight
/// methods, each of which refers back to this instance; views a device node (unbound at
/// construction). Without operators, conversions, creation or constructor.
class cKSLEDType : public cAbstractType {
public:
    explicit cKSLEDType(cTypeManager& typeMgr);
    /// A new scope of methods; refers to the same device node.
    cKSLEDType(const cKSLEDType& other);
    cKSLEDType& operator=(const cKSLEDType&) = delete;
    ~cKSLEDType() override;

    void applyRLDefinedOperators(const cOperators::cOperatorDesc& op,
                                 kstd::tSharedObject<cAbstractObject>& left,
                                 kstd::tSharedObject<cAbstractObject>& right) override;
    void applyLDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    void applyRDefinedOperators(const cOperators::cOperatorDesc& op,
                                kstd::tSharedObject<cAbstractObject>& left,
                                kstd::tSharedObject<cAbstractObject>& right) override;
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    createFromOther(cTypeManager& typeMgr, const cAbstractObject& other) const override;
    [[nodiscard]] kstd::tAutoPtr<cAbstractObject>
    convertToOther(cTypeManager& typeMgr, const cAbstractObject& object,
                   const cAbstractType& target) const override;
    /// Bug "$KTR$Unable to create an object of cKSLEDType without constructor!".
    [[nodiscard]] cAbstractObject* createObject(cTypeManager& typeMgr, cScope& scope,
                                                const kstd::tConstArrayRef<char>& name) override;
    /// None.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// Always false.
    [[nodiscard]] static bool isTrue(const cAbstractObject& object);
    /// Makes the type of object (a KSLEDType value) view node.
    static void setConstValue(cAbstractObject& object, tProgUnitNode& node);
    /// The same, for ksl::tGenericObject, which hands its value as a const reference.
    static void setConstValue(cAbstractObject& object,
                              const std::reference_wrapper<tProgUnitNode>& node) {
        setConstValue(object, node.get());
    }

    /// The type manager the type was made with.
    [[nodiscard]] cTypeManager& typeManager() const noexcept { return *mpTypeMgr; }
    /// The view refers to a live device node.
    [[nodiscard]] bool isValid() const { return mView.isValid(); }
    /// The device of the node; runtime error "$KTR$The current end device is not valid
    /// anymore." without one (an empty node raises the shared-object error).
    [[nodiscard]] cProgUnit& progUnit();

private:
    void buildScope();

    cTypeManager* mpTypeMgr;
    tProgUnitNode mView;
};

} // namespace ksl
