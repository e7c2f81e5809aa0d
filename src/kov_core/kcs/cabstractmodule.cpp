// The module base: class-loader reference, module information and the settings hooks.
#include "kov_core/kcs/cabstractmodule.h"

#include "kov_core/pi/cabstractclassloader.h"

namespace kcs {

cAbstractModule::cAbstractModule() = default;

cAbstractModule::cAbstractModule(ksa::cReferenceFrame&) {}

cAbstractModule::~cAbstractModule() {
    if (mpClassLoader)
        mpClassLoader->decRef();
}

void cAbstractModule::storeSettings(ksa::cAbstractSerializer&) const {}

void cAbstractModule::loadSettings(ksa::cAbstractDeserializer&) {}

void cAbstractModule::applySettings() {}

void cAbstractModule::setClassLoader(kpi::cAbstractClassLoader* loader,
                                     const kstd::cAsciiString& context) {
    mInfo.setContext(context);
    mpClassLoader = loader;
}

} // namespace kcs
