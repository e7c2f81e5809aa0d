// The script tools component: its models and command nodes, the scan of the scripts folder
// into the menu model, running a script and cleaning up after it, settings.
#include "mod_lcscriptkit/ccomponent.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cdir.h"
#include "kov_core/io/cdirinfo.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/systembytes.h"
#include "mod_lcscriptkit/caskrestartdialog.h"
#include "mod_lcscriptkit/cmanagescriptsdialog.h"
#include "mod_lcscriptkit/cscriptheader.h"
#include "mod_lcscriptkit/cscriptkiticons.h"
#include "mod_lcscriptkit/cselectscriptautostartdlg.h"
#include "mod_lcscriptkit/qnscript/cqnscript.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace kscript {

namespace {

constexpr const char* cSourceFile = "mod_lcscriptkit/ccomponent.cpp";
constexpr unsigned int cSuffixLength = 4; // ".qns"
/// Longest icon file read, in bytes.
constexpr std::uint64_t cIconFileLimit = 16u << 20;

using tSelf = cComponent;

/// Whether name ends with ".qns", compared exactly.
bool isScriptName(const kucs::cString& name) {
    static constexpr char suffix[] = ".qns";
    const unsigned int n = name.length();
    if (n <= cSuffixLength)
        return false;
    for (unsigned int i = 0; i < cSuffixLength; ++i) {
        if (name[n - cSuffixLength + i] != static_cast<unsigned char>(suffix[i]))
            return false;
    }
    return true;
}

/// text without its last count code points.
kucs::cString dropTail(const kucs::cString& text, unsigned int count) {
    kucs::cString out;
    if (text.length() > count)
        out.append(text.data(), text.length() - count);
    return out;
}

/// text as a menu entry shows it literally: each "&" doubled, so that none marks an access key.
kucs::cString asWrittenInMenu(const kucs::cString& text) {
    kucs::cString out;
    for (unsigned int i = 0; i < text.length(); ++i) {
        if (text[i] == '&')
            out.append(text[i]);
        out.append(text[i]);
    }
    return out;
}

/// The name of an item model: the label as 8-bit text without its dots.
kstd::cAsciiString itemModelName(const kucs::cString& label) {
    const kstd::cAsciiString text = label.ascii('?');
    kstd::cAsciiString name;
    for (unsigned int i = 0; i < text.length(); ++i) {
        if (text[i] != '.')
            name.append(text[i]);
    }
    return name;
}

/// The entry's name after the last "/".
kucs::cString entryName(const kucs::cString& path) {
    unsigned int start = path.length();
    while (start > 0 && path[start - 1] != '/')
        --start;
    kucs::cString name;
    name.append(path.data() + start, path.length() - start);
    return name;
}

/// Whether path exists (links followed) and is of the kind; the queries of a missing path
/// would throw.
bool existsAs(const kio::cFileInfo& info, bool folder) {
    if (!info.exists(true, nullptr, kio::cFileInfoFlags::LastWrite))
        return false;
    return folder ? info.isDir(true) : info.isFile(true);
}

/// The folder's path with links resolved, or its own text when that fails.
std::string realFolder(const kucs::cString& folder) {
    const std::string text = kucs::systemBytes(folder);
    std::error_code failed;
    const std::filesystem::path real = std::filesystem::canonical(text, failed);
    return failed ? text : real.string();
}

/// Hidden by the file system's flag or, on this platform, by a leading dot.
bool isHiddenEntry(const kio::cFileInfo& info, const kucs::cString& name) {
    return (name.length() != 0 && name[0] == '.') || info.isHidden();
}

} // namespace

