// The encoder extension's kind.
#include "kov_core/kce/cabstractendecextension.h"

#include "kov_core/ucs/cabstractendec.h"

namespace kce {

cAbstractEnDecExtension::cAbstractEnDecExtension() = default;

cAbstractEnDecExtension::~cAbstractEnDecExtension() = default;

cAbstractCoreExtension::ExtensionType cAbstractEnDecExtension::extensionType() const {
    return EnDec;
}

} // namespace kce
