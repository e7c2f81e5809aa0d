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
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cabstractendec.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4components/src/dmsettings/cdmsettingsexceptions.h"
#include "mva2/kov_mva/view/cdvabstractappservices.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/dvapplog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kdmsettings {

namespace {

const kcs::cComponentAddr cApplication(1, 1);
/// How many damaged settings files are kept beside each other; the last name is reused.
constexpr unsigned int cKeptDamaged = 99;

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

/// The identity of the file at path; none when it does not exist or cannot be looked at.
cComponent::cStamp stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true, static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino),
            static_cast<unsigned long long>(info.st_size),
            static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull +
                static_cast<unsigned long long>(info.st_mtim.tv_nsec)};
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

cComponent::~cComponent() {
    if (mpNoticeWork)
        kpi::unschedule(*mpNoticeWork);
    if (mLockFd >= 0)
        ::close(mLockFd);
}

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
    mStamp = {};
    lock();
    if (kpi::system().fileSystem.exists(msPath, true, nullptr,
                                        kio::cFileInfoFlags::LastWrite)) {
        if (!acceptableFile(osName(msPath))) {
            warnAndShow(kucs::cLIMessage()
                        << "$KTR$Refusing the settings file \"%fileName%\": it belongs to "
                           "another user or others may change it. Starting with default "
                           "settings."
                        << msPath);
            return;
        }
        try {
            readSettings();
        } catch (const kstd::cAbstractException& e) {
            // The application starts with defaults; the file stays for the user to look at.
            keepDamaged(reasonOf(e.history() != nullptr ? *e.history() : e));
        }
        return;
    }
    kpi::system().debugOut.debugMessage(__FILE_NAME__, __LINE__)
        << "DMSettings Warning: Skipping configuration (config file not exists)\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

void cComponent::notifyShortlyRemove() {
    if (!mSaveOnExit.value() || mSkipExitSave)
        return;
    // Nobody is asked any more: the other program's save is replaced, with a word.
    const kucs::cLIMessage other = savedByAnother();
    if (!other.key().empty())
        warn(other);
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
    // A quit cancelled before leaves nothing settled.
    mSkipExitSave = false;
    if (!app.supportsDataViewManagement())
        return true;
    kmva::cDVAbstractDataViewMgr& views = app.dataViewMgr();
    // A host without a GUI can ask nobody.
    if (views.isSuppressGUI())
        return true;
    if (mShowDialog.value() && views.formExists(cQuitForm)) {
        const unsigned int answer = views.executeForm(
            cQuitForm, app.liLocale(), app.globalKMVArgList(), nullptr, nullptr, nullptr);
        if (answer == 0)
            return false;
        if (answer == cQuitWithoutSaving) {
            mSkipExitSave = true;
            return true;
        }
        if (answer != cSaveAndQuit)
            return true;
    } else if (!mSaveOnExit.value()) {
        return true;
    }
    // Saved while the user can still hear of a failure.
    return saveBeforeQuit(app);
}

namespace {

/// The parameter "prm" of the failed save's question: the reason in "sMessage".
class cFailedSaveQuestion {
public:
    explicit cFailedSaveQuestion(const kucs::cLIMessage& reason) {
        mPrm.addNode(mMessage);
        mMessage.object() = reason;
        mArgs.setParameter("prm", mPrm);
    }
    cFailedSaveQuestion(const cFailedSaveQuestion&) = delete;
    cFailedSaveQuestion& operator=(const cFailedSaveQuestion&) = delete;

    unsigned int ask(cAbstractKovApp& app) {
        return app.dataViewMgr().executeForm(cComponent::cSaveFailedForm, app.liLocale(), mArgs,
                                             nullptr, nullptr, nullptr);
    }

private:
    kmva::cDMDataModel mPrm{"Prm"};
    // Writable: a label greys a node it cannot write.
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> mMessage{"sMessage"};
    kmva::cDVDataViewArgList mArgs;
};

} // namespace

bool cComponent::saveBeforeQuit(cAbstractKovApp& app) {
    bool replaceOther = false;
    for (;;) {
        kucs::cLIMessage problem = replaceOther ? kucs::cLIMessage() : savedByAnother();
        if (problem.key().empty()) {
            try {
                saveSettings();
                mSkipExitSave = true;
                return true;
            } catch (const kstd::cAbstractException& e) {
                problem << "$KTR$Unable to save application settings (%fileName%): %reason%"
                        << msPath << reasonOf(e);
            }
        }
        warn(problem);
        // Without the question the removal tries once more.
        if (!app.dataViewMgr().formExists(cSaveFailedForm))
            return true;
        cFailedSaveQuestion question(problem);
        const unsigned int answer = question.ask(app);
        if (answer == cQuitWithoutSaving) {
            mSkipExitSave = true;
            return true;
        }
        if (answer != cRetry)
            return false;
        replaceOther = true;
    }
}

