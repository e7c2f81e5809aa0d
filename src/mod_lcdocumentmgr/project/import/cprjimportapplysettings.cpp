// The import steps that call the document script after loading and lock the document.
#include "cprjimportapplysettings.h"

#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

namespace kdoc {

namespace {

constexpr unsigned int cMaxLockDepth = 5;

} // namespace

cPrjImportApplySettings::cPrjImportApplySettings(cComponent& component)
    : cPrjImportScriptStep(component) {
    work().setName("Apply project data.");
}

void cPrjImportApplySettings::restart() {
    begin();
    setMessage(kucs::cLIMessage() << "$KTR$Apply project data.");
}

void cPrjImportApplySettings::act() {
    switch (mState) {
    case 0:
        setProgress(0);
        setMessage(kucs::cLIMessage() << "$KTR$Starting onProjectLoad() in document.");
        mState = 1;
        // A script without the call-back has nothing to synchronize; calling it anyway
        // would end the script with "Function not found".
        if (hasScriptFunction("onProjectLoad"))
            callScript("onProjectLoad", 2);
        else if (document().interpreter())
            mState = 2;
        break;
    case 1:
        waitForCall("waiting for onProjectLoad() to end");
        break;
    default:
        finish();
        break;
    }
}

cPrjImportLockDocument::cPrjImportLockDocument(cComponent& component)
    : cPrjImportScriptStep(component) {
    work().setName("Lock document data...");
}

void cPrjImportLockDocument::restart() {
    begin();
    setMessage(kucs::cLIMessage() << "$KTR$Locking project...");
}

void cPrjImportLockDocument::lockModel(kmva::cDMDataModel& model, unsigned int depth) {
    if (depth > cMaxLockDepth)
        return;
    for (kmva::cDMDataModel* sub : model.lstModels())
        lockModel(*sub, depth + 1);
    for (kmva::cAbstractNodeUI* node : model.lstNodes())
        node->basicProperties().setEnabled(false);
}

void cPrjImportLockDocument::act() {
    switch (mState) {
    case 0: {
        setProgress(0);
        setMessage(kucs::cLIMessage() << "$KTR$Starting onProjectLock() in document.");
        ksl::cInterpreter* const script = document().interpreter();
        if (!script) {
            mState = 1; // the wait runs into the time-out
            break;
        }
        if (hasScriptFunction("onProjectLock")) {
            mState = 1;
            callScript("onProjectLock", 2);
            break;
        }
        kmva::cDMDataModel& root = document().docData().model();
        for (kmva::cDMDataModel* sub : root.lstModels())
            if (sub->name() != "StartActions")
                lockModel(*sub, 1);
        if (kmva::cAbstractNodeUI* read = root.tryFindNode(
                kstd::cAsciiString("StartActions.saRead"), kcs::cComponentAddr(0, 0)))
            read->basicProperties().setEnabled(false);
        mState = 2;
        break;
    }
    case 1:
        waitForCall("waiting for onProjectLock() to end");
        break;
    default:
        finish();
        break;
    }
}

} // namespace kdoc
