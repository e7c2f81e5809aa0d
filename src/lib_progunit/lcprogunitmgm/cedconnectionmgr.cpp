// cEDConnectionMgr: starting, tracking and ending connect scripts, the connect dialog and the
// settings of every connect script.
#include "cedconnectionmgr.h"

#include "cconnectscriptfunctions.h"
#include "cinstallfolder.h"
#include "edmanagerdebug.h"
#include "ftp/libftpkslbinding/cftpkslbinding.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ckslscript.h"
#include "lib_progunit/ifprogunit/progunittypes.h"
#include "kslkovcore/libkslkovcorebinding/ckslkovcorebinding.h"
#include "kslsettings/libkslsettingsbinding/ckslsettingsbinding.h"
#include "mva2/kov_mva/model/cdmserialize2model.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvformbase.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"
#include "telnet/telnetkslbinding/ctelnetkslbinding.h"

#include <string>
#include <vector>

namespace {

constexpr const char* cEDConnectionMgrUnit = "lib_progunit/lcprogunitmgm/cedconnectionmgr";
constexpr const char* cScriptFolder = "progUnits/connectScripts/";

kucs::cLIMessage message(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

/// A kstd::cRuntimeException with key and, when there is one, the cause linked below it.
kstd::cRuntimeException linkedError(const char* key, const kstd::cAbstractException* cause) {
    kstd::cRuntimeException e(message(key), nullptr, 0);
    if (cause)
        e.link(*cause);
    return e;
}

/// A connect-script name must be a plain file name ending in ".ksl": it may not leave the
/// script folder nor name anything but a script.
bool isPlainScriptName(const kstd::cAsciiString& name) {
    const std::string text(name.c_str(), name.length());
    if (text.size() <= 4 || text.compare(text.size() - 4, 4, ".ksl") != 0)
        return false;
    if (text.find("..") != std::string::npos)
        return false;
    for (const char c : text)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20)
            return false;
    return true;
}

[[noreturn]] void throwInvalidScriptName(const kucs::cString& name) {
    kucs::cLIMessage m;
    m << "$KTR$Invalid connect script name \"%name%\": a file name ending in \".ksl\" is "
         "expected!"
      << name;
    throw kstd::cRuntimeException(m, nullptr, 0);
}

/// The whole content of the connect script name (already checked).
kstd::cAsciiString readScript(const kstd::cAsciiString& name) {
    const kio::tFileBytes content =
        kio::readWholeFile(kedm::installPath((kstd::cAsciiString(cScriptFolder) + name).c_str()));
    return kstd::cAsciiString(kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>(
        content, 0, content.length()));
}

/// The script folder below the installation folder.
kucs::cString absoluteScriptFolder() { return kedm::installPath(cScriptFolder); }

/// Calls emit and drops what a listener throws: listeners must not stop the manager.
template <class tEmit> void emitIgnoring(const tEmit& emit) {
    try {
        emit();
    } catch (const kstd::cAbstractException&) {
        // A listener's failure is its own; the outcome has been delivered to the others.
    }
}

} // namespace

void kedm::logMessage(cAbstractKovApp& app, const char* kind, const kucs::cLIMessage& message) {
    using tJournalNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
    if (!app.supportsDataViewManagement())
        return;
    kstd::cAsciiString path("log.");
    path += kind;
    kstd::cAsciiString rest;
    try {
        if (auto* node = dynamic_cast<tJournalNode*>(
                app.dataViewMgr().tryFindNode(path, app.globalKMVArgList(), rest)))
            *node = message;
    } catch (const kstd::cAbstractException& e) {
        // The log is a report: its failure must not stop the device manager.
        kedm::debugLine(cEDConnectionMgrUnit, __LINE__, "Log message not written: ",
                        e.what());
    }
}

/// One running connect script: the script, its id, progress, file and address; listed as
/// the sub-model named by the id in "ConnectDialog" while it lives.
class cEDConnectionMgr::cScriptItem : public kmva::cDMDataModel {
public:
    cScriptItem(std::uint32_t iId, const kucs::cString& sFile, const kstd::cAsciiString& sAddress,
                bool boInteractive, kmva::cDMDataModel& parent)
        : kmva::cDMDataModel(kstd::cAsciiString().addNum(iId), parent, nullptr),
          script("ProgUnit connect script"), id(iId), file(sFile), address(sAddress),
          interactive(boInteractive) {}
    /// Stops the script first: stopping emits nothing.
    ~cScriptItem() override { script.stop(); }

