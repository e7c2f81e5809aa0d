// The device search dialog: its model and tree, the search across the scan methods, the
// buttons' enabled states and the form's life.
#include "lib_progunit/lcprogunitmgm/cedsearchdialog.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/lcprogunitmgm/ccomponent.h"
#include "lib_progunit/lcprogunitmgm/cedconnectionmgr.h"
#include "lib_progunit/lcprogunitmgm/cedsearchicons.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanmanual.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanplugin.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanudp.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

namespace {

constexpr const char* cEDSearchDialogUnit = "lib_progunit/lcprogunitmgm/cedsearchdialog";

using tSelf = cEDSearchDialog;

} // namespace

cEDSearchDialog::cEDSearchDialog(kedm::cComponent& component,
                                 kmva::cDVAbstractDataViewMgr& viewMgr,
                                 kmva::cDMDataModel& parentModel)
    : mpComponent(&component), mpViewMgr(&viewMgr), mModel("Search", parentModel, nullptr) {
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mSearchNetwork, &mSearchPlugins, &mStart, &mConnect, &mIdentify, &mClose, &mTree,
             &mProgress, &mMessage})
        mModel.addNode(*node);

    cTreeView& tree = mTree.object();
    // Keyed by their words, so that the view translates them.
    const auto words = [](const char* text) { return kucs::cLIMessage() << text; };
    for (const char* title : {"Device", "Connection", "Serial"})
        tree.header().addItem(cTreeView::cItem(words(title)));
    mpManualRow = &tree.root().addRow();
    mpManualRow->addItem(
        cTreeView::cItem(words("Connect manually..."), kedm::manualConnectIcon()));
    mpNetworkRow = &tree.root().addRow();
    mpNetworkRow->addItem(cTreeView::cItem(words("Network devices"), kedm::networkDevicesIcon()));
    mpPluginRow = &tree.root().addRow();
    mpPluginRow->addItem(cTreeView::cItem(words("Plugin devices"), kedm::pluginDevicesIcon()));

    mScans.setGuardMode(kstd::tPtrVector<cAbstractEDScan>::DeleteObject);
    mScans.append(new cScanUDP(&mTree, mpNetworkRow));
    mScans.append(new cScanManual(&mTree, mpManualRow));
    mScans.append(new cScanPlugin(&mTree, mpPluginRow, component.moduleMgr()));

    mStart.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltStart), 1);
    mClose.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltClose), 1);
    mConnect.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltConnect), 1);
    mIdentify.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltIdentify), 1);
    mTree.sigPropertiesChanged().connect(krmi::slotCall(*this, &tSelf::sltTreeChanged), 1);
    component.connectionMgr().sigScriptEnded.connect(
        krmi::slotCall(*this, &tSelf::sltScriptEnded), 1);
    mCheckWork.setName("check scanner finished");
    mCheckWork.connectAction(krmi::slotCall(*this, &tSelf::sltCheckScannersFinished));
    updateButtons();
}

cEDSearchDialog::~cEDSearchDialog() {
    kedm::debugLine(cEDSearchDialogUnit, __LINE__, "cEDSearchDialog::~cEDSearchDialog()");
    mCheckWork.stop();
    kpi::unschedule(mCheckWork);
    cancelRelease();
}

void cEDSearchDialog::cancelRelease() {
    if (!mReleaseWork)
        return;
    mReleaseWork->stop();
    kpi::unschedule(*mReleaseWork);
}

void cEDSearchDialog::show() {
    sltClose();
    if (!mpViewMgr->isSuppressGUI()) {
        cAbstractKovApp& app = mpComponent->moduleMgr().app();
        mForm = mpViewMgr->deployUI(mpComponent, kucs::cString("edManager/frmScan.xui"),
                                    kstd::cAsciiString("/"), app.liLocale(),
                                    app.globalKMVArgList(), nullptr, true);
        if (mForm) {
            mForm->showForm();
            mForm->sigCloseRequested.connect(krmi::slotCall(*this, &tSelf::sltFormClosed), 1);
        }
    }
    mStart.submit();
}

cAbstractEDItem* cEDSearchDialog::selectedItem() const {
    const cTreeView::cRow& row = mTree.object().current();
    for (unsigned int i = 0; i < mScans.size(); ++i) {
        if (cAbstractEDItem* item = mScans[i]->itemForRow(row))
            return item;
    }
    return nullptr;
}

