// The entries of the view plug-in library KovTestLeaf: its plug-in is the tests' label leaf.
#include "ctestlabelfactory.h"
#include "kov_core/kcs/moduleentries.h"

extern "C" {

__attribute__((visibility("default"))) void moduleInitPlugIn(kcs::cAbstractPlugIn** out,
                                                             ksa::cReferenceFrame& frame) {
    *out = new cTestLabelFactory(frame);
}
} // extern "C"

KOV_MODULE_VERSIONS(1, 0, 2, 0)
