// The export task: output file and serializer by encoding, completion of the project file.
#include "cprjexporttask.h"

#include "kov_core/io/catomicsave.h"
#include "kov_core/io/cfile.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "projectfile.h"

namespace kdoc {

namespace {

constexpr const char* cPrjExportTaskUnit = "mod_lcdocumentmgr/cprjexporttask";

} // namespace

cPrjExportTask::cPrjExportTask(cDocument& document, const kucs::cString& fileName,
                               kstd::tAutoPtr<cPrjMultiStep> job)
    : mpDocument(&document), mFileName(fileName), mpJob(job) {
    if (!mpJob)
        kstd::cSTDExceptions::throwAssertionFailed("mpJob != 0", cPrjExportTaskUnit, __LINE__);
    if (isXmlProjectName(fileName)) {
        mpSerializer = kpi::system().coreExtensionMgr.createSerializer(
            kstd::cAsciiString("XML-Config"), kstd::cAsciiString("document"));
        mXml = true;
    } else {
        mpOutput = std::make_unique<kio::cAtomicSave>(fileName);
        mpSerializer.reset(
            new ksa::cSerializeBinary(ksa::cSerializeBinary::tByteRef(mpOutput->file(), 0)));
    }
    mpJob->setExportContext(document, *mpSerializer, fileName);
}

cPrjExportTask::~cPrjExportTask() {
    // The job's steps hold the serializer, which writes through the file: job first.
    mpJob.reset();
    mpSerializer.reset();
    mpOutput.reset(); // removes an unfinished temporary file
}

void cPrjExportTask::finish() {
    if (mFinished || mFileName.length() == 0 || !mpSerializer)
        return;
    mFinished = true;
    if (mXml) {
        mpSerializer->storeToFile(mFileName);
        return;
    }
    debugLine(cPrjExportTaskUnit, __LINE__, "Renaming the project file over ",
              mFileName.ascii('?'));
    mpOutput->commit();
}

void cPrjExportTask::abandon(const kstd::cAbstractException& cause) {
    mFinished = true;
    if (mpOutput)
        mpOutput->abandon(cause);
}

bool cPrjExportTask::status(std::int64_t& percent, kucs::cLIMessage& message) const {
    percent = mpJob->totalProgress();
    message = mpJob->message();
    return !mFinished && !mpJob->isFinished();
}

} // namespace kdoc
