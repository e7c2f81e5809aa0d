// The library entries of the component library DMAppMacro.
#include "kov_core/kcs/moduleentries.h"
#include "mod_appscript/ccomponent.h"

extern "C" {

__attribute__((visibility("default"))) void moduleInitComponent(kcs::cAbstractComponent** out,
                                                                kcs::cModuleMgr& mgr,
                                                                ksa::cReferenceFrame& frame) {
    *out = new kapp::cComponent(mgr, frame);
}
} // extern "C"

KOV_MODULE_VERSIONS(0, 1, 2, 0)
