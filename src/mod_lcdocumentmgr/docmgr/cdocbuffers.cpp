// The control models of a document's buffers: creating and dropping them with the buffer
// nodes of "Buffer", and their file actions, dialogs and file watch.
#include "cdocbuffers.h"

#include "cdochubexceptions.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cfilewatch.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/systembytes.h"
#include "lib_vmmfilesupport/vmmbufferfile.h"
#include "lib_vmmfilesupport/vmmfileformats.h"
#include "lib_vmmfilesupport/vmmfilesupportbase.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mod_lcdocumentmgr/docmgr/cdialogfolders.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvform.h"
#include "mva2/kov_mva/view/cdvformbase.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kdoc {

namespace {

using tAction = piVoid (cDocBuffers::tBufferOptions::*)();

void connectAction(kmva::cAbstractNodeUI& node, cDocBuffers::tBufferOptions& options,
                   tAction action) {
    node.sigChanged().connect(
        krmi::cDirectLocalSlotCall0<cDocBuffers::tBufferOptions, piVoid>(options, action), 1);
}

/// The format object of index for file; an index no format has refuses the action.
kstd::tAutoPtr<cVMMAbstractFile> formatOf(const kucs::cString& file, std::uint64_t index) {
    kstd::tAutoPtr<cVMMAbstractFile> format =
        index > UINT32_MAX ? kstd::tAutoPtr<cVMMAbstractFile>()
                           : createFileFormat(file, static_cast<std::uint32_t>(index));
    if (!format.get())
        cDocHubExceptions::throwNoFileFormat(index);
    return format;
}

/// Sets a flag for its lifetime; clears it only while its owner, told by alive, still lives.
class cAskingGuard {
public:
    cAskingGuard(bool& flag, std::shared_ptr<bool> alive) : mFlag(flag), mpAlive(std::move(alive)) {
        mFlag = true;
    }
    cAskingGuard(const cAskingGuard&) = delete;
    cAskingGuard& operator=(const cAskingGuard&) = delete;
    ~cAskingGuard() {
        if (*mpAlive)
            mFlag = false;
    }

private:
    bool& mFlag;
    std::shared_ptr<bool> mpAlive;
};

/// name followed by "Ctrl".
kstd::cAsciiString ctrlName(const kstd::cAsciiString& name) {
    kstd::cAsciiString ctrl(name);
    ctrl += "Ctrl";
    return ctrl;
}

} // namespace

cDocBuffers::cDocBuffers(kmva::cDMDataModel& docModel, kmva::cDVAbstractDataViewMgr* viewMgr,
                         kucs::cLILocale* locale)
    : mDocModel(docModel), mpViewMgr(viewMgr), mpLocale(locale) {
    mDocModel.sigSubModelRegistered().connect(
        krmi::slotCall(*this, &cDocBuffers::sltSubModelRegistered), 1);
}

cDocBuffers::~cDocBuffers() = default;

void cDocBuffers::log(const kstd::cAsciiString& kind, const kucs::cLIMessage& message,
                      const kstd::cAbstractException* cause) {
    try {
        // The chain as the headless job prints it: the message, then one "because:" per cause.
        cLoggerHandlerModelNode logger(kpi::system().app().componentMgr());
        logger.writeMessage(kind, message);
        for (const kstd::cAbstractException* at = cause; at != nullptr; at = at->history()) {
            kucs::cString text;
            kstd::cAbstractException::createMessage(*at, text, 0, mpLocale);
            logger.writeMessage(kind, kucs::cLIMessage() << "$KTR$    because: %text%" << text);
        }
    } catch (const kstd::cAbstractException& logFailed) {
        logFailed.dump();
    }
}

void cDocBuffers::reportFailure(const kstd::cAbstractException& e) {
    // Without a log the dialog below still shows the failure.
    logFailure(e);
    kpi::system().app().sigException(e);
}

void cDocBuffers::logFailure(const kstd::cAbstractException& e) {
    kucs::cString text;
    kstd::cAbstractException::createMessage(e, text, 0, mpLocale);
    log("error", kucs::cLIMessage() << "$KNTR$%text%" << text, e.history());
}