bool menuOrderBefore(const kucs::cString& a, const kucs::cString& b) {
    // ASCII letters without case first, then the code points.
    const auto folded = [](std::uint32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    const unsigned int n = std::min(a.length(), b.length());
    for (unsigned int i = 0; i < n; ++i) {
        if (folded(a[i]) != folded(b[i]))
            return folded(a[i]) < folded(b[i]);
    }
    if (a.length() != b.length())
        return a.length() < b.length();
    for (unsigned int i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    return false;
}

kucs::cString cComponent::menuNameOf(const kucs::cString& path) {
    std::vector<const kmva::cDMDataModel*> open{&mScripts};
    while (!open.empty()) {
        const kmva::cDMDataModel* model = open.back();
        open.pop_back();
        for (const kmva::cDMDataModel* item : model->lstModels()) {
            open.push_back(item);
            kmva::cAbstractNodeUI* file = itemNode(*item, "scriptFilePath");
            kmva::cAbstractNodeUI* label = itemNode(*item, "label");
            if (file != nullptr && label != nullptr && tStringNode(*file).value() == path)
                return tStringNode(*label).value();
        }
    }
    return {};
}

/// One tools script host and the reports it forwards while it is the running script. Once
/// retired (replaced or cancelled) it forwards nothing; it is deleted by the cleanup work.
class cComponent::cRun : public krmi::cConnectable {
public:
    cRun(cComponent& owner, const kucs::cString& path, const std::string& text)
        : mpOwner(&owner), mPath(path) {
        const kstd::cConstCStringRef bytes(text.data(), static_cast<unsigned int>(text.size()));
        mpHost = std::make_unique<cQNScript>(owner, owner.mCurrentScript,
                                             cQNScript::tText(bytes, 0, bytes.length()), path);
        using R = cRun;
        mpHost->sigError.connect(krmi::slotCall(*this, &R::sltError), 1);
        mpHost->sigMessage.connect(krmi::slotCall(*this, &R::sltMessage), 1);
        mpHost->sigFinished.connect(krmi::slotCall(*this, &R::sltFinished), 1);
    }
    cRun(const cRun&) = delete;
    cRun& operator=(const cRun&) = delete;
    ~cRun() override = default;

    void retire() noexcept { mActive = false; }
    [[nodiscard]] bool hasEnded() const noexcept { return mEnded; }
    [[nodiscard]] const kucs::cString& path() const noexcept { return mPath; }

private:
    piVoid sltMessage(const kucs::cLIMessage& message) {
        if (mActive)
            mpOwner->onMessage(message);
        return {};
    }
    piVoid sltError(const kstd::cAbstractException* e) {
        mEnded = true;
        if (mActive)
            mpOwner->onError(mPath, e);
        return {};
    }
    piVoid sltFinished() {
        mEnded = true;
        if (mActive)
            mpOwner->onFinished();
        return {};
    }

    cComponent* mpOwner;
    kucs::cString mPath;
    std::unique_ptr<cQNScript> mpHost;
    bool mActive = true;
    bool mEnded = false;
};

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mLog(mgr),
      mCtrl(mgr, "Ctrl", kmva::cDMDataModel::RegisterAtRoot), mScripts("Scripts", mCtrl, nullptr),
      mCurrentScript(mgr, "CurrentScript", kmva::cDMDataModel::RegisterAtRoot) {
    moduleInfo().setName("qtScriptKit");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Component that provides a tools menu which contains scripts.");
    mDefaultScriptIcon.object().append(reinterpret_cast<const char*>(cScriptIconPng),
                                       cScriptIconPngSize);
    mDefaultFolderIcon.object().append(reinterpret_cast<const char*>(cFolderIconPng),
                                       cFolderIconPngSize);
    mCtrl.setComponent(*this);
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mRescan, &mShowScriptDialog, &mExecLastAgain, &mExecLastAgainCaption,
             &mLaunchScriptModelPath, &mCancelScript, &mCancelBeforeStartNew, &mClearAutoStart,
             &mAutoStartScriptName, &mAutoStartFullPath, &mSelectAutoStart})
        mCtrl.addNode(*node);
    mRescan.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRescan), 1);
    mShowScriptDialog.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltShowScriptDialog), 1);
    mExecLastAgain.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltExecLastAgain), 1);
    mLaunchScriptModelPath.sigValueChanged().connect(
        krmi::slotCall(*this, &tSelf::sltLaunchScriptModelPath), 1);
    mCancelScript.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltCancelScript), 1);
    mClearAutoStart.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltClearAutoStart), 1);
    mSelectAutoStart.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltSelectAutoStart), 1);
    mCurrentScript.setComponent(*this);
    // The captions are texts of the language: made anew when it changes.
    mgr.app().liLocale().sigLocaleChanged.connect(krmi::slotCall(*this, &tSelf::sltLocaleChanged),
                                                  1);

    frame.restartReading();
    if (frame.canRead()) {
        const tBytes& parameter = frame.nextAs<const tBytes>();
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(parameter, 0)};
        if (!d.eoc()) {
            kstd::cAsciiString title;
            d.findLabel("Title").load(title);
            d.findLabel("ScriptsPath").load(mScriptsFolder);
        }
    }
    rescan();

    mCleanupWork.setName("Manage Local Scripts Later");
    kpi::schedule(mCleanupWork);
    mCleanupWork.connectAction(krmi::slotCall(*this, &tSelf::sltCleanup));
    mAutoStartWork.setName("Script&Tools autostart later");
    kpi::schedule(mAutoStartWork);
    mAutoStartWork.connectAction(krmi::slotCall(*this, &tSelf::sltAutoStart));
    refreshCommands();
}

