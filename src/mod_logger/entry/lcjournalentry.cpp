// The library entries of the component library lcJournal.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

extern "C" {

__attribute__((visibility("default"))) void moduleInitComponent(kcs::cAbstractComponent** out,
                                                                kcs::cModuleMgr& mgr,
                                                                ksa::cReferenceFrame& frame) {
    *out = new kjournal::cComponent(mgr, frame);
}
} // extern "C"

KOV_MODULE_VERSIONS(1, 0, 2, 0)