namespace {

/// Closes the running question with code when the node it is connected to fires (a button
/// that is not the form's accept button).
class cCloseAnswer : public krmi::cConnectable {
public:
    explicit cCloseAnswer(unsigned int answer) noexcept : code(answer) {}
    piVoid sltClose() {
        if (running)
            running->requestClose(code);
        return {};
    }
    unsigned int code;
    kmva::cDVFormBase* running = nullptr;
};

/// A question's parameter "prm" (model "Prm"): the message node "sMessage" holding the
/// question and a node named answerNode that closes the running form with answerCode when
/// it fires (a button other than the form's accept button).
class cQuestion {
public:
    cQuestion(const char* answerNode, unsigned int answerCode, const kucs::cLIMessage& question)
        : mAnswerNode(answerNode), mAnswer(answerCode) {
        mPrm.addNode(mMessage);
        mPrm.addNode(mAnswerNode);
        mMessage.object() = question;
        mAnswerNode.sigChanged().connect(krmi::slotCall(mAnswer, &cCloseAnswer::sltClose), 1);
        mArgs.setParameter("prm", mPrm);
    }
    cQuestion(const cQuestion&) = delete;
    cQuestion& operator=(const cQuestion&) = delete;

    /// Shows form with args in locale until it closes; its answer.
    unsigned int ask(kmva::cDVAbstractDataViewMgr& views, const char* form,
                     kucs::cLILocale& locale) {
        return views.executeForm(kucs::cString(form), locale, mArgs, &mAnswer.running, nullptr,
                                 nullptr);
    }
    /// The form's parameters: "prm", and what the caller adds.
    kmva::cDVDataViewArgList& args() noexcept { return mArgs; }

private:
    kmva::cDMDataModel mPrm{"Prm"};
    // Writable: a label greys a node it cannot write.
    kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties> mMessage{"sMessage"};
    kmva::tGenericNode<piVoid, kmva::cBasicModelProperties> mAnswerNode;
    cCloseAnswer mAnswer;
    kmva::cDVDataViewArgList mArgs;
};

} // namespace

kmva::cDVAbstractDataViewMgr& cDocBuffers::views() const {
    return mpViewMgr ? *mpViewMgr : kpi::system().app().dataViewMgr();
}

kucs::cLILocale& cDocBuffers::uiLocale() const {
    return mpLocale ? *mpLocale : kpi::system().app().liLocale();
}

kucs::cString cDocBuffers::documentTitle() const {
    return mDocumentTitle ? mDocumentTitle() : kucs::cString();
}

cDocBuffers::eDropAnswer cDocBuffers::askSave(const kucs::cLIMessage& question) {
    cQuestion asked("discard", static_cast<unsigned int>(eDropAnswer::Discard), question);
    const auto chosen =
        static_cast<eDropAnswer>(asked.ask(views(), "DocMgr/askSaveBuffers.xui", uiLocale()));
    return chosen == eDropAnswer::Save || chosen == eDropAnswer::Discard ? chosen
                                                                         : eDropAnswer::Cancel;
}

bool cDocBuffers::saveAll(const std::vector<tBufferOptions*>& changed) {
    try {
        for (tBufferOptions* o : changed)
            if (!o->saveChanges())
                return false;
    } catch (const kstd::cAbstractException& e) {
        reportFailure(e);
        return false;
    }
    return true;
}

kucs::cString cDocBuffers::saveTargets(const std::vector<tBufferOptions*>& changed) {
    kucs::cString names;
    for (tBufferOptions* o : changed) {
        if (names.length() != 0)
            names += kucs::cString("; ");
        names += o->saveTarget();
    }
    return names;
}

bool cDocBuffers::hasUnsavedChanges() {
    return std::any_of(mOptions.begin(), mOptions.end(),
                       [](const std::unique_ptr<tBufferOptions>& o) { return o->isModified(); });
}

bool cDocBuffers::confirmDrop(const kucs::cString& document) {
    std::vector<tBufferOptions*> changed;
    for (const std::unique_ptr<tBufferOptions>& o : mOptions)
        if (o->isModified())
            changed.push_back(o.get());
    if (changed.empty() || views().isSuppressGUI())
        return true;
    const eDropAnswer chosen =
        askSave(kucs::cLIMessage() << "$KTR$The document \"%document%\" has unsaved changes in "
                                      "%buffers%. Save them before it closes?"
                                   << document << saveTargets(changed));
    if (chosen == eDropAnswer::Discard)
        return true;
    if (chosen != eDropAnswer::Save)
        return false;
    return saveAll(changed);
}

