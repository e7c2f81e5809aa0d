// The component "DocMgr": the document registry and keys, creating and removing documents,
// the public slots and signals, the busy poll and the database root.
#include "ccomponent.h"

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
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clitranslationscanner.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvcursor.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <cstdint>
#include <string>
#include <utility>

namespace kdoc {

namespace {

using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

constexpr const char* cUnit = "mod_lcdocumentmgr/ccomponent";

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
      mImportDocument("importDocument"), mImportDocumentDialog("importDocumentDialog") {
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
    addInterface(*mpActions);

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
    mPollTimeIntensive.connectAction(
        krmi::cDirectLocalSlotCall0<tSelf, piVoid>(*this, &tSelf::sltPollTimeIntensive));
    kpi::schedule(mPollTimeIntensive);
}

cComponent::~cComponent() {
    mPollTimeIntensive.stop();
    kpi::unschedule(mPollTimeIntensive);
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
    mLog.writeMessage("message", kucs::cLIMessage() << "$KTR$Selected device: %name%" << path);
    if (!mFactory)
        cDocHubExceptions::throwNoDocumentFactory(path);
    const kstd::cAsciiString key = createDocumentKey();
    kstd::tAutoPtr<cAbstractDocument> document =
        mFactory(moduleMgr(), *this, mModel, dbRootPath(), key);
    document->setScriptLocation(folder, path);
    document->startScript(text, folder, kio::cFileInfo(path).fileName());
    addDocument(document);
    return kucs::cString(key, '?');
}

void cComponent::addDocument(kstd::tAutoPtr<cAbstractDocument> document) {
    cAbstractDocument& added = *document;
    mDocuments.emplace_back(document.release());
    added.sigScriptStopped.connect(krmi::cDirectLocalSlotCall0<cComponent, piVoid>(
                                       *this, &cComponent::scheduleDocumentRemoval),
                                   1);
    manageDocuments();
    // The pass may have removed a document without script, this one among them.
    for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
        if (d.get() == &added) {
            sigNewDocumentCreated(kucs::cString(added.uniqueId(), '?'),
                                  kucs::cString(added.modelPath(), '?'));
            break;
        }
}

piVoid cComponent::scheduleDocumentRemoval() {
    (void)kpi::schedule(
        krmi::cDirectLocalSlotCall0<cComponent, piVoid>(*this, &cComponent::sltManageDocuments), 0,
        "remove unused documents");
    return {};
}

piVoid cComponent::sltManageDocuments() {
    manageDocuments();
    return {};
}

void cComponent::manageDocuments() {
    debugLine(cUnit, __LINE__, "lcDocHub - managing documents...");
    try {
        for (const std::unique_ptr<cAbstractDocument>& d : mDocuments)
            if (!d->hasScript())
                sigDocumentWillClose(kucs::cString(d->uniqueId(), '?'),
                                     kucs::cString(d->modelPath(), '?'));
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    } catch (...) {
        debugLine(cUnit, __LINE__, "Unknown error while sending doc will close message.\n",
                  piStackTrace(32));
    }
    std::size_t i = 0;
    while (i < mDocuments.size()) {
        if (!mDocuments[i]->hasScript()) {
            debugLine(cUnit, __LINE__, "  * removing document: ", mDocuments[i]->key());
            mDocuments.erase(mDocuments.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    }
    mExportCurrentDocumentDialog.properties().setEnabled(!mDocuments.empty());
}

piVoid cComponent::closeDocument(const kucs::cString& key) {
    const kstd::cAsciiString k = key.ascii('?');
    for (auto it = mDocuments.begin(); it != mDocuments.end(); ++it)
        if ((*it)->key() == k) {
            // Out of the registry first: the document's destruction may call back.
            const std::unique_ptr<cAbstractDocument> gone = std::move(*it);
            mDocuments.erase(it);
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
    // Import tasks reserve keys too once project import exists; today only documents do.
    for (std::uint64_t n = 0;; ++n) {
        kstd::cAsciiString key("document");
        key.addUNum(n);
        if (!findDocument(key))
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

} // namespace kdoc
