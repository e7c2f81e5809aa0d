// The gang manager: its trigger node, the gang setup dialog run and the creation of gang
// components.
#include "lib_progunit/lcprogunitmgm/gang/cedgangmgr.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/tautoptr.h"
#include "lib_progunit/lcprogunitmgm/gang/cedgangdialognew.h"
#include "lib_progunit/lcprogunitmgm/gang/cstaticgangcomponent.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"

namespace {

using tSelf = cEDGangMgr;

} // namespace

cEDGangMgr::cEDGangMgr(kmva::cDMDataModel& ctrl, kmva::cDMDataModel& deviceList)
    : mGangCtrl("GangCtrl", ctrl, nullptr), mpDeviceList(&deviceList) {
    mGangCtrl.addNode(mNewGangInteractive);
    mNewGangInteractive.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltNewGangInteractive),
                                             1);
}

cEDGangMgr::~cEDGangMgr() = default;

void cEDGangMgr::setDeployAddress(const kcs::cComponentAddr& address) { mDeployAddress = address; }

piVoid cEDGangMgr::sltNewGangInteractive() {
    cEDGangDialogNew dialog(*mpDeviceList);
    if (dialog.exec()) {
        kstd::tList<kstd::cAsciiString> members;
        dialog.gangMembers(members);
        createGang(kstd::cAsciiString(), dialog.gangName(), members);
    }
    return {};
}

void cEDGangMgr::createGang(const kstd::cAsciiString& id, const kstd::cAsciiString& custom,
                            kstd::tList<kstd::cAsciiString> members) {
    ksa::cReferenceFrame frame;
    kcs::cModuleMgr& mgr = kpi::system().app().componentMgr();
    kstd::tAutoPtr<cStaticGangComponent> component(new cStaticGangComponent(mgr, frame));
    // Not the object's address: a number of the run that no stored gang uses.
    const kstd::cAsciiString gangId = id.empty() ? newGangId() : id;
    noteGangId(gangId);
    component->gangDevice().setIdentity(gangId, custom);
    component->setGangMembers(members);
    mgr.addComponent(kstd::tAutoPtr<kcs::cAbstractComponent>(component.release()), mDeployAddress);
}

void cEDGangMgr::noteGangId(const kstd::cAsciiString& id) {
    mUsedGangIds.emplace(id.c_str(), id.length());
}

kstd::cAsciiString cEDGangMgr::newGangId() {
    for (;;) {
        const std::string candidate = std::to_string(++mLastGangNumber);
        if (mUsedGangIds.count(candidate) != 0)
            continue;
        bool listed = false;
        for (kmva::cAbstractNodeUI* node : mpDeviceList->lstNodes()) {
            const kstd::tSharedObject<cProgUnit>& device = tProgUnitNode(*node).value();
            if (device.get() && device->isGangDevice() &&
                std::string(device->idString().c_str(), device->idString().length()) == candidate) {
                listed = true;
                break;
            }
        }
        if (!listed)
            return kstd::cAsciiString(candidate.c_str());
    }
}
