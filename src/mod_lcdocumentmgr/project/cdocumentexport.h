// kdoc::cDocumentExport: a document's project export: its export task from the start of an
// export until the job has finished and the file is complete, and "exportProjectAgain".
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kstd {
class cAbstractException;
}
namespace kucs {
class cLIMessage;
} // namespace kucs

namespace kdoc {

class cDocument;
class cPrjExportTask;
class cPrjMultiStep;

/// Owns the document's export task (at most one). The task is completed by finish() when
/// its job has finished and destroyed by the work "delayed project export destroy", never
/// inside the job's own signal. Listens to the document's node "exportProjectAgain".
/// Lives inside its document. Main work queue only.
///
/// Every export ends: with the new file in place (sigExported, a log message, its folder
/// remembered as the one where the project file dialogs start) or with a
/// failure (sigExportFailed, an error in the log), which names the target and the system's
/// reason ("Export to "<file>" failed: <reason>"), removes the temporary file and keeps the
/// old file. A failure of a running export is kept until exportStatus reports it.
class cDocumentExport : public krmi::cConnectable {
public:
    /// The file is complete on disk: the target as given.
    krmi::localSignal1<piVoid, const kucs::cString&> sigExported;
    /// The export failed; the exception as exportStatus raises it.
    krmi::localSignal1<piVoid, const kstd::cAbstractException&> sigExportFailed;

    explicit cDocumentExport(cDocument& document);
    ~cDocumentExport() override;

    /// Destroys the previous task, makes a cPrjExportTask for fileName and job and starts
    /// the job. Errors of opening the file and of the first step are logged and raised as
    /// the export's failure; no task stays then.
    void startExport(const kucs::cString& fileName, kstd::tAutoPtr<cPrjMultiStep> job);
    /// With a task: its status (true while it runs). After a failure: raises it, once.
    /// Otherwise false, nothing filled.
    bool exportStatus(std::int64_t& percent, kucs::cLIMessage& message);
    /// Destroys the task, running or finished, and forgets a failure.
    void dropExport();
    /// The current task, or null.
    [[nodiscard]] cPrjExportTask* task() noexcept { return mpTask.get(); }

private:
    piVoid sltExportFinished();
    piVoid sltDestroyExport();
    piVoid sltExportAgain();
    piVoid sltJobFailed(cPrjMultiStep& job, const kstd::cAbstractException& cause);
    /// Gives the running task up after cause: its temporary file goes; then failed().
    void abandon(const kstd::cAbstractException& cause);
    /// Logs and keeps the failure of the export to file with cause, emits sigExportFailed
    /// and plans the task's destruction; returns the failure.
    const kstd::cRuntimeException& failed(const kucs::cString& file,
                                          const kstd::cAbstractException& cause);
    void scheduleDestroy();

    cDocument& mDocument;
    std::unique_ptr<cPrjExportTask> mpTask;
    /// Counts the tasks made; a planned destruction takes only the task it was planned for.
    std::uint64_t mTaskNumber = 0;
    std::uint64_t mFinishedTask = 0;
    /// The failure of the last export, until exportStatus reports it.
    std::optional<kstd::cRuntimeException> mFailure;
};

} // namespace kdoc
