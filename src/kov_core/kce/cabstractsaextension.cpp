// The serializer extension's kind.
#include "kov_core/kce/cabstractsaextension.h"

#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"

namespace kce {

cAbstractSAExtension::cAbstractSAExtension() = default;

cAbstractSAExtension::~cAbstractSAExtension() = default;

cAbstractCoreExtension::ExtensionType cAbstractSAExtension::extensionType() const {
    return Serializer;
}

} // namespace kce
