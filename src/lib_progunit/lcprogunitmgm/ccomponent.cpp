// The device manager component: its models and control nodes, settings, public slots and
// signals, and the works of start-up (automatic connection end, demo device, no-devices form).
#include "lib_progunit/lcprogunitmgm/ccomponent.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_progunit/lcprogunitmgm/ceddisconnectdialog.h"
#include "lib_progunit/lcprogunitmgm/cedmanagerexceptions.h"
#include "lib_progunit/lcprogunitmgm/cedsearchdialog.h"
#include "lib_progunit/lcprogunitmgm/cprogunititem.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvform.h"

namespace kedm {

namespace {

/// Reads the bool at label into value when the label is there.
bool tryLoad(ksa::cAbstractDeserializer& d, const char* label, bool& value) {
    if (!d.tryFindLabel(label))
        return false;
    d.load(value);
    return true;
}

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mModel(mgr, "EDMgr", kmva::cDMDataModel::RegisterAtRoot),
      mCtrl("Ctrl", mModel, nullptr), mProgUnitModels("ProgUnits", mModel, nullptr),
      mProgUnitNodes("ProgUnitList", mModel, nullptr) {
    using tSelf = cComponent;
    moduleInfo().setName("ProgUnitManagement");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("The component manages all kind of end devices.");
    mModel.setComponent(*this);
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mHideNoEDsDialog, &mScan, &mShowProgUnits, &mConnectEDManually, &mEDSearchTabIndex,
             &mProgUnitList, &mProgUnitListIndex, &mIncludeIDNames, &mIncludeCustomNames,
             &mShowSearchDialogOnStart, &mDisconnectProgUnitInteractive})
        mCtrl.addNode(*node);
    mIncludeIDNames = true;
    mIncludeCustomNames = true;
    mDisconnectProgUnitInteractive.addAspect("UI", "Disconnect end devices interactively.");

    mDisconnectProgUnitInteractive.sigChanged().connect(
        krmi::slotCall(*this, &tSelf::sltDisconnectInteractive), 1);
    mScan.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltScan), 1);
    mShowProgUnits.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltShowProgUnits), 1);
    mConnectEDManually.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltConnectManually), 1);
    mIncludeIDNames.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltIncludeNamesChanged), 1);
    mIncludeCustomNames.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltIncludeNamesChanged),
                                             1);
    mgr.sigComponentRegistered.connect(krmi::slotCall(*this, &tSelf::sltComponentRegistered), 1);
    mgr.sigComponentRemoved.connect(krmi::slotCall(*this, &tSelf::sltComponentRemoved), 1);
    mProgUnitListIndex.sigChanged().connect(
        krmi::slotCall(*this, &tSelf::sltEDCurrentDeviceChanged), 1);

    if (!mgr.app().supportsDataViewManagement())
        cEDManagerExceptions::throwNoModelViewEnvironment();

    sigConnectScriptSuccess.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigConnectScriptProgress.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigConnectScriptError.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    mProgUnits.setGuardMode(kstd::tPtrVector<cProgUnitItem>::DeleteObject);

    mpConnectionMgr.reset(new cEDConnectionMgr(*this, *this, mCtrl));
    // Connected only while an automatic connection runs; the last script's end may come later.
    mpConnectionMgr->sigAllScriptsFinished.setInvocationBehavior(
        krmi::cAbstractSignal::IgnoreIfUnconnected);
    mpGangMgr.reset(new cEDGangMgr(mCtrl, mProgUnitNodes));
    mpKnownMgr.reset(new cEDKnownManager(*mpGangMgr, mCtrl, mProgUnitNodes));
    mpKnownDialog.reset(new cEDKnownDialog(mCtrl, *mpKnownMgr, *mpConnectionMgr, *mpGangMgr));
    mpKnownDialog->sigSelectDevice.connect(krmi::slotCall(*this, &tSelf::sltSelectByKey), 1);
    mpKnownDialog->sigDisconnecting.connect(krmi::slotCall(*this, &tSelf::sltDisconnecting), 1);

    using kucs::cString;
    krmi::cDirectSlotCall3<tSelf, std::uint64_t, const cString&, const cString&, const cString&>(
        *this, &tSelf::executeConnectScript)
        .exportSlot("executeConnectScript", "");
    krmi::cDirectSlotCall1<tSelf, cString, const cString&>(*this, &tSelf::getEDAddress)
        .exportSlot("getEDAddress", "");
    sigConnectScriptSuccess.exportSignal(*this, "connectScriptSuccess",
                                         krmi::cAbstractSignal::itProvider, "");
    sigConnectScriptProgress.exportSignal(*this, "connectScriptProgress",
                                          krmi::cAbstractSignal::itProvider, "");
    sigConnectScriptError.exportSignal(*this, "connectScriptError",
                                       krmi::cAbstractSignal::itProvider, "");

    mRemovalWork.connectAction(krmi::slotCall(*this, &tSelf::sltRemoveDeparted));
    kpi::schedule(mRemovalWork);
}

