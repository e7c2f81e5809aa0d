// The network core extension's plug-in and the library's entry points.
#include "kovextensions/src/kce/netsockets/cnetsocketsplugin.h"

#include "kov_core/kcs/cmoduleinfo.h"
#include "kov_core/kcs/moduleentries.h"

namespace knet {

cNetSocketsPlugIn::cNetSocketsPlugIn(ksa::cReferenceFrame& frame) : kcs::cAbstractPlugIn(frame) {
    moduleInfo().setName("KCENetSockets");
    moduleInfo().setDescription("TCP and UDP broadcast sockets for the network layer");
}

cNetSocketsPlugIn::~cNetSocketsPlugIn() = default;

bool cNetSocketsPlugIn::isCoreExtension() const { return true; }

const kce::cAbstractCoreExtension& cNetSocketsPlugIn::coreExtension() const { return mExtension; }

} // namespace knet

extern "C" {

__attribute__((visibility("default"))) void moduleInitPlugIn(kcs::cAbstractPlugIn** out,
                                                             ksa::cReferenceFrame& frame) {
    *out = new knet::cNetSocketsPlugIn(frame);
}
} // extern "C"

KOV_MODULE_VERSIONS(1, 0, 2, 0)
