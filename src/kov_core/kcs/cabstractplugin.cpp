// The plug-in base: its kind and the default answers of a plug-in without extension.
#include "kov_core/kcs/cabstractplugin.h"

#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/ucs/cstring.h"

namespace kcs {

cAbstractPlugIn::cAbstractPlugIn(ksa::cReferenceFrame& frame) : cAbstractModule(frame) {}

cAbstractPlugIn::~cAbstractPlugIn() = default;

bool cAbstractPlugIn::isPlugIn() const { return true; }

bool cAbstractPlugIn::isComponent() const { return false; }

bool cAbstractPlugIn::isCoreExtension() const { return false; }

const kce::cAbstractCoreExtension& cAbstractPlugIn::coreExtension() const {
    cKCSExceptions::throwNoCoreExtension(kucs::cString(info().name(), '?'));
}

kstd::cAsciiString cAbstractPlugIn::pluginTypeName() const { return "none"; }

} // namespace kcs
