// The network core extension's plug-in and the library's entry points.
#include "netsockets/cnetsocketsplugin.h"

#include "kov_core/kcs/cmoduleinfo.h"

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

__attribute__((visibility("default"))) void moduleVersion(unsigned int& major,
                                                          unsigned int& minor) {
    major = 1;
    minor = 0;
}

__attribute__((visibility("default"))) void kovVersion(unsigned int& major, unsigned int& minor) {
    major = 2;
    minor = 0;
}

} // extern "C"
