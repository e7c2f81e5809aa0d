// The CSV serial-number source: document configuration, handlers per document, dialogs and the
// copy of a record block into the document's serial buffer.
#include "mod_serialnumberprovider/ccsvserial.h"

#include "mod_serialnumberprovider/ceditem.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/io/catomicsave.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/debugline.h"
#include "kov_core/ucs/clilocale.h"
#include "lib_vmmmva/cdmvmmlogical.h"
#include "lib_vmmmva/cdmvmmphysical.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdvfiledialogfolders.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* cSourceFile = "ccsvserial.cpp";
constexpr const char* cConfigModel = "externData.serialConfig.CSVConfig";

using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
using tIntNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;
using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

const kcs::cComponentAddr cAnyProvider(0, 0);

/// The model behind path (a global form argument or a model path), or null.
kmva::cDMDataModel* lookUp(kcs::cModuleMgr& mgr, const kstd::cAsciiString& path) {
    cAbstractKovApp& app = mgr.app();
    return app.dataViewMgr().tryFindModel(path, app.globalKMVArgList(), cAnyProvider);
}

/// Reads a node of the model through a view node of type N.
template <class N> auto readNode(kmva::cDMDataModel& model, const char* path) {
    N view(model.findNode(path, cAnyProvider));
    return view.value();
}

} // namespace

cCSVSerial::cVmmNotifyGuard::cVmmNotifyGuard(cAbstractVM& buffer) : mBuffer(buffer) {
    mBuffer.incVMMNotify();
}

cCSVSerial::cVmmNotifyGuard::~cVmmNotifyGuard() {
    try {
        mBuffer.decVMMNotify();
    } catch (...) {
        // A listener's failure must not escape a destructor; the bytes are written.
        kpi::debugLine(cSourceFile, __LINE__, "cVmmNotifyGuard: change listener failed");
    }
}

cCSVSerial::cCSVSerial(kcs::cModuleMgr& moduleMgr, kmva::cDMDataModel& ctrlModel)
    : mrModuleMgr(moduleMgr), mrCtrlModel(ctrlModel) {
    kpi::debugLine(cSourceFile, __LINE__, "**** cCSVSerial::cCSVSerial **** ");
}

cCSVSerial::~cCSVSerial() = default;

void cCSVSerial::prepareDocumentModel(kmva::cDMDataModel& doc, const kucs::cString& title) {
    kpi::debugLine(cSourceFile, __LINE__, "  pDocDataModel - is !", doc.name().c_str());
    kmva::cDMDataModel& type = doc.codModel("externData.serialConfig.Type", kmva::cDMDataModel::CodReuse);
    type.codNode<tStringNode>("TypeName", kmva::cDMDataModel::CodReuse) = kucs::cString("csv");
    kmva::cDMDataModel& cfg = doc.codModel(cConfigModel, kmva::cDMDataModel::CodReuse);
    cfg.codNode<tStringNode>("DialogFileName", kmva::cDMDataModel::CodReuse) =
        kucs::cString("csvSerialConfigDialog.xui");
    cfg.codNode<tStringNode>("CSVFileName", kmva::cDMDataModel::CodReuse) = kucs::cString();
    cfg.codNode<tIntNode>("CSVRequestStrategy", kmva::cDMDataModel::CodReuse) = 0;
    cfg.codNode<tMessageNode>("mStatus", kmva::cDMDataModel::CodReuse) = kucs::cLIMessage();
    cfg.codNode<tMessageNode>("mProblem", kmva::cDMDataModel::CodReuse) = kucs::cLIMessage();
    cfg.codNode<tStringNode>("sDocument", kmva::cDMDataModel::CodReuse) = title;
}

kmva::cDMDataModel& cCSVSerial::thisDocumentModel() {
    kmva::cDMDataModel* doc = lookUp(mrModuleMgr, "thisDocument");
    if (doc == nullptr)
        cSerialNoExceptions::throwPlain("$KTR$No data model found for \"thisDocument\".");
    return *doc;
}

kmva::cDMDataModel& cCSVSerial::findDocumentModel(const kstd::cAsciiString& path) {
    kmva::cDMDataModel* doc = lookUp(mrModuleMgr, path);
    if (doc == nullptr)
        cSerialNoExceptions::throwWithText("$KTR$No document model found at path: %s% ", path);
    return *doc;
}

kstd::cAsciiString cCSVSerial::documentId(kmva::cDMDataModel& doc) {
    return readNode<tStringNode>(doc, "docId").ascii('?');
}

