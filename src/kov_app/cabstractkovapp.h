// cAbstractKovApp: the application object, the root of an application that is at the same
// time the component at address 1:1 of its own module manager; both applications of the
// system (with and without a GUI) derive from it. Header only, so that libraries below
// KovApp and test applications can derive from it without linking KovApp (they link
// KovMVA2, which declares the model/view services).
#pragma once

#include "kov_app/ckovroot.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"

namespace kmva {
class cDMDataModel;
}

/// The application: a root (cKovRoot) whose module manager lists the application itself,
/// not owned, at 1:1. From the end of its construction to the start of its destruction it is
/// the application object of its module manager and of kpi::system(). What the model/view
/// library asks of it (data-view manager, global form arguments, locale) is declared by
/// kmva::cDVAbstractAppServices. Exactly one per process. Main work queue only.
class cAbstractKovApp : public cKovRoot,
                        public kcs::cAbstractComponent,
                        public kmva::cDVAbstractAppServices {
public:
    /// The root with argc and argv, the component part on the root's module manager; adds
    /// itself to the manager at 1:1 (deployed by 1:1), sets its module information (name =
    /// the application name, description "Application.") and registers itself as the
    /// application of the manager and of kpi::system().
    cAbstractKovApp(int argc, const char** argv)
        : cKovRoot(argc, argv), kcs::cAbstractComponent(componentMgr()),
          kmva::cDVAbstractAppServices(*this) {
        componentMgr().addComponent(*this, kcs::cComponentAddr(1, 1));
        moduleInfo().setName(appName());
        moduleInfo().setDescription("Application.");
        componentMgr().setApp(*this);
        kpi::system().setApp(this);
    }
    /// Unregisters from kpi::system() first, then the model/view services, the component part
    /// and the root go.
    ~cAbstractKovApp() override { kpi::system().setApp(nullptr); }

    /// 1: the application is always module 1.
    [[nodiscard]] unsigned int fixedModuleID() const override { return 1; }

    /// The application's data model "App".
    [[nodiscard]] virtual kmva::cDMDataModel& appDataModel() = 0;
    /// Asks the application to end its loop soon; returns whether it will.
    virtual bool quitLater(bool force) = 0;
};