cComponent::~cComponent() {
    mpKnownDialog.reset();
    mpSearchDialog.reset();
    mpConnectionMgr.reset();
    mpKnownMgr.reset();
    mRemovalWork.stop();
    kpi::unschedule(mRemovalWork);
    mpGangMgr.reset();
    // Each item deletes its script before its device node.
    mProgUnits.clear();
}

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    s.newLabel("DefaultProgUnit").store(mDefaultProgUnit);
    s.newLabel("ShowIDsInEDList").store(mIncludeIDNames.value());
    s.newLabel("ShowCustomFieldInEDList").store(mIncludeCustomNames.value());
    s.newLabel("ShowSearchDialogOnStart").store(mShowSearchDialogOnStart.value());
    s.newLabel("HideNoEDsDialog").store(mHideNoEDsDialog.value());
    mpConnectionMgr->storeSettings(s);
    mpKnownMgr->store(s);
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    if (d.tryFindLabel("DefaultProgUnit"))
        d.load(mDefaultProgUnit);
    bool value = false;
    if (tryLoad(d, "ShowIDsInEDList", value))
        mIncludeIDNames = value;
    if (tryLoad(d, "ShowCustomFieldInEDList", value))
        mIncludeCustomNames = value;
    // Read without a change signal: only the start-up work looks at it.
    if (tryLoad(d, "ShowSearchDialogOnStart", value))
        mShowSearchDialogOnStart.object() = value;
    if (tryLoad(d, "HideNoEDsDialog", value))
        mHideNoEDsDialog = value;
    selectCurrentProgUnit(false);
    mpConnectionMgr->loadSettings(d);
    mpKnownMgr->load(d);
}

void cComponent::applySettings() {
    if (!mFirstApply)
        return;
    mFirstApply = false;
    if (mpKnownMgr->hasAutoConnect())
        kpi::schedule(krmi::slotCall(*this, &cComponent::sltDelayedAutoConnect), 1000,
                      "Delayed auto connect")
            ->setDelegateExceptions(false);
    else
        (void)kpi::schedule(krmi::slotCall(*this, &cComponent::sltAutoConnectFinished), 0,
                            "AutoConnect Finished.");
    // Planned only now: on a slow start the settings come long after construction.
    (void)kpi::schedule(krmi::slotCall(*this, &cComponent::sltDelayedSearch), 3000,
                        "Delayed ProgUnit search.");
    const kmva::cDVAbstractDataViewMgr& views = moduleMgr().app().dataViewMgr();
    if (!views.isSuppressGUI() && mpKnownDialog)
        mpKnownDialog->deploy("KnownDevices");
}

void cComponent::notifyComponentRegistered() {
    moduleMgr().app().globalKMVArgList().setParameter("ProgUnitMgr", mModel);
    mpGangMgr->setDeployAddress(address());
}

std::uint64_t cComponent::executeConnectScript(const kucs::cString& script,
                                               const kucs::cString& address,
                                               const kucs::cString& serial) {
    return mpConnectionMgr->executeConnectScript(script, address.ascii('?'), serial.ascii('?'),
                                                 false);
}

kucs::cString cComponent::getEDAddress(const kucs::cString& modelName) {
    try {
        const kstd::cAsciiString name = modelName.ascii('?');
        const cProgUnitItem* found = nullptr;
        for (unsigned int i = 0; i < mProgUnits.size(); ++i) {
            const cProgUnitItem* item = mProgUnits.at(i);
            if (item->modelName() != name)
                continue;
            if (!item->device() || !item->device()->component())
                cEDManagerExceptions::throwInvalidComponent();
            found = item;
        }
        if (!found)
            cEDManagerExceptions::throwDeviceNotExists();
        return kucs::cString(found->device()->component()->address().toString(), '?');
    } catch (const kstd::cAbstractException& e) {
        cEDManagerExceptions::throwNoDeviceOfName(modelName, e);
    }
}