cComponent::~cComponent() {
    mpRunning.reset();
    mRetired.clear();
    for (kpi::cWork* work : {&mCleanupWork, &mAutoStartWork, mRescanWork.get()}) {
        if (work == nullptr)
            continue;
        work->stop();
        kpi::unschedule(*work);
    }
}

std::size_t cComponent::hostCount() const noexcept { return mRetired.size() + (mpRunning ? 1 : 0); }

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    s.newLabel("CancelScriptBeforeStartNew").store(mCancelBeforeStartNew.value());
    s.newLabel("AutoStartScriptFullPath").store(mAutoStartFullPath.value());
    s.newLabel("LastScriptExecuted").store(mLastScript);
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    if (d.tryFindLabel("CancelScriptBeforeStartNew")) {
        bool value = false;
        d.load(value);
        mCancelBeforeStartNew = value;
    }
    if (d.tryFindLabel("AutoStartScriptFullPath"))
        d.load(mAutoStartFullPath.object());
    if (d.tryFindLabel("LastScriptExecuted"))
        d.load(mLastScript);
    refreshCommands();
}

void cComponent::applySettings() {
    refreshCommands();
    if (mAutoStartFullPath.value() != kucs::cString())
        mAutoStartWork.start(0, kpi::cWork::SingleTask);
}

void cComponent::rescan() {
    mScripts.codClear(true);
    std::vector<std::string> chain;
    (void)scanFolder(mScriptsFolder, mScripts, chain);
}

unsigned int cComponent::scanFolder(const kucs::cString& folder, kmva::cDMDataModel& model,
                                    std::vector<std::string>& chain) {
    unsigned int found = 0;
    // Menu names in the language of the moment, where a script has them.
    const kstd::cAsciiString locale = moduleMgr().app().liLocale().fileName().ascii('?');
    const std::string language = languageOfLocaleFile({locale.c_str(), locale.length()});
    // No scripts folder (the default one need not exist): an empty menu.
    if (!existsAs(kio::cFileInfo(folder), true))
        return 0;
    // A link back to a folder above would make the scan endless.
    const std::string real = realFolder(folder);
    if (std::find(chain.begin(), chain.end(), real) != chain.end()) {
        kpi::debugLine(cSourceFile, __LINE__,
                       "Not scanning a folder inside itself: ", folder.ascii('?'));
        return 0;
    }
    chain.push_back(real);
    // First the scripts, then the folders, each sorted by its menu text.
    for (const bool folders : {false, true}) {
        std::vector<std::pair<kucs::cString, std::unique_ptr<kmva::cDMDataModel>>> items;
        for (kio::cDir dir(folder, 3); !dir.isEnd(); dir.setNext()) {
            const kucs::cString path = dir.element();
            const kucs::cString name = entryName(path);
            const kio::cFileInfo info(path);
            // A dangling link or an entry gone since the listing is no menu item.
            if (!info.exists(true, nullptr, kio::cFileInfoFlags::LastWrite) ||
                isHiddenEntry(info, name))
                continue;
            if (!folders && info.isFile(true) && isScriptName(name)) {
                kucs::cString label;
                if (!readMenuName(path, label, language))
                    label = dropTail(name, cSuffixLength);
                const kucs::cString fullPath = info.fullAbsolutePath();
                auto item = std::make_unique<kmva::cDMDataModel>(itemModelName(label));
                addIcon(*item, dropTail(fullPath, cSuffixLength) + ".png", mDefaultScriptIcon);
                item->codNode<tStringNode>("label", kmva::cDMDataModel::CodCreateLast).object() =
                    label;
                item->codNode<tStringNode>("scriptFilePath", kmva::cDMDataModel::CodCreateLast)
                    .object() = fullPath;
                items.emplace_back(label, std::move(item));
                ++found;
            } else if (folders && info.isDir(true)) {
                auto item = std::make_unique<kmva::cDMDataModel>(itemModelName(name));
                addIcon(*item, info.fullAbsolutePath() + ".png", mDefaultFolderIcon);
                const unsigned int inside = scanFolder(folder + "/" + name, *item, chain);
                if (inside == 0) {
                    kpi::debugLine(cSourceFile, __LINE__,
                                   "Nore: Not adding empty directory: ", path.ascii('?'),
                                   " to menu!");
                    continue;
                }
                item->codNode<tStringNode>("label", kmva::cDMDataModel::CodCreateLast).object() =
                    name;
                items.emplace_back(name, std::move(item));
                found += inside;
            }
        }
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return menuOrderBefore(a.first, b.first);
        });
        for (auto& entry : items)
            model.addModel(kstd::tAutoPtr<kmva::cDMDataModel>(entry.second.release()));
    }
    chain.pop_back();
    return found;
}