bool cDocBuffers::confirmRead(const kstd::cAsciiString& buffer) {
    const kstd::cAsciiString ctrl = ctrlName(buffer);
    const auto found =
        std::find_if(mOptions.begin(), mOptions.end(),
                     [&](const std::unique_ptr<tBufferOptions>& o) { return o->ctrlModel().name() == ctrl; });
    if (found == mOptions.end())
        cDocHubExceptions::throwNoSuchBuffer(buffer);
    if (!(*found)->isEdited() || views().isSuppressGUI())
        return true;
    const std::vector<tBufferOptions*> self{found->get()};
    const eDropAnswer chosen =
        askSave(kucs::cLIMessage() << "$KTR$The document \"%document%\" has unsaved changes in "
                                      "%buffers%. Save them before the chip is read into it?"
                                   << documentTitle() << saveTargets(self));
    if (chosen == eDropAnswer::Discard)
        return true;
    return chosen == eDropAnswer::Save && saveAll(self);
}

piVoid cDocBuffers::sltSubModelRegistered(kmva::cDMDataModel& model) {
    if (!(model.name() == "Buffer"))
        return {};
    mBufferModel.set(model);
    model.sigElementRegistered().connect(krmi::slotCall(*this, &cDocBuffers::sltElementRegistered),
                                         1);
    // Only the first "Buffer" sub-model is ever watched.
    mDocModel.sigSubModelRegistered().disconnect(*this);
    return {};
}

piVoid cDocBuffers::sltElementRegistered(const kmva::cDMDataModel&, kmva::cAbstractNodeUI& node) {
    kmva::cDMDataModel* buffers = mBufferModel.get();
    const kstd::cAsciiString type = node.typeName();
    if (!buffers || !(type == "cVMMLogical" || type == "cVMMPhysical"))
        return {};
    node.sigInvalid().connect(krmi::slotCall(*this, &cDocBuffers::sltNodeInvalid), 1);
    mOptions.push_back(std::make_unique<tBufferOptions>(*this, *buffers, node));
    return {};
}

piVoid cDocBuffers::sltNodeInvalid(const kmva::cAbstractNodeUI& node) {
    const kstd::cAsciiString name = ctrlName(node.name());
    std::erase_if(mOptions, [&](const std::unique_ptr<tBufferOptions>& o) {
        return o->ctrlModel().name() == name;
    });
    return {};
}

