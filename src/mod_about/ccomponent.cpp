// The about box component: the command node and the run of the about form.
#include "mod_about/ccomponent.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mod_about/chelpabout.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvform.h"

namespace kinfo {

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mModel(mgr, "Ctrl", kmva::cDMDataModel::RegisterAtRoot),
      mShowAbout("ShowAbout"), msVersionFile(kpi::cPlatform::programDirectory()) {
    // Found beside the program, whatever the working folder.
    msVersionFile.appendC("/res/quillon-vsh");
    moduleInfo().setName("lcInfo");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Component to show information about this software.");
    mModel.setComponent(*this);
    mModel.addNode(mShowAbout);
    mShowAbout.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltShowAbout), 1);
}

cComponent::~cComponent() = default;

void cComponent::showAboutBox() {
    cHelpAbout about(msVersionFile);
    cAbstractKovApp& app = moduleMgr().app();
    if (!app.supportsDataViewManagement() || app.dataViewMgr().isSuppressGUI()) {
        kucs::cString text;
        about.message().value().untranslated(text);
        // In place of the box: the user sees it also when the debug output goes to a log.
        const kpi::cDebugStdErr::cUserReport report(kpi::system().debugOut);
        kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
            << "lcInfo: " << text << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
        return;
    }
    kmva::cDVForm form;
    form.loadFromFile(cAboutForm);
    form.setParameter("Ctrl", about.model());
    (void)form.exec();
}

piVoid cComponent::sltShowAbout() {
    showAboutBox();
    return {};
}

} // namespace kinfo
