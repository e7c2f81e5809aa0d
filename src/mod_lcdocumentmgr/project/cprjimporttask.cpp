// The import task: input file and deserializer by encoding, the new document's hand-over.
#include "cprjimporttask.h"

#include "cprojectexceptions.h"
#include "kov_core/io/cfile.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "mod_lcdocumentmgr/docmgr/cdocument.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "projectfile.h"

#include <cstdint>

namespace kdoc {

namespace {

constexpr const char* cPrjImportTaskUnit = "mod_lcdocumentmgr/cprjimporttask";

} // namespace

cPrjImportTask::cPrjImportTask(const kucs::cString& fileName)
    : mFileName(fileName), mpTask(new cPrjMultiStep) {
    if (isXmlProjectName(fileName)) {
        mpDeserializer = kpi::system().coreExtensionMgr.createDeserializer(
            kstd::cAsciiString("XML-Config"), fileName);
    } else {
        mpInputFile = std::make_unique<kio::cFile>(fileName, kio::OpenRead, kio::CreateUpdate,
                                                   kio::WriteTruncate);
        // The reader addresses the file with 32-bit offsets.
        if (mpInputFile->bytesLeft() > UINT32_MAX)
            cProjectExceptions::throwProjectTooLarge(fileName);
        mpDeserializer.reset(
            new ksa::cDeserializeBinary(ksa::cDeserializeBinary::tConstByteRef(*mpInputFile, 0)));
    }
    mpTask->sigError.connect(krmi::slotCall(*this, &cPrjImportTask::sltJobError), 1);
}

cPrjImportTask::~cPrjImportTask() {
    mpTask.reset();
    mpInputFile.reset();
    mpDeserializer.reset();
    mName = kstd::cAsciiString();
    mpDocument.reset();
}

void cPrjImportTask::setNewDocumentName(const kstd::cAsciiString& key) {
    mName = key;
    job().setNewDocumentName(key);
}

cPrjMultiStep& cPrjImportTask::job() {
    if (!mpTask)
        kstd::cSTDExceptions::throwAssertionFailed("mpTask != 0", cPrjImportTaskUnit, __LINE__);
    return *mpTask;
}

piVoid cPrjImportTask::sltNewDocument(kstd::tAutoPtr<cDocument> document) {
    debugLine(cPrjImportTaskUnit, __LINE__, "cPrjImportTask::sltNewDocument()");
    mpDocument = document;
    if (!mpDocument)
        kstd::cSTDExceptions::throwAssertionFailed("mpDocument != 0", cPrjImportTaskUnit, __LINE__);
    job().setImportContext(*mpDocument, *mpDeserializer);
    return {};
}

kstd::tAutoPtr<cDocument> cPrjImportTask::takeDocument() {
    if (!mpDocument)
        cProjectExceptions::throwNoImportedDocument();
    return mpDocument;
}

piVoid cPrjImportTask::sltJobError(cPrjMultiStep&, const kstd::cAbstractException&) {
    mpDocument.reset();
    return {};
}

} // namespace kdoc