    ksl::cKSLScript script;
    std::uint32_t id;
    std::uint32_t progress = 0;
    kucs::cString file;
    kstd::cAsciiString address;
    bool interactive;
    /// The script called setFailed(): its end is reported as an error.
    bool failed = false;
    /// The last progress text the script gave, which tells how it ended.
    kucs::cString lastText;
    /// Set when the device the script connected was connected already: said at its end.
    kucs::cLIMessage alreadyConnected;
};

cEDConnectionMgr::cEDConnectionMgr(kcs::cAbstractComponent& component,
                                   cEDConnectScriptSignals& signals,
                                   kmva::cDMDataModel& ctrlModel)
    : mComponent(component), mSignals(signals),
      mSettingsModel("ConnectScriptsSettings", ctrlModel, nullptr),
      mDialogModel("ConnectDialog", ctrlModel, nullptr), mCancelAll("CancelAll"),
      mOverAllProgress("OverAllProgress") {
    cAbstractKovApp& app = component.moduleMgr().app();
    if (!app.supportsDataViewManagement())
        throw linkedError("$KTR$AppScript-Component: Unable to work without view manager support.",
                          nullptr);
    mpViewMgr = &app.dataViewMgr();
    mDialogModel.addNode(mCancelAll);
    mDialogModel.addNode(mOverAllProgress);
    mCancelAll.sigChanged().connect(krmi::slotCall(*this, &cEDConnectionMgr::sltCancelAll), 1);
    mScripts.setGuardMode(kstd::tPtrList<cScriptItem>::DeleteObject);
    mRetired.setGuardMode(kstd::tPtrList<cScriptItem>::DeleteObject);
}

cEDConnectionMgr::~cEDConnectionMgr() {
    cancelAllNow();
    releaseDialog();
}

std::uint32_t cEDConnectionMgr::executeConnectScript(const kucs::cString& scriptFile,
                                                     const kstd::cAsciiString& address,
                                                     const kstd::cAsciiString& edSerial,
                                                     bool interactive) {
    mOverAllProgress = std::int64_t{0};
    cScriptItem* item = nullptr;
    try {
        showConnectDialog();
        const kstd::cAsciiString name = scriptFile.ascii('?');
        if (!isPlainScriptName(name) || !(kucs::cString(name, '?') == scriptFile))
            throwInvalidScriptName(scriptFile);
        const kstd::cAsciiString text = readScript(name);

        const std::uint32_t id = ++miIdCounter;
        item = new cScriptItem(id, scriptFile, address, interactive, mDialogModel);
        ksl::cKSLScript& script = item->script;
        script.sigFinished.connect(krmi::slotCall(*this, &cEDConnectionMgr::sltScriptFinished), 1);
        script.sigError.connect(
            krmi::cDirectLocalSlotCall1<cEDConnectionMgr, piVoid,
                                        const kstd::cAbstractException*>(
                *this, interactive ? &cEDConnectionMgr::sltScriptErrorInteractive
                                   : &cEDConnectionMgr::sltScriptError),
            1);

        cAbstractKovApp& app = mComponent.moduleMgr().app();
        auto* mvaBinding = new cMVA2KSLBinding(mDialog, *mpViewMgr, app.liLocale(),
                                               app.globalKMVArgList(), *item);
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(mvaBinding));
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cFTPKSLBinding()));
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cTelnetKSLBinding()));
        const kstd::cAsciiString baseName(std::string(name.c_str(), name.length() - 4).c_str());
        kedm::debugLine(cEDConnectionMgrUnit, __LINE__, "Connect script ", name,
                        mSettingsModel.tryFindModel(baseName, kcs::cComponentAddr(0, 0))
                            ? " has settings"
                            : " has no settings yet");
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cKSLSettingsBinding(
            mSettingsModel.codModel(baseName, kmva::cDMDataModel::CodReuse))));
        kio::cSearchPaths componentPaths;
        for (const char* path : {"lib/core_components/", "lib/Components/", "lib/edPlugins/",
                                 "lib", cScriptFolder})
            componentPaths.addPath(kedm::installPath(path));
        script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(
            new cKSLKovCoreBinding(mComponent, componentPaths)));

        script.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
        ksl::cInterpreter& interpreter = script.interpreter();
        const kucs::cString folder = absoluteScriptFolder();
        interpreter.globalIncludeSearchPaths().addPath(folder);
        interpreter.localIncludeSearchPaths().addPath(folder);
        mvaBinding->uiSearchPaths().addPath(folder);
        cConnectScriptEnvironment environment{*this, id, address, edSerial, interactive};
        addConnectScriptFunctions(interpreter, environment);

        script.schedule(kpi::system().workQueue);
        mScripts.insert(mScripts.end(), item);
        ++miLaunched;
        return id;
    } catch (const kstd::cAbstractException& e) {
        delete item;
        scheduleLater("cleanup connect script on error", &cEDConnectionMgr::sltCleanup);
        throw linkedError("$KTR$Unable to connect to device!", &e);
    }
}