void cEDSearchDialog::updateButtons() {
    const bool searching = mCheckWork.isStarted();
    const cAbstractEDItem* item = selectedItem();
    mStart.properties().setEnabled(!searching);
    mConnect.properties().setEnabled(item && !item->connectScript().empty());
    mIdentify.properties().setEnabled(item && !item->identScript().empty() && !searching);
}

piVoid cEDSearchDialog::sltStart() {
    for (unsigned int i = 0; i < mScans.size(); ++i) {
        cAbstractEDScan* scan = mScans[i];
        const bool enabled = !(scan->isNetworkScan() && !mSearchNetwork.value()) &&
                             !(scan->isPluginScan() && !mSearchPlugins.value());
        scan->reset();
        if (enabled)
            scan->start();
    }
    mProgress = 101;
    mCheckWork.start(100, kpi::cWork::Periodic);
    kpi::schedule(mCheckWork);
    // After the start of the polling work, which disables Start and Identify.
    updateButtons();
    return {};
}

piVoid cEDSearchDialog::sltConnect() {
    if (const cAbstractEDItem* item = selectedItem())
        runScript(item->connectScript(), *item,
                  {"$KTR$Connect %device% ...", "$KTR$Connect %device%: %text%",
                   "$KTR$Connect %device% failed: %text%"});
    return {};
}

piVoid cEDSearchDialog::sltIdentify() {
    if (const cAbstractEDItem* item = selectedItem())
        runScript(item->identScript(), *item,
                  {"$KTR$Identify %device% ...", "$KTR$Identify %device%: %text%",
                   "$KTR$Identify %device% failed: %text%"});
    return {};
}

void cEDSearchDialog::runScript(const kucs::cString& script, const cAbstractEDItem& item,
                                const cScriptTexts& texts) {
    if (script.empty())
        return;
    miRunning = 0;
    mRunningTexts = texts;
    // The device as its row names it, in the language of the moment.
    mRunningDevice = mpComponent->moduleMgr().app().liLocale().translate(item.shownName());
    kucs::cLIMessage running;
    running << texts.mpRunning << mRunningDevice;
    mMessage = mpComponent->moduleMgr().app().liLocale().translate(running);
    miRunning = mpComponent->connectionMgr().executeConnectScript(script, item.address(),
                                                                  item.edSerial(), true);
}

piVoid cEDSearchDialog::sltScriptEnded(std::uint32_t id, bool ok, const kucs::cString& text) {
    if (id == 0 || id != miRunning)
        return {};
    miRunning = 0;
    // In the language of the moment; lines written before a switch stay as they were.
    kucs::cLIMessage ended;
    ended << (ok ? mRunningTexts.mpPassed : mRunningTexts.mpFailed) << mRunningDevice << text;
    mMessage = mpComponent->moduleMgr().app().liLocale().translate(ended);
    return {};
}

piVoid cEDSearchDialog::sltClose() {
    mForm = kstd::tSharedObject<kmva::cDVFormBase>();
    return {};
}

piVoid cEDSearchDialog::sltTreeChanged() {
    updateButtons();
    return {};
}

piVoid cEDSearchDialog::sltCheckScannersFinished() {
    for (unsigned int i = 0; i < mScans.size(); ++i) {
        if (!mScans[i]->isFinished())
            return {};
    }
    mCheckWork.stop();
    kpi::unschedule(mCheckWork);
    // A scan that found nothing says where it looked, in a row without an item.
    for (unsigned int i = 0; i < mScans.size(); ++i) {
        const cAbstractEDScan& scan = *mScans[i];
        const kucs::cLIMessage note = scan.nothingFoundNote();
        if (!scan.items().empty() || note.key().empty() || !scan.topRow())
            continue;
        scan.topRow()->addRow().addItem(cTreeView::cItem(note));
        mTree.submit();
    }
    mProgress = 100;
    updateButtons();
    return {};
}

piVoid cEDSearchDialog::sltFormClosed(unsigned int) {
    // One pending release at a time: the destructor takes only the held one off the queue.
    cancelRelease();
    mReleaseWork =
        kpi::schedule(krmi::slotCall(*this, &tSelf::sltReleaseForm), 0, "destroy search dialog");
    return {};
}

piVoid cEDSearchDialog::sltReleaseForm() {
    mForm = kstd::tSharedObject<kmva::cDVFormBase>();
    return {};
}