kucs::cString cCSVSerial::csvFileName(kmva::cDMDataModel& doc) {
    return readNode<tStringNode>(doc.findModel(cConfigModel, cAnyProvider), "CSVFileName");
}

void cCSVSerial::setCSVFileName(kmva::cDMDataModel& doc, const kucs::cString& file) {
    tStringNode view(doc.findModel(cConfigModel, cAnyProvider).findNode("CSVFileName", cAnyProvider));
    view = file;
}

int cCSVSerial::requestStrategy(kmva::cDMDataModel& doc) {
    const std::int64_t value =
        readNode<tIntNode>(doc.findModel(cConfigModel, cAnyProvider), "CSVRequestStrategy");
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

bool cCSVSerial::serialUseEnabled(kmva::cDMDataModel& doc) {
    return readNode<tBoolNode>(doc.findModel("externCtrl.serialNumber", cAnyProvider), "boUse");
}

cVrkSerialNumberHandler* cCSVSerial::findHandler(const kstd::cAsciiString& docId) const {
    for (const auto& h : mHandlers)
        if (h->docId() == docId)
            return h.get();
    return nullptr;
}

void cCSVSerial::removeHandler(const kstd::cAsciiString& docId) {
    const kstd::cAsciiString id(docId);
    std::erase_if(mHandlers, [&](const std::unique_ptr<cVrkSerialNumberHandler>& h) {
        return h->docId() == id;
    });
    std::erase_if(mDocuments, [&](const auto& entry) { return entry.first == id; });
}

kmva::cDMDataModel* cCSVSerial::documentOf(const kstd::cAsciiString& docId) const {
    for (const auto& [id, doc] : mDocuments) {
        if (!(id == docId))
            continue;
        // A document the document manager closed without a word is gone: its model is
        // looked for among the open ones before it is used.
        const kmva::cDMDataModel* docs = lookUp(mrModuleMgr, "DocMgr");
        if (docs == nullptr)
            return nullptr;
        for (kmva::cDMDataModel* open : docs->lstModels())
            if (open == doc)
                return documentId(*open) == docId ? open : nullptr;
        return nullptr;
    }
    return nullptr;
}

void cCSVSerial::dropClosedDocuments() {
    std::vector<kstd::cAsciiString> closed;
    for (const auto& [id, doc] : mDocuments)
        if (documentOf(id) == nullptr)
            closed.push_back(id);
    for (const kstd::cAsciiString& id : closed)
        removeHandler(id);
}

bool cCSVSerial::isFileInUse(const kucs::cString& file) const {
    return std::any_of(mHandlers.begin(), mHandlers.end(),
                       [&](const auto& h) { return h->fileName() == file; });
}

void cCSVSerial::setUpHandler(kmva::cDMDataModel& doc) {
    mboConfigAccepted = false;
    const kstd::cAsciiString id = documentId(doc);
    removeHandler(id);
    kmva::cDMDataModel& cfg = doc.findModel(cConfigModel, cAnyProvider);
    tMessageNode status(cfg.findNode("mStatus", cAnyProvider));
    tMessageNode problem(cfg.findNode("mProblem", cAnyProvider));
    status = kucs::cLIMessage();
    problem = kucs::cLIMessage();
    const kucs::cString file = csvFileName(doc);
    if (file.length() == 0)
        return;
    dropClosedDocuments();
    try {
        if (isFileInUse(file))
            cSerialNoExceptions::throwWithText(
                "$KTR$Serialnumber file \"%s%\" is used by an other document.", file);
        auto handler = std::make_unique<cVrkSerialNumberHandler>(kucs::cString(id, '?'), file,
                                                                 requestStrategy(doc), true);
        if (!handler->readCSVSerialNumberFile())
            cSerialNoExceptions::throwWithText("$KTR$Error reading CSV serial number file: %s%",
                                               file);
        // Every number handed out is marked in the file: one that cannot be rewritten is
        // refused now, not after the first chip.
        try {
            const kio::cAtomicSave trial(file);
        } catch (const kstd::cAbstractException& e) {
            cSerialNoExceptions::throwReadOnly(file, e);
        }
        showStatus(doc, *handler);
        mHandlers.push_back(std::move(handler));
        mDocuments.emplace_back(id, &doc);
    } catch (const kstd::cAbstractException& e) {
        kucs::cLIMessage why;
        if (e.liMessage() != nullptr)
            why = *e.liMessage();
        status = why;
        problem = why;
        logUnderTitle(doc, "error", why);
        throw;
    }
    tellPendingRows(doc, *mHandlers.back());
}

void cCSVSerial::logUnderTitle(kmva::cDMDataModel& doc, const char* level,
                               const kucs::cLIMessage& what) {
    try {
        // Under the document's title, as the document's other failures.
        kucs::cLIMessage line = what;
        kmva::cDMDataModel& cfg = doc.findModel(cConfigModel, cAnyProvider);
        if (kmva::cAbstractNodeUI* title = cfg.tryFindNode("sDocument", cAnyProvider)) {
            line = kucs::cLIMessage();
            line << "$KTR$%document%: %problem%" << tStringNode(*title).value()
                 << mrModuleMgr.app().liLocale().translate(what);
        }
        cLoggerHandlerModelNode(mrModuleMgr).writeMessage(level, line);
    } catch (const kstd::cAbstractException&) {
        // An application without log: the state of the file is not changed by it.
        kpi::debugLine(cSourceFile, __LINE__, "logUnderTitle: no log");
    }
}

void cCSVSerial::tellPendingRows(kmva::cDMDataModel& doc, const cVrkSerialNumberHandler& handler) {
    const std::vector<const cCSVSerialDataRecordBlock*> pending = handler.pendingInFile();
    if (pending.empty())
        return;
    // The first few lines are named, the rest counted: the line stays readable.
    constexpr std::size_t cNamed = 10;
    std::string lines;
    for (std::size_t i = 0; i < pending.size() && i < cNamed; ++i) {
        if (i > 0)
            lines += ", ";
        lines += std::to_string(pending[i]->record(0)->lineNumber());
    }
    kucs::cLIMessage told;
    if (pending.size() > cNamed) {
        told << "$KTR$%file% marks %count% rows pending (lines %lines% and more): the actions "
                "that took their numbers ended without a result (the program was ended, or "
                "the device lost). A chip in the socket then may hold such a number; these "
                "numbers are not handed out again."
             << handler.fileName() << static_cast<std::uint64_t>(pending.size())
             << kstd::cAsciiString(lines.c_str());
    } else if (pending.size() == 1) {
        told << "$KTR$%file% marks line %line% pending: the action that took its number ended "
                "without a result (the program was ended, or the device lost). A chip in the "
                "socket then may hold that number; it is not handed out again."
             << handler.fileName() << kstd::cAsciiString(lines.c_str());
    } else {
        told << "$KTR$%file% marks lines %lines% pending: the actions that took their numbers "
                "ended without a result (the program was ended, or the device lost). A chip "
                "in the socket then may hold such a number; these numbers are not handed out "
                "again."
             << handler.fileName() << kstd::cAsciiString(lines.c_str());
    }
    logUnderTitle(doc, "warning", told);
}

void cCSVSerial::tellDropped(const kstd::cAsciiString& docId,
                             const std::vector<const cCSVSerialDataRecordBlock*>& dropped,
                             bool lost) {
    kmva::cDMDataModel* doc = documentOf(docId);
    cVrkSerialNumberHandler* handler = findHandler(docId);
    if (doc == nullptr || handler == nullptr)
        return;
    for (const cCSVSerialDataRecordBlock* block : dropped) {
        const cCSVSerialDataRecord& first = *block->record(0);
        kucs::cLIMessage told;
        told << (lost ? "$KTR$The serial number %serial% (line %line% of %file%) stays marked "
                        "pending: the device was lost before the action that took it ended. A "
                        "chip in its socket may hold it; it is not handed out again."
                      : "$KTR$The serial number %serial% (line %line% of %file%) stays marked "
                        "pending: the action that took it ended without a result. A chip "
                        "programmed then may hold it; it is not handed out again.")
             << first.serialData() << first.lineNumber() << handler->fileName();
        logUnderTitle(*doc, "warning", told);
    }
}

cVrkSerialNumberHandler& cCSVSerial::handlerFor(kmva::cDMDataModel& doc,
                                                const kstd::cAsciiString& docId) {
    cVrkSerialNumberHandler* handler = findHandler(docId);
    // The file may have been set since (by a script, or a dialog left with Cancel).
    if (handler == nullptr || !(handler->fileName() == csvFileName(doc))) {
        setUpHandler(doc);
        handler = findHandler(docId);
        if (handler == nullptr)
            cSerialNoExceptions::throwPlain("$KTR$No serial-number file is set for the document.");
    }
    return *handler;
}

void cCSVSerial::showStatus(kmva::cDMDataModel& doc, const cVrkSerialNumberHandler& handler) {
    kucs::cLIMessage text;
    const cCSVSerialDataRecordBlock* next = handler.peekNextRecordBlock();
    if (next == nullptr || next->recordCount() == 0) {
        text << "$KTR$No serial number left in %file%." << handler.fileName();
    } else {
        // The first data record names the number; a block of labels only, its first label.
        const cCSVSerialDataRecord* shown = next->record(0);
        for (std::uint32_t i = 0; i < next->recordCount(); ++i)
            if (next->record(i)->isDataRecord()) {
                shown = next->record(i);
                break;
            }
        if (shown->isDataRecord()) {
            char address[16];
            std::snprintf(address, sizeof address, "0x%08X", shown->addressValue());
            text << "$KTR$Next serial number: %serial% at %address%, line %line% of %file%."
                 << shown->serialData() << kstd::cAsciiString(address) << shown->lineNumber()
                 << handler.fileName();
        } else {
            text << "$KTR$Next serial number: %serial%, line %line% of %file%."
                 << shown->serialData() << shown->lineNumber() << handler.fileName();
        }
    }
    tMessageNode status(
        doc.findModel(cConfigModel, cAnyProvider).findNode("mStatus", cAnyProvider));
    status = text;
}

void cCSVSerial::showSerialConfigDialog() {
    kmva::cDMDataModel& doc = thisDocumentModel();
    kmva::cDMDataModel& cfg = doc.findModel(cConfigModel, cAnyProvider);
    const kucs::cString name = readNode<tStringNode>(cfg, "DialogFileName");
    kpi::debugLine(cSourceFile, __LINE__, "cComponent::sltShowSerialConfigDialog DialogFileName: ",
                   name.ascii('?').c_str());
    mapConfigForm.reset(new kmva::cDVForm);
    kucs::cString file("serialProviderCtrl/");
    file += name;
    mapConfigForm->loadFromFile(file);
    mapConfigForm->setParameter("csvSerialCtrl", cfg);
    mapConfigForm->setParameter("serialNumberProviderCtrl", mrCtrlModel);
    // The form edits the configuration's nodes as the user types: Cancel puts back what the
    // document had, so that the next opening shows its current file.
    const kucs::cString current = csvFileName(doc);
    const std::int64_t strategy = readNode<tIntNode>(cfg, "CSVRequestStrategy");
    mboConfigAccepted = false;
    static_cast<void>(mapConfigForm->exec());
    // Its fields hand nothing more to the nodes.
    mapConfigForm.reset();
    if (mboConfigAccepted) {
        setUpHandler(doc);
        return;
    }
    setCSVFileName(doc, current);
    tIntNode(cfg.findNode("CSVRequestStrategy", cAnyProvider)) = strategy;
}

void cCSVSerial::okSerialProviderConfig() {
    mboConfigAccepted = true;
    if (mapConfigForm.get() != nullptr)
        mapConfigForm->close(2);
}

void cCSVSerial::showCSVFileDialog() {
    kmva::cDMDataModel& doc = thisDocumentModel();
    kmva::cDMDataModel data("data");
    tStringNode filter("sFileFilter",
                       mrModuleMgr.app().liLocale().translate(kstd::cAsciiString(
                           "$KTR$Serial-number files (*.csv);All files (*)")));
    tStringNode fileName("sFileName");
    data.addNode(filter);
    data.addNode(fileName);
    if (!kmva::execFileDialog(10, cSerialFiles, data))
        return;
    static_cast<void>(data.findNode("iFilterIndex", cAnyProvider));
    setCSVFileName(doc, fileName.value());
}

void cCSVSerial::serialUseChanged() {
    kmva::cDMDataModel& doc = thisDocumentModel();
    removeHandler(documentId(doc));
    if (serialUseEnabled(doc))
        setUpHandler(doc);
}

void cCSVSerial::documentWillClose(const kstd::cAsciiString& docId, const kstd::cAsciiString&) {
    removeHandler(docId);
    std::erase_if(mWritten, [&](const auto& entry) { return entry.first == docId; });
}

cAbstractVM& cCSVSerial::serialBuffer(const kstd::cAsciiString& path) {
    kmva::cDMDataModel& model = findDocumentModel(path);
    kpi::debugLine(cSourceFile, __LINE__, "  pDocDataModel - is: ", model.name().c_str());
    kmva::cAbstractNodeUI& node = model.findNode("Buffer.serialDataBuffer", cAnyProvider);
    const kstd::cAsciiString type = node.typeName();
    if (type == "cVMMLogical") {
        auto* view = new kmva::cDMVMMLogical(node);
        mpBufferView.reset(view);
        return view->object();
    }
    if (type == "cVMMPhysical") {
        auto* view = new kmva::cDMVMMPhysical(node);
        mpBufferView.reset(view);
        return view->object();
    }
    cSerialNoExceptions::throwNotABuffer(node.name(), type);
}

void cCSVSerial::setSerialDataToBuffer(cAbstractVM& buffer, cCSVSerialDataRecordBlock& block,
                                       tRanges& written) {
    const cVmmNotifyGuard guard(buffer);
    if (block.recordCount() == 0)
        cSerialNoExceptions::throwPlain(
            "$KTR$Error in setting serial data to buffer. No serial data records available.");
    // No byte of the previous serial number may go out with this one.
    for (const auto& [address, length] : written)
        buffer.unmapBlock(address, length);
    written.clear();
    block.copyTo(buffer);
    for (std::uint32_t i = 0; i < block.recordCount(); ++i) {
        const cCSVSerialDataRecord& r = *block.record(i);
        if (r.isDataRecord() && r.lengthValue() > 0)
            written.emplace_back(r.addressValue(), r.lengthValue());
    }
}

cCSVSerial::tRanges& cCSVSerial::writtenRanges(const kstd::cAsciiString& docId) {
    for (auto& [id, ranges] : mWritten)
        if (id == docId)
            return ranges;
    mWritten.emplace_back(docId, tRanges());
    return mWritten.back().second;
}

void cCSVSerial::resourceRequest(cEDItem* item, const kucs::cString&, const kucs::cString&,
                                 const kucs::cString&, const kucs::cString&,
                                 const kucs::cString&) {
    kpi::debugLine(cSourceFile, __LINE__,
                   "************************ +++ cCSVSerial::resourceRequest +++ "
                   "*****************************************");
    kmva::cDMDataModel& doc = findDocumentModel(item->documentModel());
    cVrkSerialNumberHandler* handler = &handlerFor(doc, item->docId());
    handler->setRequestStrategy(requestStrategy(doc));
    if (!handler->hasContent())
        cSerialNoExceptions::throwWithText("$KTR$The serial-number file %file% holds no rows.",
                                           handler->fileName());
    cAbstractVM& buffer = serialBuffer(item->documentModel());
    cCSVSerialDataRecordBlock* block = handler->getNextRecordBlock();
    if (block == nullptr)
        cSerialNoExceptions::throwWithText("$KTR$No serial number left in %file%.",
                                           handler->fileName());
    block->setInternKey(item->internKey());
    handler->addPendingRecordBlock(block);
    setSerialDataToBuffer(buffer, *block, writtenRanges(item->docId()));
    showStatus(doc, *handler);
}

void cCSVSerial::proxySltSendActionState(const kstd::cAsciiString& internKey,
                                         const kstd::cAsciiString& docId,
                                         const std::uint64_t& state) {
    kpi::debugLine(cSourceFile, __LINE__, "cCSVSerial::proxySltSendActionState: ",
                   internKey.c_str(), " sDocId: ", docId.c_str(), " iState: ", state);
    cVrkSerialNumberHandler* handler = findHandler(docId);
    if (handler == nullptr) {
        // A start asks nothing of the file.
        if (state == 1)
            return;
        cSerialNoExceptions::throwPlain("$KTR$No serial-number file is set for the document.");
    }
    if (state == 1) {
        // A number is booked to the action that took it: a new action of the device ends
        // the hope for the result of an older one.
        tellDropped(docId, handler->dropPendingRecordBlocks(internKey), false);
        return;
    }
    handler->setStateToPendingRecordBlock(internKey, state);
    if (kmva::cDMDataModel* doc = documentOf(docId))
        showStatus(*doc, *handler);
}

void cCSVSerial::proxySltDeviceLost(const kstd::cAsciiString& internKey,
                                    const kstd::cAsciiString& docId) {
    if (cVrkSerialNumberHandler* handler = findHandler(docId))
        tellDropped(docId, handler->dropPendingRecordBlocks(internKey), true);
}
