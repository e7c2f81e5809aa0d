// The known-devices pane: the enabled state of its buttons and their actions on the known
// device of the selected row.
#include "lib_progunit/lcprogunitmgm/cedknowndialog.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_progunit/lcprogunitmgm/cedconnectionmgr.h"
#include "lib_progunit/lcprogunitmgm/cedknownmanager.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"

namespace {

constexpr const char* cEDKnownDialogUnit = "lib_progunit/lcprogunitmgm/cedknowndialog";
/// The AutoConnect column of the known-devices table.
constexpr std::int64_t cAutoConnectColumn = 2;

using tSelf = cEDKnownDialog;

} // namespace

cEDKnownDialog::cEDKnownDialog(kmva::cDMDataModel& ctrl, cEDKnownManager& known,
                               cEDConnectionMgr& connections, cEDGangMgr& gangs)
    : mKnownCtrl("KnownCtrl", ctrl, nullptr), mKnown(known), mConnections(connections),
      mGangs(gangs) {
    known.sigKnownChanged.connect(krmi::slotCall(*this, &tSelf::sltUpdateEnableDisable), 1);
    sigSelectDevice.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigDisconnecting.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mCurrentPath, &mCurrentColumn, &mSelectedColumn, &mConnect, &mDisconnect, &mRemove,
             &mRemoveHint})
        mKnownCtrl.addNode(*node);
    mForm.loadFromFile("edManager/frmKnownDevices.xui");
    mCurrentColumn.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltSelectionChanged), 1);
    mSelectedColumn.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltItemSelected), 1);
    sltUpdateEnableDisable();
    mConnect.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltConnect), 1);
    mDisconnect.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltDisconnect), 1);
    mRemove.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRemove), 1);
}

cEDKnownDialog::~cEDKnownDialog() = default;

void cEDKnownDialog::deploy(const kstd::cAsciiString& place) { mForm.deploy(place); }

cEDKnownManager::cKnownItem* cEDKnownDialog::selectedItem() const {
    try {
        return mKnown.itemByPath(mCurrentPath.value());
    } catch (const kstd::cAbstractException& e) {
        // A path the view wrote wrongly names no device; the handlers must not fail on it.
        kedm::debugLine(cEDKnownDialogUnit, __LINE__, "Invalid path: ", mCurrentPath.value());
        e.dump();
        return nullptr;
    }
}

piVoid cEDKnownDialog::sltUpdateEnableDisable() {
    kedm::debugLine(cEDKnownDialogUnit, __LINE__, "sltUpdateEnableDisable!");
    const cEDKnownManager::cKnownItem* item = selectedItem();
    mConnect.properties().setEnabled(item && item->canConnect());
    mDisconnect.properties().setEnabled(item && item->canDisconnect());
    const bool connected = item && item->connectedDevice();
    mRemove.properties().setEnabled(item && !connected);
    kucs::cLIMessage hint;
    if (connected && item->isInProcess())
        hint << "$KTR$The demo device runs inside this program. Disconnect it to remove it; it "
                "comes back at the next start when no device is found.";
    else if (connected)
        hint << "$KTR$The device is connected. Disconnect it to remove it.";
    mRemoveHint = hint;
    return {};
}

piVoid cEDKnownDialog::sltSelectionChanged() { return sltUpdateEnableDisable(); }

piVoid cEDKnownDialog::sltItemSelected() {
    sltUpdateEnableDisable();
    cEDKnownManager::cKnownItem* item = selectedItem();
    if (!item)
        return {};
    if (mSelectedColumn.value() == cAutoConnectColumn)
        item->setAutoConnect(!(item->flags() & cEDKnownManager::FlagAutoConnect));
    else if (item->connectedDevice())
        sigSelectDevice(item->key(), true);
    return {};
}


piVoid cEDKnownDialog::sltConnect() {
    if (cEDKnownManager::cKnownItem* item = selectedItem())
        item->connect(mConnections, mGangs);
    return {};
}

piVoid cEDKnownDialog::sltDisconnect() {
    kedm::debugLine(cEDKnownDialogUnit, __LINE__, "Disconnect: ", mCurrentPath.value());
    const cEDKnownManager::cKnownItem* item = selectedItem();
    if (!item)
        return {};
    kedm::debugLine(cEDKnownDialogUnit, __LINE__, "KI: ", item->address());
    kedm::debugLine(cEDKnownDialogUnit, __LINE__, "KID: ", item->disconnectScript());
    sigDisconnecting(item->address());
    (void)mConnections.executeConnectScript(item->disconnectScript(), item->address(),
                                            item->edSerial(), true);
    return {};
}

piVoid cEDKnownDialog::sltRemove() {
    if (const cEDKnownManager::cKnownItem* item = selectedItem())
        mKnown.removeItem(*item);
    mCurrentPath = mKnown.pathOf(mKnown.lastItem());
    sltUpdateEnableDisable();
    return {};
}
