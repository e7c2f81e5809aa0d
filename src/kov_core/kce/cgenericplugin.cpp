// The generic core-extension plug-in.
#include "kov_core/kce/cgenericplugin.h"

namespace kce {

cGenericPlugIn::cGenericPlugIn(ksa::cReferenceFrame& arguments, kstd::cAsciiString description)
    : kcs::cAbstractPlugIn(arguments), mExtension(description, cAbstractCoreExtension::EnDec) {}

cGenericPlugIn::~cGenericPlugIn() = default;

bool cGenericPlugIn::isCoreExtension() const { return true; }

const cAbstractCoreExtension& cGenericPlugIn::coreExtension() const { return mExtension; }

} // namespace kce