cDocBuffers::tBufferOptions::tBufferOptions(cDocBuffers& owner, kmva::cDMDataModel& bufferModel,
                                            kmva::cAbstractNodeUI& bufferNode)
    : mOwner(owner), mCtrlModel(ctrlName(bufferNode.name()), bufferModel, nullptr), mName("name"),
      mLoadFromFileDialog("loadFromFileDialog"), mPatchFromFileDialog("patchFromFileDialog"),
      mLoadFromFile("loadFromFile"), mPatchFromFile("patchFromFile"), mReload("reload"),
      mDetach("detach"), mSave("save"), mSaveAsDialog("saveAsDialog"), mSaveAs("saveAs"),
      mWatchLoadedFile("watchLoadedFile", true),
      mAutoReloadWatchedFile("autoReloadWatchedFile", false), mFileState("fileState"),
      mModified("modified", false) {
    const kstd::cAsciiString type = bufferNode.typeName();
    if (type == "cVMMLogical")
        mpLogicalNode = std::make_unique<kmva::cDMVMMLogical>(bufferNode);
    else if (type == "cVMMPhysical")
        mpPhysicalNode = std::make_unique<kmva::cDMVMMPhysical>(bufferNode);
    else
        cDocHubExceptions::throwNotABufferNode(type);
    mName = kucs::cString(bufferNode.name(), '?');

    kmva::cAbstractNodeUI* const nodes[] = {&mName,
                                            &mLoadFromFileDialog,
                                            &mPatchFromFileDialog,
                                            &mLoadFromFile,
                                            &mPatchFromFile,
                                            &mReload,
                                            &mDetach,
                                            &mSave,
                                            &mSaveAsDialog,
                                            &mSaveAs,
                                            &mWatchLoadedFile,
                                            &mAutoReloadWatchedFile};
    for (kmva::cAbstractNodeUI* node : nodes)
        mCtrlModel.addNode(*node);
    mCtrlModel.addNode(mFileState);
    mCtrlModel.addNode(mModified);
    mLoadFromFile.addAspect("UI", "Loads a file which replaces current contents.");
    mPatchFromFile.addAspect("UI", "Loads a file which is patched (merged) with current buffer.");
    mReload.addAspect("UI", "Reload file currently loaded.");
    mDetach.addAspect("UI", "Detach file from buffer.");
    mSave.addAspect("UI", "Save file currently loaded.");
    mSaveAs.addAspect("UI", "Save buffer to new file.");
    mWatchLoadedFile.addAspect("UI", "Let application watch for file changed.");
    mAutoReloadWatchedFile.addAspect("UI", "Reload file automaticaly when file has been changed.");

    using tSelf = tBufferOptions;
    connectAction(mLoadFromFile, *this, &tSelf::sltLoadFromFile);
    connectAction(mPatchFromFile, *this, &tSelf::sltPatchFromFile);
    connectAction(mReload, *this, &tSelf::sltReload);
    connectAction(mDetach, *this, &tSelf::sltDetach);
    connectAction(mSave, *this, &tSelf::sltSave);
    connectAction(mSaveAs, *this, &tSelf::sltSaveAs);
    connectAction(mWatchLoadedFile, *this, &tSelf::sltUpdateWatch);
    connectAction(mAutoReloadWatchedFile, *this, &tSelf::sltUpdateWatch);
    connectAction(mLoadFromFileDialog, *this, &tSelf::sltLoadFromFileDialog);
    connectAction(mPatchFromFileDialog, *this, &tSelf::sltPatchFromFileDialog);
    connectAction(mSaveAsDialog, *this, &tSelf::sltSaveAsDialog);
    // Without UI data the buffer throws "No ui data!" and no control model stays.
    vm().uiData().sigUIDataChanged.connect(krmi::slotCall(*this, &tSelf::sltUIDataChanged), 1);
    sltUIDataChanged();
}

cDocBuffers::tBufferOptions::~tBufferOptions() { *mpAlive = false; }

cAbstractVM& cDocBuffers::tBufferOptions::vm() {
    if (mpLogicalNode)
        return mpLogicalNode->object();
    if (mpPhysicalNode)
        return mpPhysicalNode->object();
    cDocHubExceptions::throwNoBufferNode();
}

bool cDocBuffers::tBufferOptions::isModified() {
    const cVMUIData* ui = uiData();
    return ui && ui->isModified();
}

bool cDocBuffers::tBufferOptions::isEdited() {
    const cVMUIData* ui = uiData();
    return ui && ui->isEdited();
}

kucs::cString cDocBuffers::tBufferOptions::bufferName() { return mName.value(); }

kucs::cString cDocBuffers::tBufferOptions::changeName() {
    const cVMUIData* ui = uiData();
    if (!ui || ui->isEdited() || !ui->isReadFromDevice())
        return bufferName();
    return mOwner.uiLocale().translate(kucs::cLIMessage()
                                       << "$KTR$%buffer% (read from the chip, not saved)"
                                       << bufferName());
}

kucs::cString cDocBuffers::tBufferOptions::saveTarget() {
    const cVMUIData* ui = uiData();
    // saveChanges() decides the same way
    kucs::cLIMessage target;
    if (ui && ui->file().length() != 0)
        target << "$KTR$%buffer%: Save writes over %file%" << changeName() << ui->file();
    else
        target << "$KTR$%buffer%: Save asks for a file name" << changeName();
    return mOwner.uiLocale().translate(target);
}

bool cDocBuffers::tBufferOptions::saveChanges() {
    const cVMUIData* ui = uiData();
    if (!ui)
        return true;
    if (ui->file().length() != 0)
        saveAttached();
    else
        runDialogAction(11, true, mSaveAs, saveAsCaption()); // reports its own failure
    return !isModified();
}

kucs::cString cDocBuffers::tBufferOptions::saveAsCaption() {
    return mOwner.uiLocale().translate(kucs::cLIMessage() << "$KTR$Save %buffer% as..."
                                                          << bufferName());
}

