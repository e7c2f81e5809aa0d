// A document's project export: start, completion, delayed destruction, export again.
#include "cdocumentexport.h"

#include "cprjexporttask.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"
#include "mod_lcdocumentmgr/docmgr/cdialogfolders.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "mod_lcdocumentmgr/project/export/cexportdialog.h"

namespace kdoc {

namespace {

constexpr const char* cDocumentExportUnit = "mod_lcdocumentmgr/cdocumentexport";

/// "Export to "<file>" failed: <reason>": the system's text for the first OS error of
/// cause, else the texts of cause's chain.
kucs::cLIMessage failureMessage(const kucs::cString& file, const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Export to \"%file%\" failed: %reason%" << file;
    for (const kstd::cAbstractException* at = &cause; at != nullptr; at = at->history())
        if (const auto* os = dynamic_cast<const kstd::cOSErrorException*>(at))
            return message << kucs::cOSErrorCode{os->osErrorCode()};
    kucs::cString reason;
    cause.createMessage(reason, kucs::cString(" "), 1, nullptr);
    return message << reason;
}

} // namespace

cDocumentExport::cDocumentExport(cDocument& document) : mDocument(document) {
    sigExported.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigExportFailed.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    document.docData().exportProjectAgain().sigChanged().connect(
        krmi::slotCall(*this, &cDocumentExport::sltExportAgain), 1);
}

cDocumentExport::~cDocumentExport() = default;

void cDocumentExport::startExport(const kucs::cString& fileName,
                                  kstd::tAutoPtr<cPrjMultiStep> job) {
    debugLine(cDocumentExportUnit, __LINE__, "Document: ", mDocument.key(),
              " /  starting export...");
    mpTask.reset();
    mFailure.reset();
    try {
        mpTask = std::make_unique<cPrjExportTask>(mDocument, fileName, job);
        ++mTaskNumber;
        mpTask->job().sigFinished.connect(
            krmi::slotCall(*this, &cDocumentExport::sltExportFinished), 1);
        mpTask->job().sigError.connect(krmi::slotCall(*this, &cDocumentExport::sltJobFailed), 1);
        mpTask->job().restart();
    } catch (const kstd::cAbstractException& e) {
        // A failure of the first step names the target, not the temporary file.
        if (mpTask)
            abandon(e);
        else
            (void)failed(fileName, e);
        mpTask.reset();
        const kstd::cRuntimeException failure = *mFailure;
        mFailure.reset(); // raised here, not again by exportStatus
        throw failure;
    }
}

bool cDocumentExport::exportStatus(std::int64_t& percent, kucs::cLIMessage& message) {
    if (mFailure) {
        const kstd::cRuntimeException failure = *mFailure;
        mFailure.reset();
        throw failure;
    }
    if (!mpTask)
        return false;
    return mpTask->status(percent, message);
}

void cDocumentExport::dropExport() {
    mpTask.reset();
    mFailure.reset();
}

piVoid cDocumentExport::sltExportFinished() {
    debugLine(cDocumentExportUnit, __LINE__, "Finalize...");
    if (mpTask && !mFailure) {
        const kucs::cString file = mpTask->fileName();
        try {
            mpTask->finish();
        } catch (const kstd::cAbstractException& e) {
            abandon(e);
            return {};
        }
        cLoggerHandlerModelNode(mDocument.moduleMgr())
            .writeMessage("message", kucs::cLIMessage()
                                         << "$KTR$%document%: exported as the project \"%file%\"."
                                         << mDocument.title() << file);
        // The import dialog starts where the last project went, also when its name was typed.
        kmva::rememberFileDialogFolder(cProjectFiles, file);
        sigExported(file);
    }
    debugLine(cDocumentExportUnit, __LINE__, "Deleting export process...");
    scheduleDestroy();
    return {};
}

piVoid cDocumentExport::sltJobFailed(cPrjMultiStep&, const kstd::cAbstractException& cause) {
    if (mpTask && !mFailure)
        abandon(cause);
    return {};
}

void cDocumentExport::abandon(const kstd::cAbstractException& cause) {
    const kucs::cString file = mpTask->fileName();
    try {
        mpTask->abandon(cause);
    } catch (const kstd::cAbstractException& onTarget) {
        // The file layer's error names the target; a failure of another kind is told as is.
        (void)failed(file, onTarget.has("cOSErrorException") != nullptr ? onTarget : cause);
        return;
    }
    (void)failed(file, cause);
}

const kstd::cRuntimeException& cDocumentExport::failed(const kucs::cString& file,
                                                      const kstd::cAbstractException& cause) {
    kucs::cLIMessage message = failureMessage(file, cause);
    cLoggerHandlerModelNode(mDocument.moduleMgr()).writeMessage("error", message);
    mFailure.emplace(std::move(message), nullptr, 0);
    mFailure->link(cause);
    if (mpTask)
        scheduleDestroy();
    sigExportFailed(*mFailure);
    return *mFailure;
}

void cDocumentExport::scheduleDestroy() {
    mFinishedTask = mTaskNumber;
    (void)kpi::schedule(krmi::slotCall(*this, &cDocumentExport::sltDestroyExport), 0,
                        "delayed project export destroy");
}

piVoid cDocumentExport::sltDestroyExport() {
    // An export started meanwhile is not the one that finished.
    if (mFinishedTask == mTaskNumber)
        mpTask.reset();
    return {};
}

piVoid cDocumentExport::sltExportAgain() {
    const cDocData& data = mDocument.docData();
    startExport(data.projectFile(), cExportDialog::createExportJob(mDocument, data.exportFlags()));
    return {};
}

} // namespace kdoc
