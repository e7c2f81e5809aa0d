// A document's project export: start, completion, delayed destruction, export again.
#include "cdocumentexport.h"

#include "cprjexporttask.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "mod_lcdocumentmgr/docmgr/cdocdata.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "mod_lcdocumentmgr/project/export/cexportdialog.h"

namespace kdoc {

namespace {

constexpr const char* cDocumentExportUnit = "mod_lcdocumentmgr/cdocumentexport";

} // namespace

cDocumentExport::cDocumentExport(cDocument& document) : mDocument(document) {
    document.docData().exportProjectAgain().sigChanged().connect(
        krmi::slotCall(*this, &cDocumentExport::sltExportAgain), 1);
}

cDocumentExport::~cDocumentExport() = default;

void cDocumentExport::startExport(const kucs::cString& fileName,
                                  kstd::tAutoPtr<cPrjMultiStep> job) {
    debugLine(cDocumentExportUnit, __LINE__, "Document: ", mDocument.key(),
              " /  starting export...");
    mpTask.reset();
    mpTask = std::make_unique<cPrjExportTask>(mDocument, fileName, job);
    ++mTaskNumber;
    mpTask->job().sigFinished.connect(krmi::slotCall(*this, &cDocumentExport::sltExportFinished),
                                      1);
    try {
        mpTask->job().restart();
    } catch (...) {
        mpTask.reset(); // removes the unfinished output
        throw;
    }
}

bool cDocumentExport::exportStatus(std::int64_t& percent, kucs::cLIMessage& message) const {
    if (!mpTask)
        return false;
    return mpTask->status(percent, message);
}

void cDocumentExport::dropExport() { mpTask.reset(); }

piVoid cDocumentExport::sltExportFinished() {
    debugLine(cDocumentExportUnit, __LINE__, "Finalize...");
    if (mpTask)
        mpTask->finish();
    debugLine(cDocumentExportUnit, __LINE__, "Deleting export process...");
    mFinishedTask = mTaskNumber;
    (void)kpi::schedule(krmi::slotCall(*this, &cDocumentExport::sltDestroyExport), 0,
                        "delayed project export destroy");
    return {};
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
