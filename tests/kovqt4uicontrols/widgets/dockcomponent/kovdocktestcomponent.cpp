// A component library for the dock tests in the Qt host: it registers the model "DockModel"
// at the root with a group "Group" whose sub-models "m1" ... "m<size>" follow the node
// "size" (grown and shrunk while a model menu shows them), a fixed sub-model "Nested" with
// "a" and "b", and the nodes "selected" and "focused" that the model menu writes.
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class cDockComponent : public kcs::cAbstractComponent {
public:
    cDockComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame),
          mModel(mgr, "DockModel", kmva::cDMDataModel::RegisterAtRoot),
          mGroup("Group", mModel, nullptr) {
        moduleInfo().setName("KovDockTestComponent");
        mModel.setComponent(*this);
        mModel.addNode(mSize);
        mModel.addNode(mSelected);
        mModel.addNode(mFocused);
        mSize.sigChanged().connect(krmi::slotCall(*this, &cDockComponent::sltSize), 1);
        sltSize();
        mNested = std::make_unique<kmva::cDMDataModel>("Nested", mGroup, nullptr);
        mA = std::make_unique<kmva::cDMDataModel>("a", *mNested, nullptr);
        mB = std::make_unique<kmva::cDMDataModel>("b", *mNested, nullptr);
    }
    ~cDockComponent() override {
        // Deepest first: a model does not own its sub-models.
        mB.reset();
        mA.reset();
        mNested.reset();
        mItems.clear();
    }

private:
    /// Grows or shrinks the group to "size" sub-models (0 to 50), the last made going first.
    piVoid sltSize() {
        const std::size_t size =
            static_cast<std::size_t>(std::clamp<std::int64_t>(mSize.value(), 0, 50));
        while (mItems.size() < size) {
            const std::string name = "m" + std::to_string(mItems.size() + 1);
            mItems.push_back(std::make_unique<kmva::cDMDataModel>(name.c_str(), mGroup, nullptr));
        }
        while (mItems.size() > size)
            mItems.pop_back();
        return {};
    }

    kmva::cDMDataModel mModel;
    kmva::cDMDataModel mGroup;
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> mSize{"size", 1};
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> mSelected{"selected"};
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> mFocused{"focused"};
    std::vector<std::unique_ptr<kmva::cDMDataModel>> mItems;
    std::unique_ptr<kmva::cDMDataModel> mNested;
    std::unique_ptr<kmva::cDMDataModel> mA;
    std::unique_ptr<kmva::cDMDataModel> mB;
};

} // namespace

KOV_MODULE_COMPONENT(cDockComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
