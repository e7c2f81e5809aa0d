// The component "DocMgr": the document registry and keys, creating and removing documents,
// the public slots and signals, the busy poll, the database root, and the project and
// buffer slots with the list of running project imports.
#include "ccomponent.h"

#include "cdialogfolders.h"
#include "cdocdata.h"
#include "cdochubexceptions.h"
#include "cdocument.h"
#include "docmgrdebug.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/io/cpath.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clitranslationscanner.h"
#include "mod_lcdocumentmgr/project/cprjimporttask.h"
#include "mod_lcdocumentmgr/project/cprjmultistep.h"
#include "mod_lcdocumentmgr/project/export/cexportdialog.h"
#include "mod_lcdocumentmgr/project/import/cimportdialog.h"
#include "mod_lcdocumentmgr/project/import/cprjimportreader.h"
#include "mod_lcdocumentmgr/project/import/cprjimportexceptions.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvcursor.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvform.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace kdoc {

namespace {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr const char* cComponentUnit = "mod_lcdocumentmgr/ccomponent";

/// Whether the canonical path lies strictly below the canonical folder.
bool isBelow(const kucs::cString& path, const kucs::cString& folder) {
    const std::string p = path.ascii('?').c_str();
    std::string f = folder.ascii('?').c_str();
    if (f.empty() || f.back() != '/')
        f += '/';
    return p.size() > f.size() && p.compare(0, f.size(), f) == 0;
}

} // namespace

cComponent::cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mLog(mgr),
      mModel(mgr, "DocMgrUI", kmva::cDMDataModel::RegisterAtRoot),
      mExportCurrentDocumentDialog("exportCurrentDocumentDialog"),
      mImportDocument("importDocument"), mImportDocumentDialog("importDocumentDialog"),
      mLastAction("sLastAction"), mHint("sHint") {
    using tSelf = cComponent;
    moduleInfo().setName("DocMgr");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("The document manager.");
    mpActions = kstd::tAutoPtr<cDocMgrActions>(new cDocMgrActions(*this));
    mFactory = cDocument::factory();

    mExportCurrentDocumentDialog.properties().setEnabled(false);
    mModel.setComponent(*this);
    mModel.addNode(mExportCurrentDocumentDialog);
    mModel.addNode(mImportDocument);
    mModel.addNode(mImportDocumentDialog);
    mModel.addNode(mLastAction);
    mModel.addNode(mHint);
    updateHint();
    addInterface(*mpActions);
    mExportCurrentDocumentDialog.sigChanged().connect(
        krmi::slotCall(*this, &tSelf::sltExportCurrentDocumentDialog), 1);
    mImportDocument.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltImportDocument), 1);
    mImportDocumentDialog.sigChanged().connect(
        krmi::slotCall(*this, &tSelf::sltImportDocumentDialog), 1);

    kmva::cDVDataViewArgList& args = mgr.app().globalKMVArgList();
    if (!args.tryFindParameter("thisDocument"))
        args.addParameter("thisDocument");
    // Document model paths ("DocMgr." and the key) name documents to other components.
    if (!args.tryFindParameter("DocMgr"))
        args.setParameter("DocMgr", kcs::cComponentAddr(0, 0), "DocMgrUI");

    using kucs::cString;
    krmi::cDirectSlotCall1<tSelf, cString, const cString&>(*this, &tSelf::newDocumentByDevice)
        .exportSlot("newDocumentByDevice", "");
    krmi::cDirectSlotCall1<tSelf, piVoid, const cString&>(*this, &tSelf::closeDocument)
        .exportSlot("closeDocument", "");
    krmi::cDirectSlotCall1<tSelf, std::int64_t, const cString&>(*this, &tSelf::getDocumentState)
        .exportSlot("getDocumentState", "");
    krmi::cDirectSlotCall1<tSelf, cString, const cString&>(*this, &tSelf::getDocId)
        .exportSlot("getDocId", "");
    krmi::cDirectSlotCall1<tSelf, cString, const cString&>(*this, &tSelf::getDocEDPath)
        .exportSlot("getDocEDPath", "");
    krmi::cDirectSlotCall3<tSelf, piVoid, const cString&, const cString&, const cByteArray&>(
        *this, &tSelf::exportProject)
        .exportSlot("exportProject", "");
    krmi::cDirectSlotCall2<tSelf, cString, const cString&, const cByteArray&>(*this,
                                                                              &tSelf::importProject)
        .exportSlot("importProject", "");
    krmi::cDirectSlotCall3<tSelf, bool, const cString&, std::int64_t&, cString&>(
        *this, &tSelf::exportState)
        .exportSlot("exportState", "");
    krmi::cDirectSlotCall3<tSelf, bool, const cString&, std::int64_t&, cString&>(
        *this, &tSelf::importState)
        .exportSlot("importState", "");
    krmi::cDirectSlotCall4<tSelf, piVoid, const cString&, const cString&, const cString&,
                           std::int64_t>(*this, &tSelf::saveBuffer)
        .exportSlot("saveBuffer", "");
    krmi::cDirectSlotCall4<tSelf, piVoid, const cString&, const cString&, const cString&,
                           std::int64_t>(*this, &tSelf::loadBuffer)
        .exportSlot("loadBuffer", "");

    sigNewDocumentCreated.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigDocumentWillClose.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigResourceRequest.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigNewDocumentCreated.exportSignal(*this, "sigNewDocumentCreated",
                                       krmi::cAbstractSignal::itProvider, "");
    sigDocumentWillClose.exportSignal(*this, "sigDocumentWillClose",
                                      krmi::cAbstractSignal::itProvider, "");
    sigResourceRequest.exportSignal(*this, "sigResourceRequest", krmi::cAbstractSignal::itProvider,
                                    "");

    mPollTimeIntensive.setName("DocMgrPollTimeIntensive");
    mPollTimeIntensive.connectAction(krmi::slotCall(*this, &tSelf::sltPollTimeIntensive));
    kpi::schedule(mPollTimeIntensive);

    mManageImports.setName("Manage imported documents");
    mManageImports.connectAction(krmi::slotCall(*this, &tSelf::sltManageImportedDocuments));
    kpi::schedule(mManageImports);
    mDelayedImportException.setName("Delayed Background Project Import Exception");
    mDelayedImportException.connectAction(
        krmi::slotCall(*this, &tSelf::sltThrowDelayedImportException));
    kpi::schedule(mDelayedImportException);
}

