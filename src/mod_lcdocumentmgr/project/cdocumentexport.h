// kdoc::cDocumentExport: a document's project export: its export task from the start of an
// export until the job has finished and the file is complete, and "exportProjectAgain".
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"

#include <cstdint>
#include <memory>

namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs

namespace kdoc {

class cDocument;
class cPrjExportTask;
class cPrjMultiStep;

/// Owns the document's export task (at most one). The task is completed by finish() when
/// its job has finished and destroyed by the work "delayed project export destroy", never
/// inside the job's own signal. Listens to the document's node "exportProjectAgain".
/// Lives inside its document. Main work queue only.
class cDocumentExport : public krmi::cConnectable {
public:
    explicit cDocumentExport(cDocument& document);
    ~cDocumentExport() override;

    /// Destroys the previous task, makes a cPrjExportTask for fileName and job and starts
    /// the job. Errors of opening the file and of the first step pass; no task stays then.
    void startExport(const kucs::cString& fileName, kstd::tAutoPtr<cPrjMultiStep> job);
    /// With a task: its status (true while it runs); without: false, nothing filled.
    bool exportStatus(std::int64_t& percent, kucs::cLIMessage& message) const;
    /// Destroys the task, running or finished.
    void dropExport();
    /// The current task, or null.
    [[nodiscard]] cPrjExportTask* task() noexcept { return mpTask.get(); }

private:
    piVoid sltExportFinished();
    piVoid sltDestroyExport();
    piVoid sltExportAgain();

    cDocument& mDocument;
    std::unique_ptr<cPrjExportTask> mpTask;
    /// Counts the tasks made; a planned destruction takes only the task it was planned for.
    std::uint64_t mTaskNumber = 0;
    std::uint64_t mFinishedTask = 0;
};

} // namespace kdoc
