// A component library for the view plug-in tests in the Qt host: it registers the model
// "InputsModel" at the root with the nodes that inputshost.xui binds, filled with the values
// that the tests' replica of the form shows too (kovinputsvalues.h).
#include "../kovinputsvalues.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/rmi/pivoid.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdrangemodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <initializer_list>

namespace {

class cInputsComponent : public kcs::cAbstractComponent {
public:
    cInputsComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame),
          mModel(mgr, "InputsModel", kmva::cDMDataModel::RegisterAtRoot) {
        moduleInfo().setName("KovInputsTestComponent");
        mModel.setComponent(*this);
        kovinputs::fill(mNodes);
        for (kmva::cAbstractNodeUI* node : mNodes.all())
            mModel.addNode(*node);
    }

private:
    kmva::cDMDataModel mModel;
    kovinputs::cNodes mNodes;
};

} // namespace

KOV_MODULE_COMPONENT(cInputsComponent)
KOV_MODULE_VERSIONS(1, 0, 2, 0)