void cDocBuffers::tBufferOptions::logFileAction(const char* key, const kucs::cString& file) {
    mOwner.log("message",
               kucs::cLIMessage() << key << mOwner.documentTitle() << bufferName() << file,
               nullptr);
}

cVMUIData* cDocBuffers::tBufferOptions::uiData() {
    return dynamic_cast<cVMUIData*>(vm().hasUIData());
}

cVMUIData* cDocBuffers::tBufferOptions::attachedUIData() {
    cVMUIData* ui = uiData();
    if (ui && ui->file().length() == 0)
        cDocHubExceptions::throwNoFilenameSet();
    return ui;
}

void cDocBuffers::tBufferOptions::attach(const kucs::cString& file, std::uint32_t index) {
    if (cVMUIData* ui = uiData()) {
        ui->setFile(file, index);
        ui->clearModified();
    }
}

void cDocBuffers::tBufferOptions::load(const kucs::cString& file, std::uint32_t index) {
    kstd::tAutoPtr<cVMMAbstractFile> format = formatOf(file, index);
    // The format found for index 0 is recorded, so that reload and save-as keep it.
    const std::uint32_t found = index != 0 ? index : vmmFileFormatIndex(*format);
    // A file without an image (text named ".hex") fails; the buffer keeps its content.
    loadBufferImage(file, *format, found, vm());
    attach(file, found);
    mLoadWarnings = format->warnings();
}

void cDocBuffers::tBufferOptions::noteLoadWarnings(const kucs::cString& file) {
    mLoadNote = kucs::cLIMessage();
    kucs::cLILocale& locale = mOwner.uiLocale();
    for (const cVMMFileWarning& warning : mLoadWarnings) {
        const kucs::cString placed = locale.translate(vmmPlacedWarning(file, warning, &locale));
        mOwner.log("warning",
                   kucs::cLIMessage() << "$KTR$%document%: %buffer%: %warning%"
                                      << mOwner.documentTitle() << bufferName() << placed,
                   nullptr);
        // The buffer line names the file alone.
        if (mLoadNote.key().length() == 0)
            mLoadNote = kucs::cLIMessage()
                        << "$KNTR$%warning%"
                        << locale.translate(vmmPlacedWarning(kio::cFileInfo(file).fileName(),
                                                             warning, &locale));
    }
    mLoadWarnings.clear();
    mFileState = mLoadNote;
}

