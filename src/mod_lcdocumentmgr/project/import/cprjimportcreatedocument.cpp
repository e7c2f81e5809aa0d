// The import step that creates the new document and starts its script.
#include "cprjimportcreatedocument.h"

#include "cprjimportexceptions.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/climessage.h"
#include "mod_lcdocumentmgr/docmgr/ccomponent.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"

namespace kdoc {

cPrjImportCreateDocument::cPrjImportCreateDocument(cComponent& component,
                                                   const kucs::cString& scriptPath,
                                                   const kucs::cString& scriptFolder,
                                                   const kucs::cString& projectFile,
                                                   const tBytes& exportFlags)
    : cPrjImportScriptStep(component),
      mTemp(component.moduleMgr(), "temp", kmva::cDMDataModel::RegisterWithoutRoot),
      mScriptPath(scriptPath), mScriptFolder(scriptFolder), mProjectFile(projectFile),
      mExportFlags(exportFlags) {
    sigDocumentCreated.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    work().setName("Creating document.");
}

// The document goes before the model it hangs under.
cPrjImportCreateDocument::~cPrjImportCreateDocument() { mpNewDocument.reset(); }

void cPrjImportCreateDocument::restart() {
    begin();
    setMessage(kucs::cLIMessage() << "$KTR$Creating document...");
}

void cPrjImportCreateDocument::stop() {
    cPrjImportScriptStep::stop();
    mpNewDocument.reset();
}

void cPrjImportCreateDocument::setNewDocumentName(const kstd::cAsciiString& name) {
    mNewDocumentName = name;
}

void cPrjImportCreateDocument::act() {
    switch (mState) {
    case 0: {
        if (mNewDocumentName.length() == 0)
            cPrjImportExceptions::throwNoNewDocumentName();
        setProgress(0);
        setMessage(kucs::cLIMessage() << "$KTR$Creating document...");
        mState = 1;
        mpNewDocument.reset(new cDocument(component().moduleMgr(), component(), mTemp,
                                          component().dbRootPath(), mNewDocumentName));
        mpNewDocument->sigScriptPaused.connect(
            krmi::slotCall(*this, &cPrjImportCreateDocument::sltScriptPaused), 1);
        break;
    }
    case 1: {
        setProgress(40);
        setMessage(kucs::cLIMessage() << "$KTR$Starting document...");
        mState = 2;
        tBytes text;
        cDocData::readFile(kio::cFileInfo(mScriptPath), text);
        mpNewDocument->setScriptLocation(mScriptFolder, mScriptPath);
        mpNewDocument->docData().setProjectInfo(mProjectFile, mExportFlags);
        component().numberImportedTitle(*mpNewDocument);
        mpNewDocument->startScript(text, mScriptFolder, kio::cFileInfo(mScriptPath).fileName());
        break;
    }
    case 2:
        setProgress(70);
        setMessage(kucs::cLIMessage() << "$KTR$Waiting for document...");
        mState = 3;
        break;
    case 3:
        setProgress(99);
        setMessage(kucs::cLIMessage() << "$KTR$Waiting for document...");
        waitForScript("waiting for the document script to pause");
        break;
    default: {
        // Hang the document's model under no model until the manager adds it.
        kmva::cDMDataModel& model = mpNewDocument->docData().model();
        for (auto it = mTemp.lstModels().begin(); it != mTemp.lstModels().end(); ++it)
            if (*it == &model) {
                mTemp.lstModels().erase(it);
                break;
            }
        model.sigDestroyed().disconnect(mTemp);
        stopWork();
        sigDocumentCreated(mpNewDocument);
        setProgress(100);
        sigFinished();
        break;
    }
    }
}

piVoid cPrjImportCreateDocument::sltScriptPaused() {
    if (mpNewDocument)
        resume(4);
    return {};
}

} // namespace kdoc
