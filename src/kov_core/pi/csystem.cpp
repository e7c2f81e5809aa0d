// The system singleton: the private implementation object that owns the services, the
// facade of references into it, and the two process-wide owners that hold them.
#include "kov_core/pi/csystem.h"

#include "kov_core/io/cfs.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystemexceptions.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/clilocale.h"

#include <memory>

/// Owns the shared services. Members are built in declaration order and destroyed in the
/// reverse order; a service that needs an earlier one is declared after it.
class cSystemImpl {
public:
    cSystemImpl() : numberFormat(10), fileSystem(endec), locale(nullptr) {
        // Installed last, once every service stands.
        workQueue.setEvents(kpi::cPlatform::createProcessEvents());
    }
    cSystemImpl(const cSystemImpl&) = delete;
    cSystemImpl& operator=(const cSystemImpl&) = delete;

    kstd::cNumberConversionFormat numberFormat;
    kucs::cEnDecUTF8 endec;
    kio::cFs fileSystem;
    kce::cCoreExtensionMgr coreExtensionMgr;
    kucs::cLILocale locale;
    kpi::cWorkQueue workQueue;
    kpi::cDebugStdErr debugOut;
    kstd::tAutoPtr<kpi::cSystem::tPathVariables> pathVariables;
    cAbstractKovApp* app = nullptr;
};

class kpi::cSystem::cSystemFactory : public kpi::cSystem {
public:
    cSystemFactory() = default;
};

namespace {

// Process-wide owners, in this order so that at unload the facade goes first. Constant-
// initialized (unlike an auto pointer), so a kpi::system() from another static initializer
// cannot run before them.
std::unique_ptr<cSystemImpl> gImpl;
std::unique_ptr<kpi::cSystem::cSystemFactory> gFacade;

} // namespace

namespace kpi {

cSystem::cDefaults::cDefaults(kstd::cNumberConversionFormat& numberFormatRef,
                              kucs::cAbstractEnDec& endecRef)
    : numberFormat(numberFormatRef), endec(endecRef) {}

cSystem::cSystem()
    : defaults(gImpl->numberFormat, gImpl->endec), fileSystem(gImpl->fileSystem),
      coreExtensionMgr(gImpl->coreExtensionMgr), locale(gImpl->locale), workQueue(gImpl->workQueue),
      debugOut(gImpl->debugOut), pathVariables(gImpl->pathVariables) {}

cSystem::~cSystem() = default;

void cSystem::cleanup() {
    if (gImpl) {
        gImpl->coreExtensionMgr.clear();
        gImpl->pathVariables.reset();
    }
    gFacade.reset();
    gImpl.reset();
}

void cSystem::exec() { workQueue.process(); }

void cSystem::setApp(cAbstractKovApp* app) noexcept {
    if (gImpl)
        gImpl->app = app;
}

cAbstractKovApp& cSystem::app() const {
    if (!gImpl || gImpl->app == nullptr)
        cSystemExceptions::throwNoApplication();
    return *gImpl->app;
}

cSystem& system() {
    if (gFacade)
        return *gFacade;
    if (!gImpl)
        gImpl = std::make_unique<cSystemImpl>();
    cPlatform::buildChecks();
    gFacade = std::make_unique<cSystem::cSystemFactory>();
    return *gFacade;
}

} // namespace kpi
