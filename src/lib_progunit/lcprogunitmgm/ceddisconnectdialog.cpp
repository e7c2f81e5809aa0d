// The disconnect dialog: its device table, the gang filter and the removal of the selected
// device's component, after which the dialog closes itself.
#include "lib_progunit/lcprogunitmgm/ceddisconnectdialog.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/devicedisplaytext.h"
#include "lib_progunit/libprogunit/cednode.h"
#include "lib_progunit/libprogunit/cprogunit.h"

#include <any>

namespace {

using tSelf = cEDDisconnectDialog;

kcs::cModuleMgr& moduleMgr() { return kpi::system().app().componentMgr(); }

} // namespace

cEDDisconnectDialog::cEDDisconnectDialog(kmva::cDMDataModel& deviceList)
    : mpDeviceList(&deviceList) {
    mForm.loadFromFile("edManager/frmDisconnectED.xui");
    mForm.setParameter("Dialog", mDialogModel);
    mAvailableDevices.object().header().addItem(
        cTreeView::cItem(kucs::cLIMessage() << "$KTR$Device"));
    mDialogModel.addNode(mAvailableDevices);
    mDialogModel.addNode(mRemove);
    mDialogModel.addNode(mShowOnlyGangDevices);
    mRemove.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRemove), 1);
    mShowOnlyGangDevices.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltGangFilterChanged),
                                              1);
    deviceList.sigSubModelRemoved().connect(krmi::slotCall(*this, &tSelf::sltDeviceModelRemoved),
                                            1);
    // Connected once: a connection per fill would run the slot once more after every fill.
    mAvailableDevices.sigPropertiesChanged().connect(
        krmi::slotCall(*this, &tSelf::sltUpdateRemoveEnabled), 1);
    moduleMgr().sigComponentRemoved.connect(krmi::slotCall(*this, &tSelf::sltComponentRemoved), 1);
    updateDeviceList();
}

cEDDisconnectDialog::~cEDDisconnectDialog() {
    if (mDelayedClose) {
        mDelayedClose->stop();
        kpi::unschedule(*mDelayedClose);
    }
}

bool cEDDisconnectDialog::execute() { return mForm.exec() == 1; }

cProgUnit* cEDDisconnectDialog::findDevice(const kstd::cAsciiString& key) const {
    // The node keeps sharing the device, so the pointer stays valid while the node does.
    return cEDNode::tryFind(key, *mpDeviceList).get();
}

void cEDDisconnectDialog::updateDeviceList() {
    cTreeView& table = mAvailableDevices.object();
    cTreeView::cRow& root = table.root();
    table.clearRow(root);
    const bool onlyGangs = mShowOnlyGangDevices.value();
    bool first = true;
    for (kmva::cAbstractNodeUI* node : mpDeviceList->lstNodes()) {
        const tProgUnitNode view(*node);
        const kstd::tSharedObject<cProgUnit>& device = view.value();
        if (!device.get() || (onlyGangs && !device->isGangDevice()))
            continue;
        // The device's text is the message's value, never read as a message key.
        cTreeView::cItem cell(deviceDisplayText(*device).c_str());
        cell.data() = cProgUnit::createInternKey(*device);
        cTreeView::cRow& row = root.addRow();
        row.addItem(cell);
        if (first)
            table.setCurrent(row);
        first = false;
    }
    mAvailableDevices.submit();
    // Also after a refill: an emptied table must not leave Remove enabled.
    sltUpdateRemoveEnabled();
}

kstd::cAsciiString cEDDisconnectDialog::currentKey() const {
    const cTreeView::cRow& row = mAvailableDevices.object().current();
    if (row.itemCount() == 0)
        return {};
    const kstd::cAsciiString* key = std::any_cast<kstd::cAsciiString>(&row.item(0).data());
    return key ? *key : kstd::cAsciiString();
}

bool cEDDisconnectDialog::hasLiveComponent(const cProgUnit& device) const {
    const kcs::cAbstractComponent* component = device.component();
    if (!component || mDeparted.count(component) != 0)
        return false;
    for (const kcs::cManagedComponent* record : moduleMgr().components()) {
        if (&record->component() == component)
            return true;
    }
    return false;
}

piVoid cEDDisconnectDialog::sltRemove() {
    const kstd::cAsciiString key = currentKey();
    const cProgUnit* device = key.empty() ? nullptr : findDevice(key);
    if (device && hasLiveComponent(*device))
        moduleMgr().removeComponent(device->component()->address());
    mDelayedClose =
        kpi::schedule(krmi::slotCall(*this, &tSelf::sltDelayedClose), 0, "Delayed close.");
    return {};
}

piVoid cEDDisconnectDialog::sltGangFilterChanged() {
    updateDeviceList();
    return {};
}

piVoid cEDDisconnectDialog::sltDeviceModelRemoved(const kmva::cDMDataModel&) {
    updateDeviceList();
    return {};
}

piVoid cEDDisconnectDialog::sltUpdateRemoveEnabled() {
    const cTreeView& table = mAvailableDevices.object();
    const kstd::cAsciiString key = currentKey();
    const bool enabled =
        &table.current() != &table.root() && !key.empty() && findDevice(key) != nullptr;
    mRemove.properties().setEnabled(enabled);
    return {};
}

piVoid cEDDisconnectDialog::sltDelayedClose() {
    mForm.close(0);
    return {};
}

piVoid cEDDisconnectDialog::sltComponentRemoved(kcs::cAbstractComponent& component) {
    mDeparted.insert(&component);
    return {};
}
