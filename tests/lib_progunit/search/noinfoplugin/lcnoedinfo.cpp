// lcNoEDInfo: a device plug-in fixture whose component offers no slot "sltEDInfo", for the
// plug-in scan's path of an invalid plug-in.
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/moduleentries.h"
#include "kov_core/sa/creferenceframe.h"

namespace {

/// A component that only names itself.
class cNoEDInfoComponent : public kcs::cAbstractComponent {
public:
    cNoEDInfoComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
        : kcs::cAbstractComponent(mgr, frame) {
        moduleInfo().setName("lcNoEDInfo");
        moduleInfo().setAuthor("Kov");
        moduleInfo().setDescription("Plug-in without device information.");
    }
};

} // namespace

KOV_MODULE_COMPONENT(cNoEDInfoComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
