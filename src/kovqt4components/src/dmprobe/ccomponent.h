// kdmprobe::cComponent: the model test component. A static model of switches builds and
// removes a dynamic test model with nodes of several types and two nested sub-models, and
// sets the enabled, readable and writable properties of those nodes, so that forms, views
// and the model registry can be tried out.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <memory>

namespace ksa {
class cReferenceFrame;
}

namespace kdmprobe {

/// Owns the static model "DMTStaticModel" (registered at the view manager's root) with the
/// bool nodes "EnableTestGroup", "EnableExtraDecimal", "SetEnable", "SetReadable" and
/// "SetWriteable", and, while "EnableTestGroup" is on, the test group: the model
/// "DMTDynamicModel" with "TestVoid", "MVAStringModel" and "MVAByteArrayModel", the sub-model
/// "sub1" of the static model with the same three nodes, and, while "EnableExtraDecimal" is
/// on too, the integer node "ExtraDecimal" in the sub-model "sub2" of "sub1". Every test node
/// has the enabled, readable and writable properties the three "Set" switches give. Writing
/// "TestVoid" toggles "ExtraDecimal" between 42 and 0. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    using tSwitch = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tBytesNode = kmva::tGenericNode<kstd::tArray<char>, kmva::cIndexModelProperties>;

    /// Reads no parameters.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// The test group goes first.
    ~cComponent() override;

    [[nodiscard]] kmva::cDMDataModel& staticModel() noexcept { return mStatic; }
    [[nodiscard]] tSwitch& enableTestGroup() noexcept { return mEnableTestGroup; }
    [[nodiscard]] tSwitch& enableExtraDecimal() noexcept { return mEnableExtraDecimal; }
    [[nodiscard]] tSwitch& setEnable() noexcept { return mSetEnable; }
    [[nodiscard]] tSwitch& setReadable() noexcept { return mSetReadable; }
    [[nodiscard]] tSwitch& setWriteable() noexcept { return mSetWriteable; }
    /// The parts of the test group; null while absent.
    [[nodiscard]] kmva::cDMDataModel* dynamicModel() noexcept { return mpDynamic.get(); }
    [[nodiscard]] kmva::cDMDataModel* sub1() noexcept { return mpSub1.get(); }
    [[nodiscard]] kmva::cDMDataModel* sub2() noexcept { return mpSub2.get(); }
    [[nodiscard]] tVoidNode* testVoid() noexcept { return mpVoid.get(); }
    [[nodiscard]] tIntNode* extraDecimal() noexcept { return mpInt.get(); }

private:
    piVoid sltTestGroup(const bool& on);
    piVoid sltExtraDecimal(const bool& on);
    piVoid sltSetEnable(const bool& on);
    piVoid sltSetReadable(const bool& on);
    piVoid sltSetWriteable(const bool& on);
    piVoid sltTestVoid();
    piVoid sltExtraInt(const std::int64_t& value);

    /// Removes the test group: "sub2", "sub1", the dynamic model, then the nodes.
    void removeTestGroup();
    /// Creates "ExtraDecimal" (and "sub2" under an existing "sub1") in place of the old ones.
    void createExtraDecimal();
    void removeExtraDecimal();
    /// Applies setter (a property setter of cBasicModelProperties) with on to every test node.
    void applyToTestNodes(void (kmva::cBasicModelProperties::*setter)(bool), bool on);

    kmva::cDMDataModel mStatic;
    tSwitch mEnableTestGroup;
    tSwitch mEnableExtraDecimal;
    tSwitch mSetEnable;
    tSwitch mSetReadable;
    tSwitch mSetWriteable;
    std::unique_ptr<kmva::cDMDataModel> mpDynamic;
    std::unique_ptr<tVoidNode> mpVoid;
    std::unique_ptr<tIntNode> mpInt;
    std::unique_ptr<tStringNode> mpString;
    std::unique_ptr<tBytesNode> mpBytes;
    std::unique_ptr<kmva::cDMDataModel> mpSub1;
    std::unique_ptr<kmva::cDMDataModel> mpSub2;
};

} // namespace kdmprobe
