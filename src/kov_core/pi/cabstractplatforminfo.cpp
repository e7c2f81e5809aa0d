// The platform-information base: the shared-library file name built from the parts.
#include "kov_core/pi/cabstractplatforminfo.h"

#include "kov_core/io/cfileinfo.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"

namespace kpi {

cAbstractPlatformInfo::cAbstractPlatformInfo() = default;

cAbstractPlatformInfo::~cAbstractPlatformInfo() = default;

void cAbstractPlatformInfo::osSpecificSOName(kucs::cString& name) const {
    kio::cFileInfo::setFileNamePrefix(name, kucs::cString(osSharedObjectFilePrefix(), '?'));
    kio::cFileInfo::setFileNameSuffix(name, kucs::cString(osSharedObjectFileSuffix(), '?'));
    kio::cFileInfo::setFileNameExtension(name, kucs::cString(osSharedObjectFileExtension(), '?'));
}

} // namespace kpi
