// The gang manager: its trigger node, the gang setup dialog run and the creation of gang
// components.
#include "lib_progunit/lcprogunitmgm/gang/cedgangmgr.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"
#include "lib_progunit/lcprogunitmgm/gang/cedgangdialognew.h"

namespace {

using tSelf = cEDGangMgr;

} // namespace

cEDGangMgr::cEDGangMgr(kmva::cDMDataModel& ctrl, kmva::cDMDataModel& deviceList)
    : mGangCtrl("GangCtrl", ctrl, nullptr), mpDeviceList(&deviceList) {
    mGangCtrl.addNode(mNewGangInteractive);
    mNewGangInteractive.sigChanged().connect(
        krmi::cDirectLocalSlotCall0<tSelf, piVoid>(*this, &tSelf::sltNewGangInteractive), 1);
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

void cEDGangMgr::createGang(const kstd::cAsciiString&, const kstd::cAsciiString&,
                            kstd::tList<kstd::cAsciiString>) {
    kstd::cSTDExceptions::throwUnsupportedOperation("cEDGangMgr::createGang");
}
