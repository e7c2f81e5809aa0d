// The system singleton: the private implementation object that owns the services, the
// facade of references into it, and the two process-wide owners that hold them.
#include "kov_core/pi/csystem.h"

#include "kov_core/io/cfs.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/std/cnumberconversionformat.h"
#include "kov_core/ucs/cendecutf8.h"

#include <memory>

/// Owns the shared services. Members are built in declaration order and destroyed in the
/// reverse order; a service that needs an earlier one is declared after it.
class cSystemImpl {
public:
    cSystemImpl() : numberFormat(10), fileSystem(endec) {}
    cSystemImpl(const cSystemImpl&) = delete;
    cSystemImpl& operator=(const cSystemImpl&) = delete;

    kstd::cNumberConversionFormat numberFormat;
    kucs::cEnDecUTF8 endec;
    kio::cFs fileSystem;
    kpi::cDebugStdErr debugOut;
};

class kpi::cSystem::cSystemFactory : public kpi::cSystem {
public:
    cSystemFactory() = default;
};

namespace {

// Process-wide owners, in this order so that at unload the facade goes first.
std::unique_ptr<cSystemImpl> gImpl;
std::unique_ptr<kpi::cSystem::cSystemFactory> gFacade;

} // namespace

namespace kpi {

cSystem::cDefaults::cDefaults(kstd::cNumberConversionFormat& numberFormatRef,
                              kucs::cAbstractEnDec& endecRef)
    : numberFormat(numberFormatRef), endec(endecRef) {}

cSystem::cSystem()
    : defaults(gImpl->numberFormat, gImpl->endec), fileSystem(gImpl->fileSystem),
      debugOut(gImpl->debugOut) {}

cSystem::~cSystem() = default;

void cSystem::cleanup() {
    gFacade.reset();
    gImpl.reset();
}

cSystem& system() {
    if (gFacade)
        return *gFacade;
    if (!gImpl)
        gImpl = std::make_unique<cSystemImpl>();
    gFacade = std::make_unique<cSystem::cSystemFactory>();
    return *gFacade;
}

} // namespace kpi
