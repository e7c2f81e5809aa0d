// The import steps that wait for the document script, with a time-out.
#include "cprjimportscriptstep.h"

#include "cprjimportexceptions.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cstatementbase.h"
#include "mod_lcdocumentmgr/docmgr/ccomponent.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"

namespace kdoc {

cPrjImportScriptStep::cPrjImportScriptStep(cComponent& component) : mpComponent(&component) {
    work().connectAction(krmi::slotCall(*this, &cPrjImportScriptStep::sltAction));
}

void cPrjImportScriptStep::stop() {
    mpWaiting = nullptr;
    cAbstractIEStep::stop();
}

void cPrjImportScriptStep::begin() {
    mState = 0;
    mpWaiting = nullptr;
    startWork();
}

void cPrjImportScriptStep::waitForScript(const char* what) {
    mpWaiting = what;
    work().start(mpComponent->importScriptTimeout(), kpi::cWork::Periodic);
}

void cPrjImportScriptStep::waitForCall(const char* what) {
    setProgress(50);
    setMessage(kucs::cLIMessage() << "$KTR$Wait until data has been synchronized.");
    waitForScript(what);
}

void cPrjImportScriptStep::finish() {
    setProgress(100);
    stopWork();
    sigFinished();
}

void cPrjImportScriptStep::resume(std::uint32_t next) {
    mpWaiting = nullptr;
    mState = next;
    work().start(0, kpi::cWork::Periodic);
}

void cPrjImportScriptStep::callScript(const char* function, std::uint32_t next) {
    ksl::cInterpreter* const script = document().interpreter();
    if (!script)
        return; // the wait that follows runs into the time-out
    mAfterCall = next;
    ksl::cStatementBase& call = script->injectFunctionCall(
        kstd::cAsciiString(function), kstd::tVector<kstd::tSharedObject<ksl::cAbstractObject>>(),
        kstd::tSharedObject<ksl::cAbstractObject>());
    call.sigNotifyPop().connect(krmi::slotCall(*this, &cPrjImportScriptStep::sltCallEnded), 1);
}

bool cPrjImportScriptStep::hasScriptFunction(const char* name) {
    ksl::cInterpreter* const script = document().interpreter();
    const kstd::cAsciiString key(name);
    return script && script->globalScope()
                         .tryFindFunction(kstd::tConstArrayRef<char>(key, 0, key.length()), 0)
                         .get();
}

piVoid cPrjImportScriptStep::sltAction() {
    if (mpWaiting) {
        const char* const what = mpWaiting;
        stopWork();
        mpWaiting = nullptr;
        cPrjImportExceptions::throwScriptTimeout(what, mpComponent->importScriptTimeout());
    }
    act();
    return {};
}

piVoid cPrjImportScriptStep::sltCallEnded(const ksl::cStatementBase&) {
    resume(mAfterCall);
    return {};
}

} // namespace kdoc