void cComponent::emitConnectScriptSuccess(std::uint64_t id) { sigConnectScriptSuccess(id); }

void cComponent::emitConnectScriptProgress(std::uint64_t id, std::uint64_t progress,
                                           const kucs::cString& text) {
    sigConnectScriptProgress(id, progress, text);
}

void cComponent::emitConnectScriptError(std::uint64_t id, const kucs::cString& message) {
    sigConnectScriptError(id, message);
}

piVoid cComponent::sltScan() {
    if (!mpSearchDialog)
        mpSearchDialog.reset(new cEDSearchDialog(*this, moduleMgr().app().dataViewMgr(), mCtrl));
    mpSearchDialog->show();
    return {};
}

piVoid cComponent::sltShowProgUnits() {
    mEDSearchTabIndex = 1;
    return {};
}

piVoid cComponent::sltConnectManually() {
    // The user asked: the script asks for the address and its failures reach the user.
    (void)mpConnectionMgr->executeConnectScript(kucs::cString("ConnectManually.ksl"),
                                                kstd::cAsciiString(), kstd::cAsciiString(), true);
    return {};
}

piVoid cComponent::sltIncludeNamesChanged() {
    updateProgUnitList();
    return {};
}

piVoid cComponent::sltAutoConnectFinished() {
    mpConnectionMgr->sigAllScriptsFinished.disconnect(*this);
    if (mProgUnits.size() != 0 || deviceComing())
        return {};
    ksa::cReferenceFrame frame;
    kcs::cAbstractComponent& demo = static_cast<cKovRoot&>(moduleMgr().app())
        .loadComponent("lib/edPlugins/lcUnitDemo", frame, "DemoProgUnit", address());
    mDemoLoaded = true;
    // Connected again as its connect script does it; the known devices show no component
    // address for it.
    setDeviceAutoConnect(demo.address().toString(), kucs::cString("lcUnitDemo.ksl"),
                         kucs::cString("in process"));
    return {};
}

bool cComponent::deviceComing() const {
    // A connect script that loaded a device has ended before the module manager announced
    // its component: that device is on its way, and the demo would take its place as the
    // newest, current device.
    for (const kcs::cManagedComponent* record : moduleMgr().components()) {
        if (!record)
            continue;
        const kcs::cAbstractComponent& component = record->component();
        if (!component.announced() && !component.toRemove() &&
            component.hasMatchingInterface(cProgUnitManagerInterface::desc()))
            return true;
    }
    return false;
}

piVoid cComponent::sltDelayedAutoConnect() {
    mpKnownMgr->autoConnectAll(*mpConnectionMgr);
    mpConnectionMgr->sigAllScriptsFinished.connect(
        krmi::slotCall(*this, &cComponent::sltAutoConnectFinished), 1);
    return {};
}

piVoid cComponent::sltDelayedSearch() {
    // The search dialog offers what the no-devices form offers; the form, modal over it, would
    // block it, and its "Search" would open the dialog a second time.
    if (mShowSearchDialogOnStart.value()) {
        sltScan();
        return {};
    }
    if (!mDemoLoaded || mHideNoEDsDialog.value())
        return {};
    kmva::cDVForm form;
    form.loadFromFile("edManager/frmNoEDs.xui");
    form.setParameter("Ctrl", mCtrl);
    const unsigned int result = form.exec();
    if (result == 1000)
        mScan.submit();
    else if (result == 1001)
        sltConnectManually();
    return {};
}

piVoid cComponent::sltDisconnecting(const kstd::cAsciiString& componentAddress) {
    noteAskedToGo(kcs::cComponentAddr(componentAddress));
    return {};
}

piVoid cComponent::sltDisconnectInteractive() {
    cEDDisconnectDialog dialog(mProgUnitNodes);
    dialog.sigRemoving.connect(krmi::slotCall(*this, &cComponent::sltDisconnecting), 1);
    (void)dialog.execute();
    return {};
}

} // namespace kedm
