// The export task: output file and serializer by encoding, completion of the project file.
#include "cprjexporttask.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"
#include "projectfile.h"

namespace kdoc {

namespace {

constexpr const char* cUnit = "mod_lcdocumentmgr/cprjexporttask";

/// How many names beside the target a new temporary file may try.
constexpr unsigned int cTemporaryNames = 100;

} // namespace

cPrjExportTask::cPrjExportTask(cDocument& document, const kucs::cString& fileName,
                               kstd::tAutoPtr<cPrjMultiStep> job)
    : mpDocument(&document), mFileName(fileName), mpJob(job) {
    if (!mpJob)
        kstd::cSTDExceptions::throwAssertionFailed("mpJob != 0", cUnit, __LINE__);
    if (isXmlProjectName(fileName)) {
        mpSerializer = kpi::system().coreExtensionMgr.createSerializer(
            kstd::cAsciiString("XML-Config"), kstd::cAsciiString("document"));
        mXml = true;
    } else {
        openTemporary();
        mpSerializer.reset(
            new ksa::cSerializeBinary(ksa::cSerializeBinary::tByteRef(*mpOutputFile, 0)));
    }
    mpJob->setExportContext(document, *mpSerializer);
}

cPrjExportTask::~cPrjExportTask() {
    // The job's steps hold the serializer, which writes through the file: job first.
    mpJob.reset();
    mpSerializer.reset();
    mpOutputFile.reset(); // removes an unfinished temporary file
}

void cPrjExportTask::openTemporary() {
    // No temporary name for no name: the file layer refuses it.
    if (mFileName.length() == 0)
        mpOutputFile = std::make_unique<kio::cFile>(mFileName, kio::OpenWriteFs, kio::CreateUpdate,
                                                    kio::WriteTruncate);
    for (unsigned int i = 0;; ++i) {
        kucs::cString name(mFileName);
        kstd::cAsciiString tail(".part");
        tail.addUNum(i);
        name += kucs::cString(tail, '?');
        if (kio::cFileInfo(name).exists(false, nullptr, kio::cFileInfoFlags::LastWrite) &&
            i + 1 < cTemporaryNames)
            continue;
        // Exclusive: never write into a file someone else made meanwhile.
        mpOutputFile = std::make_unique<kio::cFile>(name, kio::OpenWrite, kio::CreateExclusive,
                                                    kio::WriteTruncate);
        mpOutputFile->setRemoveOnClose();
        return;
    }
}

void cPrjExportTask::finish() {
    if (mFinished || mFileName.length() == 0 || !mpSerializer)
        return;
    mFinished = true;
    if (mXml) {
        mpSerializer->storeToFile(mFileName);
        return;
    }
    debugLine(cUnit, __LINE__, "Renaming the project file over ", mFileName.ascii('?'));
    mpOutputFile->sync();
    mpOutputFile->rename(mFileName);
    // Renamed: the target must stay when the file is closed.
    mpOutputFile->release();
}

bool cPrjExportTask::status(std::int64_t& percent, kucs::cLIMessage& message) const {
    percent = mpJob->totalProgress();
    message = mpJob->message();
    return !mpJob->isFinished();
}

} // namespace kdoc
