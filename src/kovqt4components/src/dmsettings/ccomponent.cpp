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
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4components/src/dmsettings/cdmsettingsexceptions.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/dvapplog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kdmsettings {

namespace {

const kcs::cComponentAddr cApplication(1, 1);

/// Whether the settings file holds a section for component: deployed by the application and
/// with a module context.
bool hasSection(const kcs::cAbstractComponent& component) {
    return component.deployedBy() == cApplication && !component.info().context().empty();
}

/// path as the operating system names it.
std::string osName(const kucs::cString& path) {
    kucs::cAbstractEnDec::tByteArray bytes;
    kpi::system().fileSystem.endec().encode(path, bytes);
    return bytes.empty() ? std::string() : std::string(bytes.data(false), bytes.size());
}

/// A name of the operating system as a path.
kucs::cString fromOsName(const std::string& name) {
    kucs::cString path;
    if (name.empty())
        return path;
    const kstd::cConstCStringRef proxy(name.data(), static_cast<unsigned int>(name.size()));
    kpi::system().fileSystem.endec().decode(kucs::cString::tConstByteRef(proxy, 0), path);
    return path;
}

/// Whether the file at path is one to read or replace: missing, or owned by the user who
/// runs the program and writable by nobody else (as ssh demands of its configuration).
bool acceptableFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT;
    return info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

/// Creates each missing folder of path with mode 0700.
void makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            cDMSettingsExceptions::throwUnableCreateFolder(fromOsName(folder),
                                                           std::strerror(errno));
        if (slash == std::string::npos)
            return;
    }
}

/// The running program's file name.
std::string programName() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || program.filename().empty() ? std::string(program_invocation_short_name)
                                               : program.filename().string();
}