void cComponent::storeSettings(ksa::cAbstractSerializer& s) const {
    kmva::storeFileDialogFolders(s, {cBufferFiles, cProjectFiles});
}

void cComponent::loadSettings(ksa::cAbstractDeserializer& d) {
    kmva::loadFileDialogFolders(d, {cBufferFiles, cProjectFiles});
}

cComponent::~cComponent() {
    for (kpi::cWork* work : {&mPollTimeIntensive, &mManageImports, &mDelayedImportException}) {
        work->stop();
        kpi::unschedule(*work);
    }
    mImports.clear();
    mDocuments.clear();
}

kucs::cString cComponent::newDocumentByDevice(const kucs::cString& path) {
    beginBusy();
    const kucs::cString checked = checkedDescriptionPath(path);
    kio::cPath folder(kio::cFileInfo(checked).path(), true);
    folder.makeAbsolute(kio::cPath());
    kucs::cString absolute = checked;
    kio::cFileInfo::setFilePath(absolute, folder.path());
    tBytes text;
    cDocData::readFile(kio::cFileInfo(absolute), text);
    return createDocument(text, folder.path(), absolute);
}

kucs::cString cComponent::checkedDescriptionPath(const kucs::cString& path) {
    const kucs::cString root = dbRootPath();
    const kucs::cString canonicalRoot = kucs::cLITranslationScanner::canonicalPath(root);
    const kucs::cString canonicalFile = kucs::cLITranslationScanner::canonicalPath(path);
    if (!isBelow(canonicalFile, canonicalRoot))
        cDocHubExceptions::throwOutsideDatabase(path, root);
    return path;
}

