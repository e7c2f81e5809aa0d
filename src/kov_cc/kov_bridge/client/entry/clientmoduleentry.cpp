// The library entries of the bridge client component library.
#include "kov_cc/kov_bridge/client/cclientmodule.h"
#include "kov_core/kcs/moduleentries.h"

extern "C" {

__attribute__((visibility("default"))) void moduleInitComponent(kcs::cAbstractComponent** out,
                                                                kcs::cModuleMgr& mgr,
                                                                ksa::cReferenceFrame& frame) {
    *out = new cClientModule(mgr, frame);
}
} // extern "C"

KOV_MODULE_VERSIONS(0, 1, 2, 0)