/// The messages of e's chain, untranslated, joined by ": ".
kucs::cString reasonOf(const kstd::cAbstractException& e) {
    kucs::cString text;
    e.createMessage(text, kucs::cString(": "), 1, nullptr);
    return text;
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

kucs::cString cComponent::configFolder() {
    const kstd::cAsciiString xdg = kpi::cPlatform::getEnv("XDG_CONFIG_HOME");
    kucs::cString folder;
    // A relative XDG_CONFIG_HOME is to be ignored.
    if (xdg.c_str()[0] == '/') {
        folder = fromOsName(xdg.c_str());
    } else {
        folder = kpi::cPlatform::homeDirectory();
        folder.appendC("/.config");
    }
    folder.append('/');
    folder.append(fromOsName(programName()));
    return folder;
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    d.findLabel("SettingsFileName");
    d.load(msFileName);
    mInConfigFolder = msFileName.empty() || msFileName[0] != '/';
    if (mInConfigFolder) {
        msPath = configFolder();
        msPath.append('/');
        msPath.append(msFileName);
    } else {
        msPath = msFileName;
    }
    if (kpi::system().fileSystem.exists(msPath, true, nullptr,
                                        kio::cFileInfoFlags::LastWrite)) {
        if (!acceptableFile(osName(msPath))) {
            warn(kucs::cLIMessage() << "$KTR$Refusing the settings file \"%fileName%\": it "
                                       "belongs to another user or others may change it. "
                                       "Starting with default settings."
                                    << msPath);
            return;
        }
        readSettings();
        return;
    }
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "DMSettings Warning: Skipping configuration (config file not exists)\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

void cComponent::notifyShortlyRemove() {
    if (!mSaveOnExit.value() || mSkipExitSave)
        return;
    (void)trySave();
}

bool cComponent::trySave() {
    try {
        saveSettings();
        return true;
    } catch (const kstd::cAbstractException& e) {
        warn(kucs::cLIMessage() << "$KTR$Unable to save application settings (%fileName%): "
                                   "%reason%"
                                << msPath << reasonOf(e));
    }
    return false;
}

bool cComponent::applicationCloseAdvisable(cAbstractKovApp& app) {
    if (!app.supportsDataViewManagement() || !mShowDialog.value())
        return true;
    kmva::cDVAbstractDataViewMgr& views = app.dataViewMgr();
    // A host without a GUI can ask nobody.
    if (views.isSuppressGUI() || !views.formExists(cQuitForm))
        return true;
    const unsigned int answer = views.executeForm(cQuitForm, app.liLocale(),
                                                  app.globalKMVArgList(), nullptr, nullptr, nullptr);
    if (answer == cQuitWithoutSaving) {
        mSkipExitSave = true;
    } else if (answer == cSaveAndQuit) {
        // A failed save keeps the application; the warning says why.
        if (!trySave())
            return false;
        mSkipExitSave = true;
    }
    return answer != 0;
}

void cComponent::saveSettings() {
    mShowDialog = false;
    checkOwnFile();
    const kstd::tAutoPtr<ksa::cAbstractDeserializer> old = oldFileOrKeepDamaged();
    kstd::tAutoPtr<ksa::cAbstractSerializer> s =
        moduleMgr().coreExtensions().createSerializer("XML-Config", "Settings");
    std::set<std::string> written;
    for (const kcs::cManagedComponent* record : moduleMgr().components()) {
        const kcs::cAbstractComponent& component = record->component();
        if (!hasSection(component))
            continue;
        written.insert(component.info().context().c_str());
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
    // The sections of components this run did not load stay as they were, in their order;
    // the walk ends at the first element that is no labelled section (the writer makes none).
    while (old && !old->eoc() && old->isLabel()) {
        const kstd::cAsciiString name = old->getNextLabelName();
        if (!old->tryFindLabel(name) || !old->isContext())
            break;
        if (!written.insert(name.c_str()).second) {
            ksa::cContext passed(old->getContext(nullptr));
            passed.release();
            continue;
        }
        s->newLabel(name);
        ksa::cContext target(s->newContext(nullptr));
        ksa::cContext section(old->getContext(nullptr));
        old->reserialize(*s);
        section.release();
        target.release();
    }
    if (mInConfigFolder)
        makeFolders(osName(configFolder()));
    s->storeToFile(msPath);
}

void cComponent::checkOwnFile() const {
    if (!acceptableFile(osName(msPath)))
        cDMSettingsExceptions::throwRefusedFile(msPath);
}

kstd::tAutoPtr<ksa::cAbstractDeserializer> cComponent::oldFileOrKeepDamaged() {
    if (!kpi::system().fileSystem.exists(msPath, true, nullptr, kio::cFileInfoFlags::LastWrite))
        return {};
    try {
        return moduleMgr().coreExtensions().createDeserializer("XML-Config", msPath);
    } catch (const kstd::cAbstractException& e) {
        kucs::cString damaged(msPath);
        damaged.appendC(".damaged");
        // One generation: an older damaged file goes.
        kpi::system().fileSystem.rename(msPath, damaged);
        warn(kucs::cLIMessage() << "$KTR$The settings file \"%fileName%\" could not be read "
                                   "(%reason%); it is kept as \"%damaged%\"."
                                << msPath << reasonOf(e) << damaged);
        return {};
    }
}

void cComponent::warn(const kucs::cLIMessage& message) noexcept {
    try {
        kucs::cString text;
        message.untranslated(text);
        {
            // The user sees it also when the debug output goes to a log file.
            const kpi::cDebugStdErr::cUserReport report(kpi::system().debugOut);
            kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
                << "DMSettings Warning: " << text << "\n"
                << kpi::cAbstractOut::clearDebugMessage();
        }
        (void)kmva::toAppLog(kmva::cDVAbstractAppServices::of(moduleMgr()), "warning", message);
    } catch (...) {
        // A warning that cannot be shown changes nothing.
    }
}

void cComponent::readSettings() {
    checkOwnFile();
    try {
        kstd::tAutoPtr<ksa::cAbstractDeserializer> d =
            moduleMgr().coreExtensions().createDeserializer("XML-Config", msPath);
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
        cDMSettingsExceptions::throwUnableReadSettings(msPath, e);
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
