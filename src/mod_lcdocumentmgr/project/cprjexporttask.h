// kdoc::cPrjExportTask: writes one project file. It opens the file in the encoding its name
// asks for and hands the serializer to every step of the export job.
#pragma once

#include "cprjmultistep.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <memory>

namespace kio {
class cAtomicSave;
}
namespace ksa {
class cAbstractSerializer;
}
namespace kstd {
class cAbstractException;
}

namespace kdoc {

class cDocument;

/// Owns the job, the serializer and, for the binary encoding, the open temporary file the
/// serializer streams into. The target file is only ever replaced whole, by finish():
/// binary output goes through the file layer's atomic save (kio::cAtomicSave); XML output is
/// built in memory. A failed, cancelled or dropped export therefore leaves the previous file
/// as it was, and its temporary file is removed when the task is destroyed.
class cPrjExportTask {
public:
    /// Takes job (must not be empty), opens the output for fileName (XML when it ends in
    /// ".qnx", through the "XML-Config" extension with the root "document"; else binary)
    /// and sets the export context of every step. Failures of the file layer or the
    /// extension manager pass; no task exists then.
    cPrjExportTask(cDocument& document, const kucs::cString& fileName,
                   kstd::tAutoPtr<cPrjMultiStep> job);
    cPrjExportTask(const cPrjExportTask&) = delete;
    cPrjExportTask& operator=(const cPrjExportTask&) = delete;
    /// Releases the job, the serializer and the file; an unfinished binary export's
    /// temporary file is deleted.
    ~cPrjExportTask();

    /// Completes the project file once the job has finished: the XML document is written
    /// over the target, the binary temporary file is renamed over it. File errors pass and
    /// leave the previous target. Only once; later calls do nothing.
    void finish();
    /// Gives the export up after cause, a failure of the job or of finish(): a binary
    /// export's temporary file is removed and the file layer's error naming the target (with
    /// cause's OS error) is thrown; an XML export returns. The target stays as it was.
    void abandon(const kstd::cAbstractException& cause);
    /// percent = the job's total progress, message = its message; true while the job runs
    /// and the export has neither been completed nor given up.
    bool status(std::int64_t& percent, kucs::cLIMessage& message) const;

    [[nodiscard]] cPrjMultiStep& job() noexcept { return *mpJob; }
    [[nodiscard]] const kucs::cString& fileName() const noexcept { return mFileName; }
    [[nodiscard]] bool isXml() const noexcept { return mXml; }

private:
    cDocument* mpDocument;
    kucs::cString mFileName;
    std::unique_ptr<kio::cAtomicSave> mpOutput;
    kstd::tAutoPtr<ksa::cAbstractSerializer> mpSerializer;
    kstd::tAutoPtr<cPrjMultiStep> mpJob;
    bool mXml = false;
    bool mFinished = false;
};

} // namespace kdoc
