// The step contract of project jobs: context, progress and message, the step's work.
#include "cabstractiestep.h"

#include "cprojectexceptions.h"
#include "kov_core/pi/schedule.h"

namespace kdoc {

cAbstractIEStep::cAbstractIEStep() {
    sigProgress.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigFinished.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cAbstractIEStep::~cAbstractIEStep() { kpi::unschedule(mWork); }

void cAbstractIEStep::stop() { mWork.stop(); }

kucs::cLIMessage cAbstractIEStep::message() const { return mMessage; }

std::uint32_t cAbstractIEStep::progress() const { return mProgress; }

void cAbstractIEStep::setNewDocumentName(const kstd::cAsciiString&) {}

void cAbstractIEStep::setExportContext(cDocument& document, ksa::cAbstractSerializer& serializer,
                                       const kucs::cString& projectFile) {
    mpDocument = &document;
    mpSerializer = &serializer;
    mProjectFile = projectFile;
}

void cAbstractIEStep::setImportContext(cDocument& document,
                                       ksa::cAbstractDeserializer& deserializer) {
    mpDocument = &document;
    mpDeserializer = &deserializer;
}

cDocument& cAbstractIEStep::document() const {
    if (mpDocument == nullptr)
        cProjectExceptions::throwNoDocument();
    return *mpDocument;
}

ksa::cAbstractSerializer& cAbstractIEStep::outputSerializer() const {
    if (mpSerializer == nullptr)
        cProjectExceptions::throwNoOutputSerializer();
    return *mpSerializer;
}

ksa::cAbstractDeserializer& cAbstractIEStep::inputDeserializer() const {
    if (mpDeserializer == nullptr)
        cProjectExceptions::throwNoInputDeserializer();
    return *mpDeserializer;
}

void cAbstractIEStep::setProgress(std::uint32_t percent) {
    mProgress = percent;
    sigProgress(percent);
}

void cAbstractIEStep::setMessage(const kucs::cLIMessage& message) {
    mMessage = message;
    setProgress(mProgress);
}

void cAbstractIEStep::startWork() {
    kpi::unschedule(mWork); // a restart plans it once only
    kpi::schedule(mWork);
    mWork.start(0, kpi::cWork::Periodic);
}

void cAbstractIEStep::stopWork() {
    mWork.stop();
    kpi::unschedule(mWork);
}

} // namespace kdoc
