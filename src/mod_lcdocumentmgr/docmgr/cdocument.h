// kdoc::cDocument: the host side of one programming job. A thin handle with two signals;
// its implementation owns the document data, the host job control, the document script
// with its four bindings and the object behind the script's own functions.
#pragma once

#include "cabstractdocument.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobdocument.h"

#include <cstdint>
#include <memory>

namespace kcs {
class cAbstractComponent;
class cModuleMgr;
} // namespace kcs
namespace kmva {
class cDMDataModel;
} // namespace kmva
namespace ksl {
class cInterpreter;
}
namespace kucs {
class cLIMessage;
}

class cHostJobCtrl;

namespace kdoc {

class cDocData;
class cDocumentExport;
class cPrjMultiStep;

/// Owns its implementation for its whole life. Script state: 2 without script, else 1 once
/// the script has paused and 0 before. Whenever a script exists, a host job control built
/// for it exists too; the host job control outlives stopScript until the next start or the
/// document's destruction. Main work queue only.
class cDocument : public cAbstractDocument, public cHostJobDocument {
public:
    /// Emitted once per script, when it pauses for the first time.
    krmi::localSignal0<piVoid> sigScriptPaused;

    /// The document of key under managerModel. Throws the module manager's exception when
    /// no component "lcJournal" is loaded; no document exists then.
    cDocument(kcs::cModuleMgr& moduleMgr, kcs::cAbstractComponent& component,
              kmva::cDMDataModel& managerModel, const kucs::cString& dbRoot,
              const kstd::cAsciiString& key);
    /// Stops a running script (emitting sigScriptStopped), then destroys everything.
    ~cDocument() override;

    /// The factory the component "DocMgr" makes its documents with: a cDocument of the
    /// component, which must be the document manager.
    [[nodiscard]] static tDocumentFactory factory();

    [[nodiscard]] const kstd::cAsciiString& key() const override;
    [[nodiscard]] kstd::cAsciiString uniqueId() const override;
    [[nodiscard]] kstd::cAsciiString modelPath() const override;
    /// baseTitle, followed by " (n)" for a title number n above 1.
    [[nodiscard]] kucs::cString title() const override;
    /// The chip its definition file names (cDocData::chipTitleOf).
    [[nodiscard]] kucs::cString baseTitle() const override;
    void setTitleNumber(unsigned int number) override { mTitleNumber = number; }
    [[nodiscard]] unsigned int titleNumber() const override { return mTitleNumber; }
    void setScriptLocation(const kucs::cString& folder, const kucs::cString& file) override;
    /// Stops the current script and starts one of text, found in folder as fileName, with
    /// the model/view, document, programmer-device and framework-core bindings. Any
    /// kstd::cRuntimeException of the start becomes "Unable to start document script."
    /// with it as cause; no script exists then.
    void startScript(const kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& text,
                     const kucs::cString& folder, const kucs::cString& fileName) override;
    [[nodiscard]] bool hasScript() const override;
    /// Asks about the buffers' unsaved changes (cDocBuffers::confirmDrop).
    [[nodiscard]] bool mayClose() override;
    [[nodiscard]] std::int64_t scriptState() const override;
    /// The model name of the programmer device of the host job control; asserts that one
    /// exists.
    [[nodiscard]] kucs::cString edPath() const override;

    // What the host job control uses of its document.
    [[nodiscard]] kmva::cDMDataModel& dataModel() override;
    [[nodiscard]] cJobResource resource(const kstd::cAsciiString& name) override;
    [[nodiscard]] kucs::cString resourceFilePath(const kstd::cAsciiString& name) override;
    [[nodiscard]] cAbstractVM& bufferOf(ksl::cAbstractObject& object) override;
    [[nodiscard]] ksl::cInterpreter* scriptInterpreter() override;
    /// The component's sigResourceRequest; the component must be the document manager.
    [[nodiscard]] tResourceRequestSignal& resourceRequestSignal() override;

    /// whichTask "all" or "ResourceHandler" with action "cancel" cancels the document's
    /// transfers; every other combination does nothing. Asserts a host job control for
    /// those two tasks.
    void ctrlTasks(const kucs::cString& whichTask, const kucs::cString& action);
    [[nodiscard]] kcs::cAbstractComponent& component() noexcept;
    [[nodiscard]] kcs::cModuleMgr& moduleMgr() noexcept;
    [[nodiscard]] cDocData& docData() noexcept;
    [[nodiscard]] const cDocData& docData() const noexcept;
    /// The device node of the host job control; asserts that one exists.
    [[nodiscard]] tProgUnitNode& progUnitNode();
    /// The host job control of the last script start, or null.
    [[nodiscard]] cHostJobCtrl* hostJobCtrl() noexcept;
    /// Takes the current device in place of the device the document has lost (see
    /// cImpl::takeDevice). types names the device types that serve the document, separated
    /// by "," (blanks around a name do not count); empty: every type. Refused with
    /// kstd::cRuntimeException without a script or a current device ("There is no current
    /// device to take."), for a lost current device, for a current device of another type,
    /// and while the document still has its device.
    void takeCurrentDevice(const kucs::cString& types);
    [[nodiscard]] bool isScriptStopped() const noexcept;
    /// The current script's interpreter; null without script and once it has ended.
    [[nodiscard]] ksl::cInterpreter* interpreter() noexcept;
    /// Saves the buffer node buffer of the document model to file in format index. Throws
    /// "No such buffer ... in document ...!" before touching any file when there is no such
    /// node; buffer file errors pass.
    void saveBuffer(const kstd::cAsciiString& buffer, const kucs::cString& file,
                    std::uint32_t index);
    /// Loads file in format index into the buffer node buffer; errors as saveBuffer.
    void loadBuffer(const kstd::cAsciiString& buffer, const kucs::cString& file,
                    std::uint32_t index);
    /// Replaces the export task by one writing fileName with steps and starts it (see
    /// cDocumentExport).
    void startExport(const kucs::cString& fileName, kstd::tAutoPtr<cPrjMultiStep> steps);
    /// The running export's progress and message; false without export task. Raises the
    /// failure of the last export once (see cDocumentExport).
    bool exportStatus(std::int64_t& percent, kucs::cLIMessage& message);
    /// The document's project export, whose signals tell how an export ended.
    [[nodiscard]] cDocumentExport& projectExport() noexcept;
    /// Destroys the export task, running or finished.
    void dropExport();

    class cImpl;

private:
    std::unique_ptr<cImpl> mpImpl;
    unsigned int mTitleNumber = 1;
};

} // namespace kdoc