kucs::cString cComponent::createDocument(const tBytes& text, const kucs::cString& folder,
                                         const kucs::cString& path) {
    mLog.writeMessage("message", kucs::cLIMessage() << "$KTR$Selected chip: %name%"
                                                    << cDocData::chipTitleOf(path, dbRootPath()));
    if (!mFactory)
        cDocHubExceptions::throwNoDocumentFactory(path);
    const kstd::cAsciiString key = createDocumentKey();
    kstd::tAutoPtr<cAbstractDocument> document =
        mFactory(moduleMgr(), *this, mModel, dbRootPath(), key);
    document->setScriptLocation(folder, path);
    numberTitle(*document);
    document->startScript(text, folder, kio::cFileInfo(path).fileName());
    addDocument(document);
    return kucs::cString(key, '?');
}

void cComponent::numberTitle(cAbstractDocument& document) const {
    const kucs::cString base = document.baseTitle();
    if (base.length() == 0)
        return;
    std::vector<unsigned int> taken;
    for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
        if (d.get() != &document && d->baseTitle() == base)
            taken.push_back(d->titleNumber());
    for (const cImport& i : mImports)
        if (i.titleNumber != 0 && i.titleBase == base &&
            i.task->newDocumentName() != document.key())
            taken.push_back(i.titleNumber);
    std::sort(taken.begin(), taken.end());
    // The lowest number no open document of the chip has.
    unsigned int number = 1;
    for (const unsigned int t : taken)
        if (t == number)
            ++number;
    document.setTitleNumber(number);
}

void cComponent::numberImportedTitle(cAbstractDocument& document) {
    numberTitle(document);
    for (cImport& i : mImports)
        if (i.task->newDocumentName() == document.key()) {
            i.titleNumber = document.titleNumber();
            i.titleBase = document.baseTitle();
        }
}

void cComponent::addDocument(kstd::tAutoPtr<cAbstractDocument> document) {
    cAbstractDocument& added = *document;
    mDocuments.emplace_back(document.release());
    added.sigScriptStopped.connect(krmi::slotCall(*this, &cComponent::scheduleDocumentRemoval), 1);
    manageDocuments();
    // The pass may have removed a document without script, this one among them.
    for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
        if (d.get() == &added) {
            sigNewDocumentCreated(kucs::cString(added.uniqueId(), '?'),
                                  kucs::cString(added.modelPath(), '?'), added.title());
            break;
        }
}

piVoid cComponent::scheduleDocumentRemoval() {
    (void)kpi::schedule(krmi::slotCall(*this, &cComponent::sltManageDocuments), 0,
                        "remove unused documents");
    return {};
}

piVoid cComponent::sltManageDocuments() {
    manageDocuments();
    return {};
}

