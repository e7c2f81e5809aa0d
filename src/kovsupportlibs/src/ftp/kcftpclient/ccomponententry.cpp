// The library entry points of KCFTPClient.
#include "ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

extern "C" {

__attribute__((visibility("default"))) void moduleInitComponent(kcs::cAbstractComponent** out,
                                                                kcs::cModuleMgr& mgr,
                                                                ksa::cReferenceFrame& frame) {
    *out = new cComponent(mgr, frame);
}
} // extern "C"

KOV_MODULE_VERSIONS(0, 1, 2, 0)