void cEDConnectionMgr::updateProgress(std::uint32_t id, std::uint32_t progress,
                                      const kucs::cString& text) {
    std::uint32_t total = 0;
    if (miLaunched != 0) {
        std::uint32_t sum = 0;
        std::uint32_t count = 0;
        for (cScriptItem* item : mScripts) {
            if (item->id == id) {
                item->progress = progress;
                if (!text.empty())
                    item->lastText = text;
            }
            sum += item->progress;
            ++count;
        }
        // Scripts of the batch that already left the list count as finished (100).
        total = (sum + (miLaunched - count) * 100U) / miLaunched;
    }
    mOverAllProgress = std::int64_t{total};
    emitIgnoring([&] { mSignals.emitConnectScriptProgress(id, progress, text); });
}

void cEDConnectionMgr::markFailed(std::uint32_t id) {
    for (cScriptItem* item : mScripts)
        if (item->id == id)
            item->failed = true;
}

bool cEDConnectionMgr::noteAlreadyConnected(const kucs::cLIMessage& text) {
    bool told = false;
    for (cScriptItem* item : mScripts) {
        item->alreadyConnected = text;
        told = told || item->interactive;
    }
    return told;
}

void cEDConnectionMgr::setDeviceAutoConnect(const kstd::cAsciiString& componentAddress,
                                            const kucs::cString& script,
                                            const kucs::cString& address) {
    mSignals.setDeviceAutoConnect(componentAddress, script, address);
}

void cEDConnectScriptSignals::setDeviceAutoConnect(const kstd::cAsciiString&,
                                                   const kucs::cString&, const kucs::cString&) {}

kucs::cString cEDConnectionMgr::translated(const kucs::cLIMessage& message) const {
    return mComponent.moduleMgr().app().liLocale().translate(message);
}

kucs::cString cEDConnectionMgr::shown(const char* key) const {
    return mComponent.moduleMgr().app().liLocale().translate(kstd::cAsciiString(key));
}

void cEDConnectionMgr::reportEnd(const cEnded& ended) {
    const bool ok = ended.ok;
    const kucs::cString& text = ended.text;
    emitIgnoring([&] { sigScriptEnded(ended.id, ok, text); });
    if (!ended.interactive)
        return;
    cAbstractKovApp& app = mComponent.moduleMgr().app();
    kucs::cLIMessage line;
    if (ok)
        line << "$KTR$%script%: %text%" << ended.file << text;
    else
        line << "$KTR$%script% failed: %text%" << ended.file << text;
    kedm::logMessage(app, ok ? "message" : "error", line);
    if (!ok) {
        kstd::cRuntimeException cause(kucs::cLIMessage() << "$KTR$%text%" << text, nullptr, 0);
        emitIgnoring([&] { app.sigException(linkedError("$KTR$Unable to connect to device!", &cause)); });
    }
}

void cEDConnectionMgr::storeSettings(ksa::cAbstractSerializer& s) {
    s.newLabel("ConnectScriptsSettings");
    ksa::cContext context(s.newContext(nullptr));
    for (kmva::cDMDataModel* model : mSettingsModel.lstModels())
        model->serialize(s, 5);
    context.release();
}

void cEDConnectionMgr::loadSettings(ksa::cAbstractDeserializer& d) {
    if (!d.tryFindLabel("ConnectScriptsSettings"))
        return;
    ksa::cContext outer(d.getContext(nullptr));
    while (!d.eoc()) {
        const kstd::cAsciiString name = d.getNextContextTypeName();
        ksa::cContext inner(d.getContext(nullptr));
        ksa::cDMSerialize2Model into(mSettingsModel.codModel(name, kmva::cDMDataModel::CodReuse),
                                     true);
        d.reserialize(into);
        inner.release();
    }
    outer.release();
}

void cEDConnectionMgr::showConnectDialog() {
    if (!mpViewMgr || mpViewMgr->isSuppressGUI())
        return;
    if (!mDialog) {
        cAbstractKovApp& app = mComponent.moduleMgr().app();
        const kio::cSearchPaths none;
        mDialog = mpViewMgr->deployUI(&mComponent, kucs::cString("edManager/frmConnectED.xui"),
                                      "/", app.liLocale(), app.globalKMVArgList(), &none, true);
        if (mDialog)
            mDialog->sigCloseRequested.connect(
                krmi::slotCall(*this, &cEDConnectionMgr::sltDialogClosing), 1);
    }
    if (mDialog)
        mDialog->showForm();
}

piVoid cEDConnectionMgr::sltScriptFinished() {
    scheduleLater("cleanup finished connect script", &cEDConnectionMgr::sltCleanup);
    return {};
}

