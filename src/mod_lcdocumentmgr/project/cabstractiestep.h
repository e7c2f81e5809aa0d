// kdoc::cAbstractIEStep: one step of a project export or import job. A step writes or reads
// one part of a project file, at once or piecewise in its own work on the main queue.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kdoc {

class cDocument;

/// The contract of a step: restart() begins its work, sigFinished is emitted once when it is
/// done, sigProgress whenever progress or message change. Borrows the document and the
/// serializer or deserializer its task set; owns its work, whose action a concrete step
/// connects. Main work queue only.
class cAbstractIEStep {
public:
    /// The new percentage, whenever progress or message are set; may be unconnected.
    krmi::localSignal1<piVoid, unsigned int> sigProgress;
    /// Once, when the step has done its work; may be unconnected.
    krmi::localSignal0<piVoid> sigFinished;

    cAbstractIEStep();
    cAbstractIEStep(const cAbstractIEStep&) = delete;
    cAbstractIEStep& operator=(const cAbstractIEStep&) = delete;
    virtual ~cAbstractIEStep();

    /// Begins the step's work from the start.
    virtual void restart() = 0;
    /// Stops the step's work; steps holding resources during their work release them too.
    virtual void stop();
    /// A copy of the current message.
    [[nodiscard]] virtual kucs::cLIMessage message() const;
    /// The current progress in percent.
    [[nodiscard]] virtual std::uint32_t progress() const;
    /// The key of the document an import creates; the base ignores it.
    virtual void setNewDocumentName(const kstd::cAsciiString& name);

    /// projectFile: the file the export writes (references are stored relative to its
    /// folder where they lie below it).
    void setExportContext(cDocument& document, ksa::cAbstractSerializer& serializer,
                          const kucs::cString& projectFile = kucs::cString());
    void setImportContext(cDocument& document, ksa::cAbstractDeserializer& deserializer);
    /// What the task stored; kstd::cBugException "No document has been set!", "No output
    /// serializer has been set!" or "No input deserializer has been set!" without it.
    [[nodiscard]] cDocument& document() const;
    [[nodiscard]] ksa::cAbstractSerializer& outputSerializer() const;
    [[nodiscard]] ksa::cAbstractDeserializer& inputDeserializer() const;
    /// The file the export writes; empty when not known.
    [[nodiscard]] const kucs::cString& projectFile() const noexcept { return mProjectFile; }

    /// Stores percent and emits sigProgress with it.
    void setProgress(std::uint32_t percent);
    /// Stores message, then emits sigProgress with the unchanged percentage.
    void setMessage(const kucs::cLIMessage& message);

    /// The step's own work.
    [[nodiscard]] kpi::cWork& work() noexcept { return mWork; }

protected:
    /// Plans the work on the main queue and starts it periodic with interval 0.
    void startWork();
    /// Stops the work and takes it off the main queue.
    void stopWork();

private:
    kpi::cWork mWork;
    std::uint32_t mProgress = 0;
    kucs::cLIMessage mMessage;
    cDocument* mpDocument = nullptr;
    ksa::cAbstractSerializer* mpSerializer = nullptr;
    ksa::cAbstractDeserializer* mpDeserializer = nullptr;
    kucs::cString mProjectFile;
};

} // namespace kdoc
