// kdoc::cPrjMultiStep: the runner of a project export or import job. It owns the job's steps
// and runs them one after another on the main queue, reporting progress and failure.
#pragma once

#include "cabstractiestep.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kstd {
class cAbstractException;
}

namespace kdoc {

/// Owns its steps (deleted with the runner) and, while the job runs, its state (the index of
/// the current step). A step's finish is honoured only while a state exists; the next step
/// starts in a later round of the main queue ("delayed next step"), so a step that finishes
/// inside its own restart never re-enters the runner. Main work queue only.
class cPrjMultiStep : public krmi::cConnectable, public cAbstractIEStep {
public:
    /// The current message and the overall percent; may be unconnected.
    krmi::localSignal2<piVoid, const kucs::cLIMessage&, std::int64_t> sigStatus;
    /// The job failed: this job and the step's exception; may be unconnected.
    krmi::localSignal2<piVoid, cPrjMultiStep&, const kstd::cAbstractException&> sigError;

    /// No steps, no state, not cancelled.
    cPrjMultiStep();
    ~cPrjMultiStep() override;

    /// Takes step, connecting its finished, progress and work-error signals to the runner.
    void addStep(kstd::tAutoPtr<cAbstractIEStep> step);
    /// Clears the cancelled flag and starts at step 0; without steps emits sigFinished at
    /// once. An exception of the first step's restart reaches the caller.
    void restart() override;
    /// Stops every step, drops the state and marks the job cancelled.
    virtual void cancel();
    /// The current step's message while the job runs, else an empty message.
    [[nodiscard]] kucs::cLIMessage message() const override;
    /// Passes name to every step.
    void setNewDocumentName(const kstd::cAsciiString& name) override;
    void setExportContext(cDocument& document, ksa::cAbstractSerializer& serializer,
                          const kucs::cString& projectFile = kucs::cString());
    void setImportContext(cDocument& document, ksa::cAbstractDeserializer& deserializer);

    /// False when cancelled; else true exactly when the job has no state.
    [[nodiscard]] bool isFinished() const noexcept { return !mCancelled && !mpState; }
    [[nodiscard]] bool isCancelled() const noexcept { return mCancelled; }
    /// 100 without state, else (progress of the current step + index * 100) / step count.
    [[nodiscard]] std::uint32_t totalProgress() const;
    /// The number of steps.
    [[nodiscard]] std::size_t stepCount() const noexcept { return mSteps.size(); }
    [[nodiscard]] cAbstractIEStep& step(std::size_t index) const { return *mSteps.at(index); }

private:
    struct cState {
        std::uint32_t index = 0;
    };

    /// The step at the state's index: "No import or export job!" without state, "Invalid
    /// current No import or export job!" past the end.
    [[nodiscard]] cAbstractIEStep& currentStep() const;
    piVoid sltStepFinished();
    piVoid sltStepProgress(unsigned int percent);
    piVoid sltStepError(const kstd::cAbstractException& e, bool fromChild);
    /// The action of "delayed next step".
    piVoid sltNextStep();
    /// cancel, then sigError with e.
    void fail(const kstd::cAbstractException& e);

    std::vector<std::unique_ptr<cAbstractIEStep>> mSteps;
    std::unique_ptr<cState> mpState;
    bool mCancelled = false;
};

} // namespace kdoc
