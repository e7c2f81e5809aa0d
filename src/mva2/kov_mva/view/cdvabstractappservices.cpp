// kmva::cDVAbstractAppServices: the binding of the services to their application object and
// the look-up from an application object that the layers below hold by address only.
#include "mva2/kov_mva/view/cdvabstractappservices.h"

#include "kov_core/kcs/ckcsexceptions.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"

#include <cassert>

namespace kmva {

namespace {

/// The first bound services; a process has one application object at a time, so the list
/// is short. A plain pointer: no order of static destruction matters.
cDVAbstractAppServices* gpFirstBound = nullptr;

} // namespace

cDVAbstractAppServices::cDVAbstractAppServices(const cAbstractKovApp& app) noexcept
    : mpApp(&app), mpNext(gpFirstBound) {
    gpFirstBound = this;
}

cDVAbstractAppServices::~cDVAbstractAppServices() {
    for (cDVAbstractAppServices** link = &gpFirstBound; *link; link = &(*link)->mpNext) {
        if (*link == this) {
            *link = mpNext;
            return;
        }
    }
}

cDVAbstractAppServices& cDVAbstractAppServices::of(kcs::cModuleMgr& mgr) {
    return bound(mgr.app());
}

cDVAbstractAppServices& cDVAbstractAppServices::ofSystem() { return bound(kpi::system().app()); }

cDVAbstractAppServices& cDVAbstractAppServices::bound(const cAbstractKovApp& app) {
    for (cDVAbstractAppServices* services = gpFirstBound; services; services = services->mpNext) {
        if (services->mpApp == &app)
            return *services;
    }
    // Every application object binds its services while it is built.
    assert(false && "Application object without model/view services!");
    kcs::cKCSExceptions::throwNoApplicationObject();
}

} // namespace kmva
