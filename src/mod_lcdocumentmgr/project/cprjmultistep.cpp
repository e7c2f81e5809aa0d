// The step runner of project jobs: steps in order, one step change per queue round,
// progress over all steps, cancel and failure.
#include "cprjmultistep.h"

#include "cprojectexceptions.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "mod_lcdocumentmgr/docmgr/docmgrdebug.h"

namespace kdoc {

namespace {

constexpr const char* cPrjMultiStepUnit = "mod_lcdocumentmgr/cprjmultistep";

} // namespace

cPrjMultiStep::cPrjMultiStep() {
    sigStatus.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigError.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cPrjMultiStep::~cPrjMultiStep() {
    debugLine(cPrjMultiStepUnit, __LINE__, "cPrjMultiStep::~cPrjMultiStep()");
    // Steps first: their signals still point at this runner's slots.
    mSteps.clear();
}

void cPrjMultiStep::addStep(kstd::tAutoPtr<cAbstractIEStep> step) {
    cAbstractIEStep& s = *step;
    s.sigFinished.connect(krmi::slotCall(*this, &cPrjMultiStep::sltStepFinished), 1);
    s.sigProgress.connect(krmi::slotCall(*this, &cPrjMultiStep::sltStepProgress), 1);
    s.work().sigActionError().connect(krmi::slotCall(*this, &cPrjMultiStep::sltStepError), 1);
    mSteps.emplace_back(step.release());
}

void cPrjMultiStep::restart() {
    mCancelled = false;
    mpState = std::make_unique<cState>();
    if (mSteps.empty()) {
        mpState.reset();
        sigFinished();
        return;
    }
    mSteps.front()->restart();
}

void cPrjMultiStep::cancel() {
    for (const std::unique_ptr<cAbstractIEStep>& s : mSteps)
        s->stop();
    mpState.reset();
    mCancelled = true;
}

kucs::cLIMessage cPrjMultiStep::message() const {
    if (!mpState)
        return {};
    return currentStep().message();
}

void cPrjMultiStep::setNewDocumentName(const kstd::cAsciiString& name) {
    for (const std::unique_ptr<cAbstractIEStep>& s : mSteps)
        s->setNewDocumentName(name);
}

void cPrjMultiStep::setExportContext(cDocument& document, ksa::cAbstractSerializer& serializer,
                                     const kucs::cString& projectFile) {
    for (const std::unique_ptr<cAbstractIEStep>& s : mSteps)
        s->setExportContext(document, serializer, projectFile);
}

void cPrjMultiStep::setImportContext(cDocument& document,
                                     ksa::cAbstractDeserializer& deserializer) {
    for (const std::unique_ptr<cAbstractIEStep>& s : mSteps)
        s->setImportContext(document, deserializer);
}

std::uint32_t cPrjMultiStep::totalProgress() const {
    if (!mpState)
        return 100;
    const std::uint64_t done = std::uint64_t(currentStep().progress()) + mpState->index * 100ULL;
    return static_cast<std::uint32_t>(done / mSteps.size());
}

cAbstractIEStep& cPrjMultiStep::currentStep() const {
    if (!mpState)
        cProjectExceptions::throwNoJob();
    if (mpState->index >= mSteps.size())
        cProjectExceptions::throwInvalidCurrentJob();
    return *mSteps[mpState->index];
}

piVoid cPrjMultiStep::sltStepFinished() {
    // Never advance inside the step's own signal: the next round does it.
    (void)kpi::schedule(krmi::slotCall(*this, &cPrjMultiStep::sltNextStep), 0, "delayed next step");
    return {};
}

piVoid cPrjMultiStep::sltNextStep() {
    try {
        if (mpState) {
            currentStep().stop();
            ++mpState->index;
            if (mpState->index < mSteps.size()) {
                mSteps[mpState->index]->restart();
            } else {
                mpState.reset();
                sigFinished();
            }
        }
    } catch (const kstd::cAbstractException& e) {
        fail(e);
        return {};
    } catch (...) {
        fail(kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$Unknown import / export error!",
                                     nullptr, 0));
        return {};
    }
    if (mpState)
        sigStatus(message(), totalProgress());
    return {};
}

piVoid cPrjMultiStep::sltStepProgress(unsigned int) {
    sigStatus(message(), totalProgress());
    return {};
}

piVoid cPrjMultiStep::sltStepError(const kstd::cAbstractException& e, bool) {
    fail(e);
    return {};
}

void cPrjMultiStep::fail(const kstd::cAbstractException& e) {
    cancel();
    sigError(*this, e);
}

} // namespace kdoc
