// The module base: class-loader reference and module information.
#include "kov_core/kcs/cabstractmodule.h"

#include "kov_core/pi/cabstractclassloader.h"

namespace kcs {

cAbstractModule::cAbstractModule() = default;

cAbstractModule::cAbstractModule(ksa::cReferenceFrame&) {}

cAbstractModule::~cAbstractModule() {
    if (mpClassLoader)
        mpClassLoader->decRef();
}

void cAbstractModule::setClassLoader(kpi::cAbstractClassLoader* loader,
                                     const kstd::cAsciiString& context) {
    mInfo.setContext(context);
    mpClassLoader = loader;
}

} // namespace kcs