piVoid cDocBuffers::tBufferOptions::sltLoadFromFile() {
    const std::uint64_t index = mLoadFromFile.properties().currentIndex();
    if (index > UINT32_MAX)
        cDocHubExceptions::throwNoFileFormat(index);
    load(mLoadFromFile.value(), static_cast<std::uint32_t>(index));
    logFileAction("$KTR$%document%: %buffer% loaded from \"%file%\".", mLoadFromFile.value());
    sltUpdateWatch();
    noteLoadWarnings(mLoadFromFile.value());
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltPatchFromFile() {
    const kucs::cString file = mPatchFromFile.value();
    kstd::tAutoPtr<cVMMAbstractFile> format =
        formatOf(file, mPatchFromFile.properties().currentIndex());
    mergeBufferFromFile(file, *format, vm());
    // The buffer no longer equals its file: an unsaved change of the user's.
    if (cVMUIData* ui = uiData())
        ui->markEdited();
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltReload() {
    cVMUIData* ui = attachedUIData();
    if (!ui)
        return {};
    // Unsaved changes go only when the user says so; an open question decides alone.
    if (isModified() && !mOwner.views().isSuppressGUI()) {
        if (mAsking)
            return {};
        const kio::cFileInfo info(ui->file());
        const std::optional<unsigned int> answer = askReload(
            "askReloadOverChanges.xui",
            kucs::cLIMessage() << "$KTR$%buffer% has unsaved changes that a reload of "
                                  "\"%FileName%\" discards (%FullPath%). Reload the file into "
                                  "the buffer?"
                               << changeName() << info.fileName() << ui->file());
        if (answer != 1u)
            return {};
    }
    reloadFile();
    return {};
}

void cDocBuffers::tBufferOptions::reloadFile() {
    if (cVMUIData* ui = attachedUIData()) {
        const kucs::cString file = ui->file();
        load(file, ui->formatIndex());
        logFileAction("$KTR$%document%: %buffer% reloaded from \"%file%\".", file);
        noteLoadWarnings(file);
    }
}

std::optional<unsigned int>
cDocBuffers::tBufferOptions::askReload(const char* form, const kucs::cLIMessage& question) {
    // With unsaved changes Keep is the form's accept button (Return); Reload fires "reload".
    cQuestion asked("reload", 1, question);
    // "Always reload" of the file-changed question is the buffer's own option.
    asked.args().setParameter("ctrl", mCtrlModel);
    const std::shared_ptr<bool> alive = mpAlive;
    unsigned int answer = 0;
    {
        const cAskingGuard asking(mAsking, alive);
        answer = asked.ask(mOwner.views(), form, mOwner.uiLocale());
    }
    // The document may have gone while the question was open.
    if (!*alive)
        return std::nullopt;
    return answer;
}

piVoid cDocBuffers::tBufferOptions::sltDetach() {
    if (cVMUIData* ui = uiData()) {
        // No file, nothing to watch: a file that is gone is forgotten too.
        mpFileWatch.reset();
        mLoadNote = kucs::cLIMessage();
        mFileState = kucs::cLIMessage();
        ui->setFile(kucs::cString(), 0);
    }
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltSave() {
    try {
        saveAttached();
    } catch (const kstd::cAbstractException& e) {
        // The error display shows it (Ctrl+S, the menu); Log Messages keep it too.
        mOwner.logFailure(e);
        throw;
    }
    return {};
}

void cDocBuffers::tBufferOptions::saveAttached() {
    cVMUIData* ui = attachedUIData();
    if (!ui)
        return;
    const kucs::cString file = ui->file();
    const std::uint32_t index = ui->formatIndex();
    kstd::tAutoPtr<cVMMAbstractFile> format = formatOf(file, index);
    saveInto(file, *format, index);
}

bool cDocBuffers::tBufferOptions::mayReplaceLoadedFile(const kucs::cString& file) {
    if (mOwner.views().isSuppressGUI())
        return true;
    const std::string target = kucs::systemBytes(file, '?');
    for (const std::unique_ptr<tBufferOptions>& other : mOwner.mOptions) {
        const cVMUIData* ui = other.get() != this ? other->uiData() : nullptr;
        std::error_code error;
        if (ui == nullptr || ui->file().length() == 0 ||
            !std::filesystem::equivalent(target, kucs::systemBytes(ui->file(), '?'), error))
            continue;
        // The image to program would become what this buffer holds (the chip's read-back).
        cQuestion asked("replace", 1,
                        kucs::cLIMessage()
                            << "$KTR$\"%file%\" is the file loaded into %other%. Replace it "
                               "with %buffer%?"
                            << file << other->bufferName() << bufferName());
        return asked.ask(mOwner.views(), "DocMgr/askReplaceLoadedFile.xui", mOwner.uiLocale()) ==
               1;
    }
    return true;
}

void cDocBuffers::tBufferOptions::saveInto(const kucs::cString& file, cVMMAbstractFile& format,
                                           std::uint32_t index) {
    if (!mayReplaceLoadedFile(file))
        return;
    try {
        saveBufferToFile(file, format, vm(), index, 0, 0);
    } catch (const kstd::cAbstractException& e) {
        // the format's and the file layer's failures name neither the buffer nor its file
        cDocHubExceptions::throwUnableToSave(bufferName(), file, e);
    }
    attach(file, index);
    logFileAction("$KTR$%document%: %buffer% saved to \"%file%\".", file);
    // The file now ends as written.
    mLoadNote = kucs::cLIMessage();
    sltUpdateWatch();
}

piVoid cDocBuffers::tBufferOptions::sltSaveAs() {
    kucs::cString file = mSaveAs.value();
    std::uint64_t index = mSaveAs.properties().currentIndex();
    // An extension that names a format that writes wins; else the chosen format, or the
    // format of the attached file.
    const kucs::cString extension = kio::cFileInfo(file).fileExtension();
    if (extension.length() > 1) {
        kucs::cString bare(extension);
        bare.erase(0, 1);
        bare.lowerCase();
        const kstd::cAsciiString ascii = bare.ascii('?');
        const cVMMFileFormat* named =
            vmmFileFormatByExtension({ascii.c_str(), ascii.length()}, true);
        if (named && named->create()->canSave())
            index = named->index;
    }
    if (index == 0)
        if (cVMUIData* ui = uiData())
            index = ui->formatIndex();
    if (index == 0)
        cDocHubExceptions::throwNoSaveFormat(file);
    kstd::tAutoPtr<cVMMAbstractFile> format = formatOf(file, index);
    if (extension.length() == 0)
        format->addDefaultExtension(file);
    saveInto(file, *format, static_cast<std::uint32_t>(index));
    return {};
}

void cDocBuffers::tBufferOptions::runFileDialog(unsigned int dialog, bool withFileName,
                                                tTextNode& target, const kucs::cString& caption) {
    using tIndexNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
    const bool save = dialog == 11;
    // The save dialog lists the formats that write; its places map to format indexes.
    const std::vector<const cVMMFileFormat*> writers =
        save ? vmmSaveDialogFormats() : std::vector<const cVMMFileFormat*>();
    kmva::cDMDataModel data("data");
    tTextNode filter("sFileFilter",
                     kucs::cString((save ? vmmSaveDialogFilter() : vmmFileDialogFilter()).c_str()));
    tTextNode fileName("sFileName");
    tTextNode captionNode("sCaption", caption);
    data.addNode(filter);
    data.addNode(fileName);
    data.addNode(captionNode);
    cVMUIData* ui = uiData();
    if (ui && withFileName)
        fileName = ui->file();
    if (save && ui) {
        // The attached file's format is selected at the start.
        tIndexNode& start = data.codNode<tIndexNode>("iFilterIndex", kmva::cDMDataModel::CodReuse);
        for (std::size_t place = 0; place < writers.size(); ++place)
            if (writers[place]->index == ui->formatIndex())
                start = static_cast<std::int64_t>(place);
    }
    if (!kmva::execFileDialog(dialog, cBufferFiles, data))
        return;
    kmva::cAbstractNodeUI* chosenIndex = data.tryFindNode("iFilterIndex", kcs::cComponentAddr());
    std::int64_t index = chosenIndex ? tIndexNode(*chosenIndex).value() : 0;
    if (index < 0)
        index = 0;
    if (save)
        index = static_cast<std::size_t>(index) < writers.size()
                    ? writers[static_cast<std::size_t>(index)]->index
                    : 0;
    const kucs::cString chosen = fileName.value();
    target.properties().setCurrentIndex(static_cast<std::uint64_t>(index));
    target = chosen;
}

void cDocBuffers::tBufferOptions::runDialogAction(unsigned int dialog, bool withFileName,
                                                  tTextNode& target, const kucs::cString& caption) {
    try {
        runFileDialog(dialog, withFileName, target, caption);
    } catch (const kstd::cAbstractException& e) {
        // The model's "Unable to change model "<node>"!" around the action's failure tells
        // the user nothing: the action's own failure is shown.
        kstd::cAsciiString text;
        if (const kucs::cLIMessage* message = e.liMessage())
            message->untranslated(text);
        kstd::cAsciiString wrapper("Unable to change model \"");
        wrapper += target.name();
        wrapper += "\"!";
        const bool wrapped = e.history() != nullptr && text == wrapper;
        mOwner.reportFailure(wrapped ? *e.history() : e);
    }
}

piVoid cDocBuffers::tBufferOptions::sltLoadFromFileDialog() {
    // Another file over unsaved changes: they are saved, dropped or kept as the user says.
    if (isModified() && !mOwner.views().isSuppressGUI()) {
        const std::vector<tBufferOptions*> self{this};
        const eDropAnswer chosen = mOwner.askSave(
            kucs::cLIMessage() << "$KTR$The document \"%document%\" has unsaved changes in "
                                  "%buffers%. Save them before another file is loaded?"
                               << mOwner.documentTitle() << saveTargets(self));
        if (chosen == eDropAnswer::Cancel)
            return {};
        if (chosen == eDropAnswer::Save && !mOwner.saveAll(self))
            return {};
    }
    runDialogAction(10, true, mLoadFromFile);
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltPatchFromFileDialog() {
    runDialogAction(10, false, mPatchFromFile);
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltSaveAsDialog() {
    runDialogAction(11, true, mSaveAs, saveAsCaption());
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltUpdateWatch() {
    cVMUIData* ui = uiData();
    if (!ui)
        return {};
    mpFileWatch.reset();
    mFileState = mLoadNote;
    // Nothing to watch while no file is attached.
    if (!mWatchLoadedFile.value() || ui->file().length() == 0)
        return {};
    mpFileWatch = std::make_unique<kio::cFileWatch>(ui->file());
    mpFileWatch->sigChanged.connect(krmi::slotCall(*this, &tBufferOptions::sltFileChanged), 1);
    mpFileWatch->sigGone.connect(krmi::slotCall(*this, &tBufferOptions::sltFileGone), 1);
    mpFileWatch->start(500);
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltFileGone(const kstd::cAbstractException& cause) {
    cVMUIData* ui = uiData();
    if (!ui)
        return {};
    mFileState = kucs::cLIMessage() << "$KTR$The file \"%file%\" is gone."
                                    << kio::cFileInfo(ui->file()).fileName();
    mOwner.log("warning",
               kucs::cLIMessage() << "$KTR$The file \"%file%\" loaded into %buffer% is gone. The "
                                     "buffer keeps its data; once the file is back, it counts as "
                                     "changed."
                                  << ui->file() << kucs::cString(ui->name(), '?'),
               &cause);
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltFileChanged() {
    mFileState = mLoadNote;
    // Unsaved changes are never dropped without a question.
    const bool changed = isModified();
    if (mAutoReloadWatchedFile.value() && !changed) {
        // A file that no longer loads keeps the buffer as it is, and is reported as a
        // failed reload of the question is.
        try {
            if (cVMUIData* ui = attachedUIData()) {
                const kucs::cString file = ui->file();
                load(file, ui->formatIndex());
                logFileAction("$KTR$%document%: %buffer% reloaded from \"%file%\", which changed "
                              "on disk (always reload).",
                              file);
                noteLoadWarnings(file);
            }
        } catch (const kstd::cAbstractException& e) {
            mOwner.reportFailure(e);
        }
        return {};
    }
    if (mAsking)
        return {};
    kucs::cLIMessage question;
    if (cVMUIData* ui = uiData()) {
        // Several documents may hold the file: the question names the one that asks.
        const kio::cFileInfo info(ui->file());
        if (changed)
            question = kucs::cLIMessage()
                       << "$KTR$%document%: the file \"%FileName%\" has changed on disk "
                          "(%FullPath%). %buffer% has unsaved changes that a reload discards. "
                          "Reload the file?"
                       << mOwner.documentTitle() << info.fileName() << ui->file()
                       << changeName();
        else
            question = kucs::cLIMessage()
                       << "$KTR$%document%: the file \"%FileName%\" has changed on disk "
                          "(%FullPath%). Reload it into %buffer%?"
                       << mOwner.documentTitle() << info.fileName() << ui->file()
                       << bufferName();
    }
    // "Always reload" of the question is the buffer's own option; it holds only with Reload.
    const bool always = mAutoReloadWatchedFile.value();
    // With unsaved changes, Keep is the default.
    const std::optional<unsigned int> answer =
        askReload(changed ? "askBeforeReloadChanged.xui" : "askBeforeReload.xui", question);
    if (!answer)
        return {};
    if (*answer == 1) {
        try {
            reloadFile();
        } catch (const kstd::cAbstractException& e) {
            mOwner.reportFailure(e);
        }
    } else if (mAutoReloadWatchedFile.value() != always) {
        mAutoReloadWatchedFile = always;
    }
    return {};
}

piVoid cDocBuffers::tBufferOptions::sltUIDataChanged() {
    cVMUIData* ui = uiData();
    const bool attached = ui && ui->file().length() != 0;
    for (kmva::cAbstractNodeUI* node :
         {static_cast<kmva::cAbstractNodeUI*>(&mSave),
          static_cast<kmva::cAbstractNodeUI*>(&mWatchLoadedFile),
          static_cast<kmva::cAbstractNodeUI*>(&mAutoReloadWatchedFile),
          static_cast<kmva::cAbstractNodeUI*>(&mReload),
          static_cast<kmva::cAbstractNodeUI*>(&mDetach)})
        node->basicProperties().setEnabled(attached);
    if (ui)
        mName = kucs::cString(ui->name(), '?');
    if (mModified.value() != isModified())
        mModified = isModified();
    return {};
}

} // namespace kdoc