piVoid cEDConnectionMgr::sltScriptErrorInteractive(const kstd::cAbstractException* e) {
    const kstd::cRuntimeException error = linkedError("$KTR$Unable to execute connect script!", e);
    kucs::cString text;
    error.createMessage(text, kucs::cString(" "), 1, &mComponent.moduleMgr().app().liLocale());
    kedm::logMessage(mComponent.moduleMgr().app(), "error", kucs::cLIMessage() << "$KTR$%text%" << text);
    mComponent.moduleMgr().app().sigException(error);
    scheduleLater("cleanup connect script on error", &cEDConnectionMgr::sltCleanup);
    return {};
}

piVoid cEDConnectionMgr::sltScriptError(const kstd::cAbstractException* e) {
    const kstd::cRuntimeException error = linkedError("$KTR$Unable to execute connect script!", e);
    scheduleLater("cleanup connect script on error", &cEDConnectionMgr::sltCleanup);
    throw error;
}

piVoid cEDConnectionMgr::sltCleanup() {
    // Reported once the list is settled: a report may run a local event loop.
    std::vector<cEnded> ended;
    for (auto it = mScripts.begin(); it != mScripts.end(); ++it) {
        cScriptItem* const item = *it;
        if (item->script.isFinished()) {
            // A script that reported a failure has not connected its device.
            if (item->failed)
                emitIgnoring([&] {
                    mSignals.emitConnectScriptError(item->id,
                                                    shown("$KTR$Connect script failed."));
                });
            else
                emitIgnoring([&] { mSignals.emitConnectScriptSuccess(item->id); });
            kucs::cString said =
                !item->lastText.empty()
                    ? item->lastText
                    : shown(item->failed ? "$KTR$Connect script failed." : "$KTR$Done.");
            if (!item->alreadyConnected.key().empty())
                said = translated(item->alreadyConnected);
            ended.push_back({item->id, item->interactive, item->file, !item->failed, said});
            it.eraseLater();
        }
        if (item->script.isError()) {
            // Its error went to the user already.
            ended.push_back({item->id, false, item->file, false,
                             shown("$KTR$Runtime error in connect script!")});
            emitIgnoring([&] {
                mSignals.emitConnectScriptError(item->id,
                                                shown("$KTR$Runtime error in connect script!"));
            });
            it.eraseLater();
        }
    }
    mScripts.purge();
    if (mScripts.empty()) {
        releaseDialog();
        miLaunched = 0;
    } else if (mDialog) {
        mDialog->showForm();
    }
    if (mScripts.empty())
        sigAllScriptsFinished();
    for (const cEnded& end : ended)
        reportEnd(end);
    return {};
}

piVoid cEDConnectionMgr::sltCancelAll() {
    cancelRecords();
    sltDialogClosing(0);
    return {};
}

piVoid cEDConnectionMgr::sltDestroyDialog() {
    mScripts.clear();
    miLaunched = 0;
    releaseDialog();
    return {};
}

piVoid cEDConnectionMgr::sltDialogClosing(unsigned int) {
    scheduleLater("destroy connect dialog later", &cEDConnectionMgr::sltDestroyDialog);
    return {};
}

void cEDConnectionMgr::cancelAllNow() {
    cancelRecords();
    releaseDialog();
}

void cEDConnectionMgr::cancelRecords() {
    for (cScriptItem* item : mScripts)
        emitIgnoring(
            [&] { mSignals.emitConnectScriptError(item->id, kucs::cString("Canceled.")); });
    // A script may have cancelled itself (through "CancelAll"): it is still running its
    // step, so only its run stops here and the record goes in a work of its own.
    for (cScriptItem* item : mScripts)
        item->script.stop();
    mRetired.append(mScripts);
    mScripts.setGuardMode(kstd::tPtrList<cScriptItem>::NotOwned);
    mScripts.clear();
    mScripts.setGuardMode(kstd::tPtrList<cScriptItem>::DeleteObject);
    miLaunched = 0;
    scheduleLater("release cancelled connect scripts", &cEDConnectionMgr::sltReleaseRetired);
}

piVoid cEDConnectionMgr::sltReleaseRetired() {
    mRetired.clear();
    return {};
}

void cEDConnectionMgr::releaseDialog() { mDialog = kstd::tSharedObject<kmva::cDVFormBase>(); }

void cEDConnectionMgr::scheduleLater(const char* name, piVoid (cEDConnectionMgr::*fn)()) {
    // The slot call detaches itself when this manager goes first.
    kpi::schedule(krmi::cDirectLocalSlotCall0<cEDConnectionMgr, piVoid>(*this, fn), 0, name);
}
