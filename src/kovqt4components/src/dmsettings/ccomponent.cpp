// The settings manager: writing and reading the settings file, and the question before the
// application quits.
#include "kovqt4components/src/dmsettings/ccomponent.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfs.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kcs/cmanagedcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4components/src/dmsettings/cdmsettingsexceptions.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"

namespace kdmsettings {

namespace {

const kcs::cComponentAddr cApplication(1, 1);

/// Whether the settings file holds a section for component: deployed by the application and
/// with a module context.
bool hasSection(const kcs::cAbstractComponent& component) {
    return component.deployedBy() == cApplication && !component.info().context().empty();
}

/// Sets a flag while it lives.
class cFlagGuard {
public:
    explicit cFlagGuard(bool& flag) : mFlag(flag) { mFlag = true; }
    cFlagGuard(const cFlagGuard&) = delete;
    cFlagGuard& operator=(const cFlagGuard&) = delete;
    ~cFlagGuard() { mFlag = false; }

private:
    bool& mFlag;
};

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mModel(mgr, "1", kmva::cDMDataModel::RegisterAtRoot),
      mSave("save"), mLoad("load"), mSaveOnExit("saveOnExit", true),
      mShowDialog("showDialog", true) {
    moduleInfo().setName("Kov model based application settings manager.");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Kov model based application settings manager.");
    mModel.setComponent(*this);
    mModel.addNode(mLoad);
    mModel.addNode(mSave);
    mModel.addNode(mSaveOnExit);
    mModel.addNode(mShowDialog);
    mSave.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltSave), 1);
    mLoad.sigChanged().connect(krmi::slotCall(*this, &cComponent::sltLoad), 1);
    mSaveOnExit.sigValueChanged().connect(krmi::slotCall(*this, &cComponent::sltSaveOnExit), 1);
    mShowDialog = true;
}

cComponent::~cComponent() = default;

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    s.newLabel("SettingsFileName");
    s.store(msFileName);
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    d.findLabel("SettingsFileName");
    d.load(msFileName);
    if (kpi::system().fileSystem.exists(msFileName, true, nullptr,
                                        kio::cFileInfoFlags::LastWrite)) {
        readSettings();
        return;
    }
    kpi::system().debugOut.debugMessage(__FILE__, __LINE__)
        << "DMSettings Warning: Skipping configuration (config file not exists)\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

void cComponent::notifyShortlyRemove() {
    if (mSaveOnExit.value())
        saveSettings();
}

bool cComponent::applicationCloseAdvisable(cAbstractKovApp& app) {
    if (!app.supportsDataViewManagement() || !mShowDialog.value())
        return true;
    kmva::cDVAbstractDataViewMgr& views = app.dataViewMgr();
    // A host without a GUI can ask nobody.
    if (views.isSuppressGUI() || !views.formExists(cQuitForm))
        return true;
    return views.executeForm(cQuitForm, app.liLocale(), app.globalKMVArgList(), nullptr, nullptr,
                             nullptr) != 0;
}

void cComponent::saveSettings() {
    mShowDialog = false;
    kstd::tAutoPtr<ksa::cAbstractSerializer> s =
        moduleMgr().coreExtensions().createSerializer("XML-Config", "Settings");
    for (const kcs::cManagedComponent* record : moduleMgr().components()) {
        const kcs::cAbstractComponent& component = record->component();
        if (!hasSection(component))
            continue;
        s->newLabel(component.info().context());
        ksa::cContext section(s->newContext(nullptr));
        if (&component == this) {
            s->newLabel("AutoSaveSettings");
            s->store(mSaveOnExit.value());
            s->newLabel("ShowDialogOnExit");
            s->store(mShowDialog.value());
        } else {
            component.storeSettings(*s);
        }
        section.release();
    }
    s->storeToFile(msFileName);
}

void cComponent::readSettings() {
    try {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> d =
            moduleMgr().coreExtensions().createDeserializer("XML-Config", msFileName);
        for (kcs::cManagedComponent* record : moduleMgr().components()) {
            kcs::cAbstractComponent& component = record->component();
            if (!hasSection(component) || !d->tryFindLabel(component.info().context()))
                continue;
            ksa::cContext section(d->getContext(nullptr));
            if (&component == this)
                readOwnSection(*d);
            else
                component.loadSettings(*d);
            section.release();
        }
    } catch (const kstd::cAbstractException& e) {
        cDMSettingsExceptions::throwUnableReadSettings(msFileName, e);
    }
}

void cComponent::readOwnSection(ksa::cAbstractDeserializer& d) {
    const cFlagGuard reading(mReadingOwn);
    // A missing "ShowDialogOnExit" takes the value read for "AutoSaveSettings".
    bool value = false;
    if (d.tryFindLabel("AutoSaveSettings"))
        d.load(value);
    mSaveOnExit = value;
    if (d.tryFindLabel("ShowDialogOnExit"))
        d.load(value);
    mShowDialog = value;
}

piVoid cComponent::sltSave() {
    saveSettings();
    return {};
}

piVoid cComponent::sltLoad() {
    readSettings();
    return {};
}

piVoid cComponent::sltSaveOnExit(const bool& on) {
    if (on && !mReadingOwn) {
        mShowDialog = false;
        saveSettings();
    }
    return {};
}

} // namespace kdmsettings
