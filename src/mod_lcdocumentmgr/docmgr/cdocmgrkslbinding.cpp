// The document binding of document scripts and its two function objects, KTR and ed.
#include "cdocmgrkslbinding.h"

#include "cdocdata.h"
#include "cdocument.h"
#include "cdocumentscriptfunctions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "lib_vmmfilesupport/ckslfileopendlgbox.h"
#include "lib_vmmfilesupport/ckslqnloadfile.h"
#include "lib_vmmfilesupport/ckslvmmload.h"
#include "lib_vmmfilesupport/ckslvmmsave.h"
#include "lib_vmmksl/ksltypes/ckvsvmmtypes.h"
#include "mva2/mva_ksl/cmva2kslbinding.h"

namespace ksl {

/// KTR(key): a message value of the key; "$KTR$" keys are translated when shown.
class cBuiltInFunctionKTR : public cAbstractFunction {
public:
    explicit cBuiltInFunctionKTR(cTypeManager& typeMgr)
        : cAbstractFunction(typeMgr, "KTR", "key", 1, 1) {}
    ~cBuiltInFunctionKTR() override = default;

    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        kstd::tSharedObject<cAbstractObject> key = stack.top().mpOperand;
        typeMgr().convertObject(key, typeMgr().stringType());
        const kstd::cAsciiString text = key->varData().mText.ascii('?');
        stack.pop(n);
        return kstd::tAutoPtr<cAbstractObject>(
            new tMessageObject(typeMgr(), kucs::cLIMessage(text)));
    }
};

/// ed(): the address text ("queue:module") of the device's component.
class cBuiltInFunctionED : public cAbstractFunction {
public:
    /// Borrows device, which outlives the function.
    cBuiltInFunctionED(cTypeManager& typeMgr, const kcs::cComponentAddr& device)
        : cAbstractFunction(typeMgr, "ed", "", 0, 0), mpDevice(&device) {}
    ~cBuiltInFunctionED() override = default;

    kstd::tAutoPtr<cAbstractObject> exec(cScope&, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override {
        stack.pop(n);
        return kstd::tAutoPtr<cAbstractObject>(
            new tStringObject(typeMgr(), kucs::cString(mpDevice->toString(), '?')));
    }

private:
    const kcs::cComponentAddr* mpDevice;
};

} // namespace ksl

namespace kdoc {

namespace {

using tSlot = cDocumentScriptFunctions::tResult (cDocumentScriptFunctions::*)(
    const cDocumentScriptFunctions::tObject&, unsigned int, cDocumentScriptFunctions::tStack&);

/// One slot-backed function: name, parameter description, argument counts, member.
struct cSlotFunction {
    const char* mpName;
    const char* mpDescription;
    unsigned int miMin;
    unsigned int miMax;
    tSlot mSlot;
};

/// The slot-backed functions in the order they are added (a max below min: no limit).
const cSlotFunction slotFunctions[] = {
    {"print", "...", 0, 20, &cDocumentScriptFunctions::sltPrint},
    {"rsAddFile", "Identifier, FileName", 2, 2, &cDocumentScriptFunctions::sltRsAddFile},
    {"rsAddParam", "Identifier, ParamData", 1, 2, &cDocumentScriptFunctions::sltRsAddParam},
    {"rsAddBuffer", "Identifier, Buffer", 2, 2, &cDocumentScriptFunctions::sltRsAddBuffer},
    {"rsAddProviderModule", "Identifier", 1, 1, &cDocumentScriptFunctions::sltRsAddProviderModule},
    {"rsStartBufferFetch", "DocumentId, Identifier, StartAddr, Size, TransferID", 5, 5,
     &cDocumentScriptFunctions::sltRsStartBufferFetch},
    {"rsStartParamFetch", "DocumentId, Identifier, TransferID", 3, 3,
     &cDocumentScriptFunctions::sltRsStartParamFetch},
    {"rsCheckSumProviderModule", "Identifier", 1, 1, &cDocumentScriptFunctions::sltRsCheckSumCRC16},
    {"rsCheckSumCRC16", "Identifier", 1, 1, &cDocumentScriptFunctions::sltRsCheckSumCRC16},
    {"rsCheckSum", "Identifier", 1, 1, &cDocumentScriptFunctions::sltRsCheckSum},
    {"ctrlDocumentTasks", "WhichTask, Action", 2, 2,
     &cDocumentScriptFunctions::sltCtrlDocumentTasks},
    {"docId", "", 0, 0, &cDocumentScriptFunctions::sltDocId},
    {"algoIOCTL", "What, [data, ...]", 1, 0, &cDocumentScriptFunctions::sltAlgoIOCTL},
    {"docScriptName", "", 0, 0, &cDocumentScriptFunctions::sltDocScriptName},
    {"docTitle", "", 0, 0, &cDocumentScriptFunctions::sltDocTitle},
    {"docText", "Message", 1, 1, &cDocumentScriptFunctions::sltDocText},
    {"docActionState", "State", 1, 1, &cDocumentScriptFunctions::sltDocActionState},
    {"docTakeCurrentDevice", "[Types]", 0, 1, &cDocumentScriptFunctions::sltDocTakeCurrentDevice},
    {"docConfirmRead", "Buffer", 1, 1, &cDocumentScriptFunctions::sltDocConfirmRead},
    {"docDeviceDisconnected", "", 0, 0, &cDocumentScriptFunctions::sltDocDeviceDisconnected},
    {"docDeviceLoss", "", 0, 0, &cDocumentScriptFunctions::sltDocDeviceLoss},
};

} // namespace

cDocMgrKSLBinding::cDocMgrKSLBinding(cDocumentScriptFunctions& functions,
                                     const kcs::cComponentAddr& device, cMVA2KSLBinding& mvaBinding,
                                     kio::cSearchPaths& searchPaths)
    : mpFunctions(&functions), mpDevice(&device), mpMVABinding(&mvaBinding),
      mpSearchPaths(&searchPaths) {}

cDocMgrKSLBinding::~cDocMgrKSLBinding() = default;

void cDocMgrKSLBinding::bind(ksl::cInterpreter& interpreter) {
    using tStack = cDocumentScriptFunctions::tStack;
    for (const cSlotFunction& f : slotFunctions)
        interpreter.addFunction(f.mpName, f.mpDescription, f.miMin, f.miMax)
            .connect(krmi::cDirectLocalSlotCall3<
                         cDocumentScriptFunctions, cDocumentScriptFunctions::tResult,
                         const cDocumentScriptFunctions::tObject&, unsigned int, tStack&>(
                         *mpFunctions, f.mSlot),
                     1);
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    ksl::cScope& scope = interpreter.globalScope();
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new ksl::cBuiltInFunctionKTR(typeMgr)));
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new ksl::cBuiltInFunctionED(typeMgr, *mpDevice)));
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new cKSLVMMSave(scope, typeMgr)));
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new cKSLVMMLoad(scope, typeMgr)));
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new cKSLQnLoadFile(scope, typeMgr, *mpSearchPaths)));
    interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
        new cKSLFileOpenDlgBox(scope, typeMgr, mpFunctions->document().docData().model())));
    cMVA2KSL& core = mpMVABinding->mva2ksl();
    interpreter.addType(
        kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cKVSVMMPhysicalType(typeMgr, core)));
    interpreter.addType(
        kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cKVSVMMLogicalType(typeMgr, core)));
}

void cDocMgrKSLBinding::unbind() {}

} // namespace kdoc