void cComponent::addIcon(kmva::cDMDataModel& item, const kucs::cString& iconPath,
                         tIconNode& defaultIcon) {
    if (!existsAs(kio::cFileInfo(iconPath), false)) {
        item.addNode(defaultIcon);
        return;
    }
    const kio::tFileBytes png = kio::readWholeFile(iconPath, cIconFileLimit);
    item.codNode<tIconNode>("icon", kmva::cDMDataModel::CodCreateLast)
        .object()
        .append(png.data(), png.length());
}

kmva::cAbstractNodeUI* cComponent::itemNode(const kmva::cDMDataModel& item, const char* name) {
    const kstd::cAsciiString text(name);
    return item.tryFindNodeNoPath(kmva::cDMDataModel::tNameView(text, 0));
}

kucs::cString cComponent::scriptPathOf(const kstd::cAsciiString& modelPath) {
    kmva::cDMDataModel* item = mScripts.tryFindModel(modelPath, kcs::cComponentAddr(0, 0));
    if (item == nullptr)
        return {};
    kmva::cAbstractNodeUI* node = itemNode(*item, "scriptFilePath");
    if (node == nullptr)
        return {};
    return tStringNode(*node).value();
}

bool cComponent::runScript(const kucs::cString& path) {
    if (mpRunning && !mCancelBeforeStartNew.value()) {
        cAskRestartDialog ask;
        if (!ask.ask(mCancelBeforeStartNew, mpRunning->path()))
            return false;
        retireRunning();
        refreshCommands();
    }
    const kio::tFileBytes bytes = kio::readWholeFile(path);
    const std::string text(bytes.data(), bytes.length());
    auto run = std::make_unique<cRun>(*this, path, text);
    retireRunning();
    mpRunning = std::move(run);
    refreshCommands();
    return true;
}

void cComponent::runAndRemember(const kucs::cString& path) {
    // The restart entry names the script started last, from the moment it runs.
    if (!runScript(path))
        return;
    mLastScript = path;
    refreshCommands();
}

void cComponent::retireRunning() {
    if (!mpRunning)
        return;
    // The host may be running the step that led here: it goes with the cleanup work.
    mpRunning->retire();
    mRetired.push_back(std::move(mpRunning));
    startCleanup();
}

void cComponent::startCleanup() { mCleanupWork.start(0, kpi::cWork::SingleTask); }

void cComponent::refreshCommands() {
    cAbstractKovApp& app = moduleMgr().app();
    mExecLastAgain.properties().setEnabled(mLastScript != kucs::cString());
    if (mLastScript != kucs::cString()) {
        kucs::cLIMessage caption;
        caption << "$KTR$Res&tart last script (%name%)"
                << asWrittenInMenu(kio::cFileInfo(mLastScript).fileName());
        mExecLastAgainCaption = app.liLocale().translate(caption);
    } else {
        mExecLastAgainCaption =
            app.liLocale().translate(kstd::cAsciiString("$KTR$Res&tart last script"));
    }
    mCancelScript.properties().setEnabled(mpRunning != nullptr);
    const kucs::cString autoStart = mAutoStartFullPath.value();
    mClearAutoStart.properties().setEnabled(autoStart != kucs::cString());
    mAutoStartScriptName =
        autoStart != kucs::cString()
            ? kio::cFileInfo(autoStart).fileName()
            : app.liLocale().translate(kstd::cAsciiString("$KTR$(no auto start)"));
}

