// The slot-backed functions of document scripts: resource registration, fetch requests,
// checksums, task control, identity and the IOCTL exchange with the programmer device.
#include "cdocumentscriptfunctions.h"

#include "cdocdata.h"
#include "cdocument.h"
#include "cdocumentexceptions.h"
#include "ckslresourcedata.h"
#include "docmgrdebug.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cvaluefactory.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"
#include "mod_lcdocumentmgr/hostjobctrl/cjobctrlexceptions.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"

namespace kdoc {

namespace {

constexpr const char* cDocumentScriptFunctionsUnit = "mod_lcdocumentmgr/cdocumentscriptfunctions";

/// Argument k (0 the first) of n on the stack.
kstd::tSharedObject<ksl::cAbstractObject> argument(ksl::cExpressionCompiler::cCalcStack& stack,
                                                   unsigned int n, unsigned int k) {
    return stack.at(n - 1 - k).mpOperand;
}

/// The text of argument k; other types are converted as the language converts to string.
kucs::cString text(ksl::cTypeManager& typeMgr, ksl::cExpressionCompiler::cCalcStack& stack,
                   unsigned int n, unsigned int k) {
    kstd::tSharedObject<ksl::cAbstractObject> value = argument(stack, n, k);
    typeMgr.convertObject(value, typeMgr.stringType());
    return value->varData().mText;
}

kstd::cAsciiString ascii(ksl::cTypeManager& typeMgr, ksl::cExpressionCompiler::cCalcStack& stack,
                         unsigned int n, unsigned int k) {
    return text(typeMgr, stack, n, k).ascii('?');
}

std::uint64_t integer(ksl::cTypeManager& typeMgr, ksl::cExpressionCompiler::cCalcStack& stack,
                      unsigned int n, unsigned int k) {
    return static_cast<std::uint64_t>(
        ksl::cValueFactory::intArgument(typeMgr, argument(stack, n, k)));
}

void check(bool condition, const char* text) {
    if (!condition)
        kstd::cSTDExceptions::throwAssertionFailed(text, __FILE_NAME__, __LINE__);
}

} // namespace

cDocumentScriptFunctions::cDocumentScriptFunctions(cDocument& document)
    : mpDocumentOfFunctions(&document) {}

cDocumentScriptFunctions::~cDocumentScriptFunctions() = default;

namespace {

/// The type manager of the document's running script.
ksl::cTypeManager& typeMgrOf(cDocument& document) {
    ksl::cInterpreter* interpreter = document.interpreter();
    check(interpreter != nullptr, "document.interpreter()");
    return interpreter->typeMgr();
}

/// Registers a record of kind, name and object with the document data.
void addResource(cDocument& document, std::uint32_t kind, const kstd::cAsciiString& name,
                 const kstd::tSharedObject<ksl::cAbstractObject>& object) {
    document.docData().addResource(
        kstd::tAutoPtr<cKslResourceData>(new cKslResourceData(kind, name, object)));
}

} // namespace

cDocumentScriptFunctions::tResult cDocumentScriptFunctions::sltPrint(const tObject&, unsigned int n,
                                                                     tStack& stack) {
    kstd::cAsciiString line;
    for (unsigned int k = 0; k < n; ++k)
        line += argument(stack, n, k)->toString();
    debugLine(cDocumentScriptFunctionsUnit, __LINE__, "", line);
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsAddFile(const tObject&, unsigned int n, tStack& stack) {
    check(n == 2, "iNumArgs == 2");
    addResource(document(), cKslResourceData::File, ascii(typeMgrOf(document()), stack, n, 0),
                argument(stack, n, 1));
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsAddParam(const tObject&, unsigned int n, tStack& stack) {
    check(n >= 1, "iNumArgs >= 1");
    const tObject data = argument(stack, n, n - 1);
    const kstd::cAsciiString name =
        n == 2 ? ascii(typeMgrOf(document()), stack, n, 0) : kstd::cAsciiString(data->name());
    addResource(document(), cKslResourceData::Param, name, data);
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsAddBuffer(const tObject&, unsigned int n, tStack& stack) {
    check(n == 2, "iNumArgs == 2");
    const tObject buffer = argument(stack, n, 1);
    cAbstractKVSObject* kvs = buffer->isKVSObject();
    if (!kvs || (!kvs->isVMMPhysicalObject() && !kvs->isVMMLogicalObject()))
        cDocumentExceptions::throwNotABufferObject(buffer->type().name());
    addResource(document(), cKslResourceData::Buffer, ascii(typeMgrOf(document()), stack, n, 0),
                buffer);
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsAddProviderModule(const tObject&, unsigned int n, tStack& stack) {
    check(n == 1, "iNumArgs == 1");
    addResource(document(), cKslResourceData::ProviderModule,
                ascii(typeMgrOf(document()), stack, n, 0), argument(stack, n, 0));
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsStartBufferFetch(const tObject&, unsigned int n, tStack& stack) {
    check(n == 5, "iNumArgs == 5");
    ksl::cTypeManager& typeMgr = typeMgrOf(document());
    const kstd::cAsciiString documentId = ascii(typeMgr, stack, n, 0);
    const kstd::cAsciiString identifier = ascii(typeMgr, stack, n, 1);
    const std::uint64_t start = integer(typeMgr, stack, n, 2);
    const std::uint64_t size = integer(typeMgr, stack, n, 3);
    const std::uint64_t transfer = integer(typeMgr, stack, n, 4);
    sigStartBufferFetch(documentId, identifier, start, size, transfer);
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsStartParamFetch(const tObject&, unsigned int n, tStack& stack) {
    check(n == 3, "iNumArgs == 3");
    ksl::cTypeManager& typeMgr = typeMgrOf(document());
    const kstd::cAsciiString documentId = ascii(typeMgr, stack, n, 0);
    const kstd::cAsciiString identifier = ascii(typeMgr, stack, n, 1);
    const std::uint64_t transfer = integer(typeMgr, stack, n, 2);
    sigStartParamFetch(documentId, identifier, transfer);
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsCheckSumCRC16(const tObject&, unsigned int n, tStack& stack) {
    check(n == 1, "iNumArgs == 1");
    ksl::cTypeManager& typeMgr = typeMgrOf(document());
    const std::uint64_t crc = document().docData().rsCheckSumCRC16(ascii(typeMgr, stack, n, 0));
    return ksl::cValueFactory::newInt(typeMgr, static_cast<std::int64_t>(crc));
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltRsCheckSum(const tObject&, unsigned int n, tStack& stack) {
    check(n == 1, "iNumArgs == 1");
    ksl::cTypeManager& typeMgr = typeMgrOf(document());
    const std::uint64_t sum = document().docData().rsCheckSum(ascii(typeMgr, stack, n, 0));
    return ksl::cValueFactory::newInt(typeMgr, static_cast<std::int64_t>(sum));
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltCtrlDocumentTasks(const tObject&, unsigned int n, tStack& stack) {
    check(n == 2, "iNumArgs == 2");
    ksl::cTypeManager& typeMgr = typeMgrOf(document());
    document().ctrlTasks(text(typeMgr, stack, n, 0), text(typeMgr, stack, n, 1));
    return tResult();
}

cDocumentScriptFunctions::tResult cDocumentScriptFunctions::sltDocId(const tObject&, unsigned int n,
                                                                     tStack&) {
    check(n == 0, "iNumArgs == 0");
    return tResult(new ksl::tStringObject(typeMgrOf(document()),
                                          kucs::cString(document().docData().uniqueId(), '?')));
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocTitle(const tObject&, unsigned int n, tStack&) {
    check(n == 0, "iNumArgs == 0");
    return tResult(new ksl::tStringObject(typeMgrOf(document()), document().title()));
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocText(const tObject&, unsigned int n, tStack& stack) {
    check(n == 1, "iNumArgs == 1");
    ksl::cTypeManager& typeMgr = typeMgrOf(document());
    kstd::tSharedObject<ksl::cAbstractObject> value = argument(stack, n, 0);
    const kucs::cLILocale& locale = document().moduleMgr().app().liLocale();
    if (value->typeId() == ksl::cTypeManager::String) {
        // A whole text as a key: its placeholders and other bytes stay as they are.
        const kucs::cString& text = value->varData().mText;
        const kucs::cString* const found = locale.lookup(text.ascii('?'));
        return tResult(new ksl::tStringObject(typeMgr, found ? *found : text));
    }
    typeMgr.convertObject(value, typeMgr.messageType());
    const kucs::cString shown = locale.translate(ksl::cBITMessage::message(*value));
    return tResult(new ksl::tStringObject(typeMgr, shown));
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocActionState(const tObject&, unsigned int n, tStack& stack) {
    check(n == 1, "iNumArgs == 1");
    const std::uint64_t state = integer(typeMgrOf(document()), stack, n, 0);
    // Without a device the document runs no action.
    if (cHostJobCtrl* const job = document().hostJobCtrl())
        job->showLastAction(state);
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocTakeCurrentDevice(const tObject&, unsigned int n, tStack& stack) {
    check(n <= 1, "iNumArgs <= 1");
    document().takeCurrentDevice(n == 1 ? text(typeMgrOf(document()), stack, n, 0)
                                        : kucs::cString());
    return tResult();
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocConfirmRead(const tObject&, unsigned int n, tStack& stack) {
    check(n == 1, "iNumArgs == 1");
    ksl::cTypeManager& typeMgr = typeMgrOf(document());
    const bool read = document().docData().buffers().confirmRead(ascii(typeMgr, stack, n, 0));
    return ksl::cValueFactory::newBool(typeMgr, read);
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocDeviceDisconnected(const tObject&, unsigned int n, tStack&) {
    check(n == 0, "iNumArgs == 0");
    const cHostJobCtrl* const job = document().hostJobCtrl();
    const bool disconnected = job && !job->hasDevice() && job->deviceDisconnected();
    return ksl::cValueFactory::newBool(typeMgrOf(document()), disconnected);
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocDeviceLoss(const tObject&, unsigned int n, tStack&) {
    check(n == 0, "iNumArgs == 0");
    kucs::cLIMessage why;
    cHostJobCtrl* const job = document().hostJobCtrl();
    if (job && !job->hasDevice()) {
        try {
            (void)job->device();
        } catch (const kstd::cAbstractException& e) {
            why = e.toMessage();
        }
    }
    return tResult(new ksl::tMessageObject(typeMgrOf(document()), why));
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltDocScriptName(const tObject&, unsigned int n, tStack&) {
    check(n == 0, "iNumArgs == 0");
    return tResult(
        new ksl::tStringObject(typeMgrOf(document()), document().docData().docScriptName()));
}

cDocumentScriptFunctions::tResult
cDocumentScriptFunctions::sltAlgoIOCTL(const tObject&, unsigned int n, tStack& stack) {
    check(n > 0, "iNumArgs > 0");
    const kstd::cAsciiString what = ascii(typeMgrOf(document()), stack, n, 0);
    ksa::cSerializeBinary out;
    out.setPreferNoLabels(false);
    for (unsigned int k = 1; k < n; ++k)
        argument(stack, n, k)->serialize(out, ksl::sfLabel | ksl::sfSkipMissing, 0);
    cByteArray bytes;
    out.swapData(bytes);
    // The device plug-in's slot may replace the bytes by its reply.
    // A device that has gone answers with why (the connection's reason), not with its node.
    cHostJobCtrl* const jobs = document().hostJobCtrl();
    if (jobs == nullptr)
        cJobCtrlExceptions::throwDeviceGone(nullptr);
    jobs->device().sigResourceIOCTL(document().docData().uniqueId(), what, bytes);
    if (bytes.length() == 0)
        return tResult();
    ksa::cDeserializeBinary in{kstd::tAutoPtr<cByteArray>(new cByteArray(bytes))};
    in.setPreferNoLabels(false);
    for (unsigned int k = 1; k < n; ++k) {
        const tObject value = argument(stack, n, k);
        if (value->isConst() || !in.tryFindLabel(kstd::cAsciiString(value->name())))
            continue;
        value->deserialize(in, ksl::sfLabel);
    }
    return tResult();
}

} // namespace kdoc