kucs::cLIMessage cComponent::savedByAnother() const {
    const cStamp now = stampOf(osName(msPath));
    if (!now.exists || now == mStamp)
        return {};
    return kucs::cLIMessage() << "$KTR$Another instance of the program saved the settings file "
                                 "\"%fileName%\" after this one read it: saving this one's "
                                 "settings replaces what it saved."
                              << msPath;
}

void cComponent::lock() noexcept {
    if (mLockFd >= 0) {
        ::close(mLockFd);
        mLockFd = -1;
    }
    try {
        if (mInConfigFolder)
            makeFolders(osName(configFolder()));
        const std::string path = osName(msPath) + ".lock";
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            kpi::debugLine(__FILE_NAME__, __LINE__, "DMSettings: no lock file: ",
                           std::strerror(errno));
            return;
        }
        // Every instance holds a read lock (open file description locks: released with the
        // descriptor, also when the process ends); a write lock that would conflict shows
        // another instance.
        struct flock shared {};
        shared.l_type = F_RDLCK;
        shared.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &shared) != 0) {
            kpi::debugLine(__FILE_NAME__, __LINE__, "DMSettings: no lock: ", std::strerror(errno));
            ::close(fd);
            return;
        }
        mLockFd = fd;
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            warnAndShow(kucs::cLIMessage()
                        << "$KTR$Another instance of the program uses the settings file "
                           "\"%fileName%\" already: the one that quits last replaces what the "
                           "other saved, unless you answer otherwise when it asks."
                        << msPath);
    } catch (const kstd::cAbstractException& e) {
        kpi::debugLine(__FILE_NAME__, __LINE__, "DMSettings: no lock: ",
                       reasonOf(e).ascii('?'));
    }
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
    mStamp = stampOf(osName(msPath));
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
        keepDamaged(reasonOf(e));
        return {};
    }
}

void cComponent::keepDamaged(const kucs::cString& reason) noexcept {
    try {
        // An older damaged file stays: the next free of "<file>.damaged", "<file>.damaged-2", ...
        kucs::cString damaged(msPath);
        damaged.appendC(".damaged");
        for (unsigned int n = 2; n <= cKeptDamaged &&
                                 kpi::system().fileSystem.exists(damaged, true, nullptr,
                                                                 kio::cFileInfoFlags::LastWrite);
             ++n) {
            damaged = msPath;
            damaged.appendC(".damaged-");
            damaged.appendC(std::to_string(n).c_str());
        }
        try {
            kpi::system().fileSystem.rename(msPath, damaged);
        } catch (const kstd::cAbstractException& e) {
            warnAndShow(kucs::cLIMessage()
                        << "$KTR$The settings file \"%fileName%\" could not be read (%reason%) "
                           "nor kept as \"%damaged%\" (%failure%). Starting with default "
                           "settings."
                        << msPath << reason << damaged << reasonOf(e));
            return;
        }
        mStamp = {};
        warnAndShow(kucs::cLIMessage() << "$KTR$The settings file \"%fileName%\" could not be "
                                          "read (%reason%); it is kept as \"%damaged%\". "
                                          "Starting with default settings."
                                       << msPath << reason << damaged);
    } catch (...) {
        // Nothing is left to tell the user with.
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

void cComponent::warnAndShow(const kucs::cLIMessage& message) noexcept {
    warn(message);
    try {
        mNotices.push_back(message);
        if (!mpNoticeWork)
            mpNoticeWork = kpi::schedule(krmi::slotCall(*this, &cComponent::sltNotice), 0,
                                         "DMSettings notice");
    } catch (...) {
        // The warning was given.
    }
}

piVoid cComponent::sltNotice() {
    mpNoticeWork = {};
    std::vector<kucs::cLIMessage> notices;
    notices.swap(mNotices);
    cAbstractKovApp& app = moduleMgr().app();
    if (!app.supportsDataViewManagement() || app.dataViewMgr().isSuppressGUI())
        return {};
    for (const kucs::cLIMessage& notice : notices)
        app.sigException(kstd::cRuntimeException(notice, nullptr, 0));
    return {};
}

void cComponent::readSettings() {
    checkOwnFile();
    try {
        const cStamp read = stampOf(osName(msPath));
        kstd::tAutoPtr<ksa::cAbstractDeserializer> d =
            moduleMgr().coreExtensions().createDeserializer("XML-Config", msPath);
        mStamp = read;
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