piVoid cComponent::sltLocaleChanged() {
    refreshCommands();
    // The scripts' menu names follow the language.
    (void)sltRescan();
    return {};
}

void cComponent::log(const char* kind, const kucs::cLIMessage& message) {
    mLog.writeMessage(kind, message);
}

piVoid cComponent::sltRescan() {
    mRescanWork = kpi::schedule(krmi::slotCall(*this, &tSelf::sltDeferredRescan), 0,
                                "Deploy tools scripts menu later...");
    return {};
}

piVoid cComponent::sltDeferredRescan() {
    rescan();
    return {};
}

piVoid cComponent::sltLaunchScriptModelPath(const kucs::cString& modelPath) {
    const kucs::cString path = scriptPathOf(modelPath.ascii('?'));
    if (path == kucs::cString())
        return {};
    runAndRemember(path);
    return {};
}

piVoid cComponent::sltShowScriptDialog() {
    cManageScriptsDialog dialog(*this, mScripts);
    dialog.show();
    const kucs::cString path = scriptPathOf(dialog.result());
    if (path == kucs::cString())
        return {};
    runAndRemember(path);
    return {};
}

piVoid cComponent::sltExecLastAgain() {
    if (mLastScript != kucs::cString())
        (void)runScript(mLastScript);
    return {};
}

piVoid cComponent::sltAutoStart() {
    const kucs::cString path = mAutoStartFullPath.value();
    kucs::cLIMessage message;
    message << "$KTR$Starting auto-start script %s%." << path;
    log("message", message);
    (void)runScript(path);
    return {};
}

piVoid cComponent::sltCancelScript() {
    if (mpRunning && !mpRunning->hasEnded()) {
        kucs::cLIMessage message;
        message << "$KTR$The tools script %file% was stopped." << mpRunning->path();
        log("message", message);
    }
    retireRunning();
    refreshCommands();
    return {};
}

piVoid cComponent::sltClearAutoStart() {
    mAutoStartFullPath = kucs::cString();
    refreshCommands();
    return {};
}

piVoid cComponent::sltSelectAutoStart() {
    kpi::debugLine(cSourceFile, __LINE__, "TODO: Launch select dialog...");
    cSelectScriptAutoStartDlg dialog(*this, mScripts);
    dialog.show();
    const kucs::cString path = scriptPathOf(dialog.result());
    if (path == kucs::cString())
        return {};
    mAutoStartFullPath = path;
    refreshCommands();
    return {};
}

void cComponent::onMessage(const kucs::cLIMessage& message) { log("message", message); }

void cComponent::onError(const kucs::cString& path, const kstd::cAbstractException* e) {
    if (e != nullptr) {
        // The script's file, then the error with its place and reason: in the message view
        // and in the error dialog.
        kucs::cLIMessage header;
        header << "$KTR$The tools script %file% failed:" << path;
        kstd::cRuntimeException error(header, nullptr, 0);
        error.link(*e);
        cAbstractKovApp& app = moduleMgr().app();
        kucs::cString text;
        error.createMessage(text, kucs::cString(" "), 1, &app.liLocale());
        kucs::cLIMessage message;
        message << "$KNTR$%s%" << text;
        log("error", message);
        app.sigException(error);
    }
    kpi::debugLine(cSourceFile, __LINE__,
                   "Will start script manage... in level: ", kpi::system().workQueue.level());
    startCleanup();
}

void cComponent::onFinished() {
    startCleanup();
    kucs::cLIMessage message;
    message << "$KTR$Script has been finished.";
    log("debug", message);
}

piVoid cComponent::sltCleanup() {
    // A script may be inside a modal form's nested loop: its host must outlive that loop.
    if (kpi::system().workQueue.level() >= 2) {
        mCleanupWork.start(100, kpi::cWork::SingleTask);
        return {};
    }
    mRetired.clear();
    // Only an ended script: one started after the end was reported keeps running.
    if (mpRunning && mpRunning->hasEnded())
        mpRunning.reset();
    refreshCommands();
    return {};
}

} // namespace kscript