void cComponent::manageDocuments() {
    debugLine(cComponentUnit, __LINE__, "lcDocHub - managing documents...");
    try {
        for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
            if (!d->hasScript())
                sigDocumentWillClose(kucs::cString(d->uniqueId(), '?'),
                                     kucs::cString(d->modelPath(), '?'));
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    } catch (...) {
        debugLine(cComponentUnit, __LINE__, "Unknown error while sending doc will close message.\n",
                  piStackTrace(32));
    }
    std::size_t i = 0;
    while (i < mDocuments.size()) {
        if (!mDocuments[i]->hasScript()) {
            debugLine(cComponentUnit, __LINE__, "  * removing document: ", mDocuments[i]->key());
            mDocuments.erase(mDocuments.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    mExportCurrentDocumentDialog.properties().setEnabled(!mDocuments.empty());
    updateHint();
}

void cComponent::updateHint() {
    if (mHintShown == mDocuments.empty())
        return;
    mHintShown = mDocuments.empty();
    mHint = mDocuments.empty() ? kucs::cLIMessage()
                                     << "$KTR$Pick a chip in the device tree to open its document."
                               : kucs::cLIMessage();
}

bool cComponent::applicationCloseAdvisable(cAbstractKovApp& app) {
    try {
        for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
            if (!d->mayClose())
                return false;
    } catch (const kstd::cAbstractException& e) {
        // Quitting now could lose the changes: the application stays.
        app.sigException(e);
        return false;
    }
    return true;
}

piVoid cComponent::closeDocument(const kucs::cString& key) {
    const kstd::cAsciiString k = key.ascii('?');
    for (auto it = mDocuments.begin(); it != mDocuments.end(); ++it)
        if ((*it)->key() == k) {
            if (!(*it)->mayClose())
                cDocHubExceptions::throwCloseCancelled((*it)->title());
            // Out of the registry first: the document's destruction may call back.
            const std::unique_ptr<cAbstractDocument> gone = std::move(*it);
            mDocuments.erase(it);
            updateHint();
            return {};
        }
    cDocHubExceptions::throwDocumentDoesNotExist(k);
}

std::int64_t cComponent::getDocumentState(const kucs::cString& key) {
    const kstd::cAsciiString k = key.ascii('?');
    for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
        if (d->key() == k)
            return d->scriptState();
    cDocHubExceptions::throwUnableToFindDocument(k);
}

kucs::cString cComponent::getDocId(const kucs::cString& key) {
    const kstd::cAsciiString k = key.ascii('?');
    const cAbstractDocument* d = findDocument(k);
    if (!d)
        cDocHubExceptions::throwNoSuchDocument(k);
    return kucs::cString(d->uniqueId(), '?');
}

kucs::cString cComponent::getDocEDPath(const kucs::cString& key) {
    const kstd::cAsciiString k = key.ascii('?');
    const cAbstractDocument* d = findDocument(k);
    if (!d)
        cDocHubExceptions::throwNoSuchDocument(k);
    return d->edPath();
}

cAbstractDocument* cComponent::findDocument(const kstd::cAsciiString& key) const {
    for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
        if (d->key() == key)
            return d.get();
    return nullptr;
}

cAbstractDocument* cComponent::currentDocument() const {
    cAbstractKovApp& app = moduleMgr().app();
    const kmva::cDMDataModel* model =
        app.dataViewMgr().tryResolveParameter("thisDocument", app.globalKMVArgList());
    return model ? findDocument(model->name()) : nullptr;
}

kstd::cAsciiString cComponent::createDocumentKey() const {
    const auto imported = [this](const kstd::cAsciiString& key) {
        for (const cImport& i : mImports)
            if (i.task->newDocumentName() == key)
                return true;
        return false;
    };
    for (std::uint64_t n = 0;; ++n) {
        kstd::cAsciiString key("document");
        key.addUNum(n);
        if (!findDocument(key) && !imported(key))
            return key;
    }
}

kucs::cString cComponent::dbRootPath() {
    kucs::cString root = mpActions->sigGetDBRoot();
    root.append('/');
    kio::cPath path(root, true);
    path.makeAbsolute(kio::cPath());
    return path.path();
}

void cComponent::beginBusy() {
    if (mPollTimeIntensive.isStarted())
        return;
    mPollTimeIntensive.start(200, kpi::cWork::Periodic);
    kmva::cDVAbstractDataViewMgr& views = moduleMgr().app().dataViewMgr();
    if (!views.isSuppressGUI())
        views.setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Busy));
}

bool cComponent::isBusy() const {
    if (!mImports.empty())
        return true;
    for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
        if (d->scriptState() == cAbstractDocument::ScriptRunning)
            return true;
    return false;
}

piVoid cComponent::sltPollTimeIntensive() {
    if (isBusy())
        return {};
    mPollTimeIntensive.stop();
    kmva::cDVAbstractDataViewMgr& views = moduleMgr().app().dataViewMgr();
    if (!views.isSuppressGUI())
        views.setCursorShape(kmva::cDVCursor(kmva::cDVCursor::Normal));
    return {};
}

cAbstractDocument& cComponent::documentOf(const kucs::cString& key) const {
    const kstd::cAsciiString k = key.ascii('?');
    cAbstractDocument* d = findDocument(k);
    if (!d)
        cDocHubExceptions::throwNoSuchDocument(k);
    return *d;
}

cDocument& cComponent::realDocumentOf(const kucs::cString& key) const {
    auto* document = dynamic_cast<cDocument*>(&documentOf(key));
    if (!document)
        cDocHubExceptions::throwNoSuchDocument(key.ascii('?'));
    return *document;
}

piVoid cComponent::exportProject(const kucs::cString& key, const kucs::cString& file,
                                 const cByteArray& flags) {
    cDocument& document = realDocumentOf(key);
    document.startExport(file, cExportDialog::createExportJob(document, flags));
    return {};
}

bool cComponent::exportState(const kucs::cString& key, std::int64_t& progress,
                             kucs::cString& message) {
    kucs::cLIMessage status;
    const bool running = realDocumentOf(key).exportStatus(progress, status);
    status.untranslated(message);
    return running;
}

piVoid cComponent::sltExportCurrentDocumentDialog() {
    auto* document = dynamic_cast<cDocument*>(currentDocument());
    if (!document)
        return {};
    cExportDialog dialog(mModel, document);
    cAbstractKovApp& app = moduleMgr().app();
    dialog.execute(app.dataViewMgr(), app.liLocale());
    return {};
}

kucs::cString cComponent::importProject(const kucs::cString& file, const cByteArray&) {
    return kucs::cString(
        addImportTask(file, cImportDialog::createImportJob(*this, file)).newDocumentName(), '?');
}

cPrjImportTask& cComponent::addImportTask(const kucs::cString&,
                                          kstd::tAutoPtr<cPrjImportTask> task) {
    task->job().sigFinished.connect(
        krmi::slotCall(*this, &cComponent::scheduleManageImportedDocuments), 1);
    task->setNewDocumentName(createDocumentKey());
    task->job().sigError.connect(krmi::slotCall(*this, &cComponent::sltImportTaskFailed), 1);
    task->job().restart();
    mImports.push_back(cImport{std::unique_ptr<cPrjImportTask>(task.release()), kucs::cString(), 0,
                               kucs::cString()});
    return *mImports.back().task;
}

piVoid cComponent::sltImportTaskFailed(cPrjMultiStep& job, const kstd::cAbstractException& cause) {
    for (cImport& i : mImports)
        if (&i.task->job() == &job)
            withFileFault(job, cause, [&](const kstd::cAbstractException& e) {
                e.toMessage().untranslated(i.failure);
            });
    return {};
}

void cComponent::withFileFault(cPrjMultiStep& job, const kstd::cAbstractException& cause,
                               const std::function<void(const kstd::cAbstractException&)>& use) {
    bool fault = false;
    for (const kstd::cAbstractException* c = &cause; c != nullptr; c = c->history())
        fault = fault || c->type() == kstd::cAbstractException::Bug;
    for (const cImport& i : mImports)
        if (fault && &i.task->job() == &job) {
            // A record that cannot be read is the file's damage, not a fault of the program.
            try {
                cPrjImportReader::explainReadFailure(i.task->fileName(), cause);
            } catch (const kstd::cAbstractException& explained) {
                use(explained);
            }
            return;
        }
    use(cause);
}

void cComponent::removeImportTask(const kstd::cAsciiString& key) {
    for (auto it = mImports.begin(); it != mImports.end(); ++it)
        if (it->task->newDocumentName() == key) {
            // Out of the list first: the task's destruction may call back.
            const std::unique_ptr<cPrjImportTask> gone = std::move(it->task);
            mImports.erase(it);
            return;
        }
}

piVoid cComponent::scheduleManageImportedDocuments() {
    (void)kpi::schedule(krmi::slotCall(*this, &cComponent::sltManageImportedDocuments), 0,
                        "Manage imported documents");
    return {};
}

piVoid cComponent::sltManageImportedDocuments() {
    manageImportedDocuments();
    return {};
}

void cComponent::manageImportedDocuments() {
    std::vector<cImport> done;
    std::vector<cImport> running;
    // The list is rebuilt rather than changed under the scan; registering a document may
    // call back into the component.
    std::vector<cImport> scan;
    scan.swap(mImports);
    for (cImport& i : scan) {
        cPrjMultiStep& job = i.task->job();
        if (job.isCancelled()) {
            done.push_back(std::move(i));
        } else if (job.isFinished()) {
            kstd::tAutoPtr<cDocument> document = i.task->takeDocument();
            // Numbered when its script started, which has shown the title since.
            if (i.titleNumber == 0)
                numberTitle(*document);
            mModel.addModel(document->docData().model());
            mLog.writeMessage("message", kucs::cLIMessage()
                                             << "$KTR$%document%: imported from the project "
                                                "\"%file%\"."
                                             << document->title() << i.task->fileName());
            done.push_back(std::move(i));
            addDocument(kstd::tAutoPtr<cAbstractDocument>(document.release()));
        } else {
            running.push_back(std::move(i));
        }
    }
    // Tasks added while documents were registered stay behind the ones scanned.
    for (cImport& i : mImports)
        running.push_back(std::move(i));
    mImports.swap(running);
    done.clear();
    if (mImports.empty())
        mManageImports.stop();
}

piVoid cComponent::sltImportFailed(cPrjMultiStep& job, const kstd::cAbstractException& cause) {
    kstd::cRuntimeException failure(kucs::cLIMessage() << "$KTR$Unable to load project!", nullptr,
                                    0);
    withFileFault(job, cause, [&](const kstd::cAbstractException& e) {
        failure.link(e);
        // The message view keeps what the error box shows only for a while.
        mLog.writeMessage("error", e.toMessage());
    });
    mImportFailure = failure;
    mDelayedImportException.start();
    mManageImports.start(0, kpi::cWork::Periodic);
    return {};
}

piVoid cComponent::sltThrowDelayedImportException() {
    throw kstd::cRuntimeException(mImportFailure);
}

bool cComponent::importState(const kucs::cString& key, std::int64_t& progress,
                             kucs::cString& message) {
    const kstd::cAsciiString k = key.ascii('?');
    for (const cImport& i : mImports) {
        if (i.task->newDocumentName() != k)
            continue;
        progress = i.task->job().totalProgress();
        i.task->job().message().untranslated(message);
        if (i.task->job().isCancelled()) {
            // The job's message is gone with its state; the failure says what happened.
            mManageImports.start();
            cPrjImportExceptions::throwImportFailed(i.failure);
        }
        return true;
    }
    if (findDocument(k))
        progress = 100;
    return false;
}

piVoid cComponent::saveBuffer(const kucs::cString& key, const kucs::cString& buffer,
                              const kucs::cString& file, std::int64_t index) {
    realDocumentOf(key).saveBuffer(buffer.ascii('?'), file, static_cast<std::uint32_t>(index));
    return {};
}

piVoid cComponent::loadBuffer(const kucs::cString& key, const kucs::cString& buffer,
                              const kucs::cString& file, std::int64_t index) {
    realDocumentOf(key).loadBuffer(buffer.ascii('?'), file, static_cast<std::uint32_t>(index));
    return {};
}

piVoid cComponent::sltImportDocument() {
    cAbstractKovApp& app = moduleMgr().app();
    try {
        cImportDialog dialog(this, mModel, mImportDocument.value());
        beginBusy();
        dialog.execute(app.dataViewMgr(), app.liLocale());
    } catch (const kstd::cAbstractException& e) {
        // Told as it is, in the message view and the error dialog: the model's "Unable to
        // change model" around it would say nothing about the file.
        mLog.writeMessage("error", e.toMessage());
        app.sigException(e);
    }
    return {};
}

piVoid cComponent::sltImportDocumentDialog() {
    using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    kmva::cDMDataModel data("data");
    tTextNode& filter = data.codNode<tTextNode>("sFileFilter", kmva::cDMDataModel::CodReuse);
    const kucs::cLILocale& locale = moduleMgr().app().liLocale();
    filter = locale.translate(
        kstd::cAsciiString("$KTR$Quillon Project Files (*.qnb);Quillon Archives (*.qnx)"));
    tTextNode& caption = data.codNode<tTextNode>("sCaption", kmva::cDMDataModel::CodReuse);
    caption = locale.translate(kstd::cAsciiString("$KTR$Load a project..."));
    if (!kmva::execFileDialog(10, cProjectFiles, data))
        return {};
    const kcs::cComponentAddr any(0, 0);
    kmva::cAbstractNodeUI* index = data.tryFindNode("iFilterIndex", any);
    kmva::cAbstractNodeUI* name = data.tryFindNode("sFileName", any);
    if (!name)
        return {};
    const std::int64_t chosen =
        index ? kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>(*index).value() : 0;
    mImportDocument.properties().setCurrentIndex(
        static_cast<std::uint64_t>(chosen < 0 ? 0 : chosen));
    mImportDocument = tTextNode(*name).value();
    return {};
}

} // namespace kdoc
