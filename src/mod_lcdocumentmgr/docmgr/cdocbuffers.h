// kdoc::cDocBuffers: the control models of a document's buffers. It watches the first
// "Buffer" sub-model of the document model and gives every buffer node there a model
// "<name>Ctrl" whose nodes load, patch, reload, detach, save and save-as the buffer's file,
// open the file dialogs for them, watch the attached file and tell when it is gone.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodelwatch.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cAbstractVM;
class cVMUIData;
class cVMMAbstractFile;
struct cVMMFileWarning;
namespace kio {
class cFileWatch;
}
namespace kmva {
class cDMVMMLogical;
class cDMVMMPhysical;
class cDVAbstractDataViewMgr;
} // namespace kmva
namespace kstd {
class cAbstractException;
}
namespace kucs {
class cLILocale;
}

namespace kdoc {

/// Borrows the document model, the data-view manager and the locale; owns one
/// tBufferOptions per controlled buffer node, in registration order. Main work queue only.
class cDocBuffers : public krmi::cConnectable {
public:
    class tBufferOptions;

    /// Starts watching docModel for its "Buffer" sub-model.
    cDocBuffers(kmva::cDMDataModel& docModel, kmva::cDVAbstractDataViewMgr* viewMgr,
                kucs::cLILocale* locale);
    cDocBuffers(const cDocBuffers&) = delete;
    cDocBuffers& operator=(const cDocBuffers&) = delete;
    ~cDocBuffers() override;

    /// Takes the first sub-model named "Buffer"; others are ignored.
    piVoid sltSubModelRegistered(kmva::cDMDataModel& model);
    /// A physical or logical buffer node registered in "Buffer" gets its control model.
    piVoid sltElementRegistered(const kmva::cDMDataModel& model, kmva::cAbstractNodeUI& node);
    /// Drops the control model of the buffer node that went away.
    piVoid sltNodeInvalid(const kmva::cAbstractNodeUI& node);

    [[nodiscard]] kmva::cDVAbstractDataViewMgr* viewMgr() const noexcept { return mpViewMgr; }
    [[nodiscard]] kucs::cLILocale* locale() const noexcept { return mpLocale; }
    [[nodiscard]] std::size_t optionCount() const noexcept { return mOptions.size(); }
    /// The data-view manager given, else the application's.
    [[nodiscard]] kmva::cDVAbstractDataViewMgr& views() const;
    /// The locale given, else the application's.
    [[nodiscard]] kucs::cLILocale& uiLocale() const;
    /// Where the document's title comes from (questions and log lines name it).
    void setDocumentTitle(std::function<kucs::cString()> title) { mDocumentTitle = std::move(title); }
    [[nodiscard]] kucs::cString documentTitle() const;
    /// The answers of the question before changed buffers go.
    enum class eDropAnswer : unsigned int { Cancel = 0, Save = 1, Discard = 2 };
    /// Whether a buffer holds changes of the user's that are not saved (an edit, or data
    /// read from the chip).
    [[nodiscard]] bool hasUnsavedChanges();
    /// Whether the changes of the buffers may go (the document closes): true at once when
    /// no buffer holds unsaved changes of the user's (tBufferOptions::isModified), or when
    /// the data-view manager shows no forms. Else asks (askSave): Save saves each changed
    /// buffer into its file, or through the save-as dialog titled with the buffer's name
    /// when it has none, and is true when all are saved; Discard is true; Cancel (and
    /// Escape) false. A failed save is reported (reportFailure) and gives false.
    [[nodiscard]] bool confirmDrop(const kucs::cString& document);
    /// Whether the chip may be read into the buffer node named buffer: true at once when it
    /// holds no edit of the user's (data read before is replaced without a question) or the
    /// GUI is suppressed. Else asks (askSave): Save saves it (true when saved), Discard is
    /// true, Cancel (and Escape) false. Throws "No buffer "<name>" in the document!" for a
    /// name no buffer node has.
    [[nodiscard]] bool confirmRead(const kstd::cAsciiString& buffer);
    /// Asks question with "DocMgr/askSaveBuffers.xui" (parameter "prm": "sMessage", and the
    /// void node "discard" that closes the question with Discard).
    eDropAnswer askSave(const kucs::cLIMessage& question);
    /// Saves each buffer (tBufferOptions::saveChanges); false at the first that is not
    /// saved. A failure is reported.
    bool saveAll(const std::vector<tBufferOptions*>& changed);
    /// The buffers as a question that offers to save them names them, each with where Save
    /// puts it (saveTarget), separated by "; ".
    [[nodiscard]] static kucs::cString saveTargets(const std::vector<tBufferOptions*>& changed);
    /// Shows a failed file action of a dialog: in the log (logFailure) and in the
    /// application's error display.
    void reportFailure(const kstd::cAbstractException& e);
    /// Writes a failure into the log: its message and one line "because: ..." per cause.
    void logFailure(const kstd::cAbstractException& e);
    /// Writes message into the log as kind, followed by one line "because: ..." per failure
    /// of the chain of cause (when not null). A log that cannot be written is dumped to the
    /// debug output.
    void log(const kstd::cAsciiString& kind, const kucs::cLIMessage& message,
             const kstd::cAbstractException* cause);

private:
    kmva::cDMDataModel& mDocModel;
    kmva::cDMDataModelWatch mBufferModel;
    kmva::cDVAbstractDataViewMgr* mpViewMgr;
    kucs::cLILocale* mpLocale;
    std::vector<std::unique_ptr<tBufferOptions>> mOptions;
    std::function<kucs::cString()> mDocumentTitle;
};

/// The control model of one buffer node and its actions. Owns the typed view onto the
/// buffer node, the model "<name>Ctrl" (a sub-model of "Buffer") with its twelve nodes, the
/// node "fileState" (a message for the document's buffer line: empty, or why the attached
/// file cannot be seen) and the node "modified" (isModified), and the file watch. Load,
/// reload and save each write a log line that names the file. The attached file lives in the buffer's
/// cVMUIData; nothing is copied. A watched file that goes is told once (log and
/// "fileState"); it counts as changed when it is back.
class cDocBuffers::tBufferOptions : public krmi::cConnectable {
public:
    /// Throws "Don't create objects of type ..." for a node that is no buffer and the
    /// buffer memory's "No ui data!" for a buffer without UI data.
    tBufferOptions(cDocBuffers& owner, kmva::cDMDataModel& bufferModel,
                   kmva::cAbstractNodeUI& bufferNode);
    tBufferOptions(const tBufferOptions&) = delete;
    tBufferOptions& operator=(const tBufferOptions&) = delete;
    ~tBufferOptions() override;

    /// The buffer of the node.
    [[nodiscard]] cAbstractVM& vm();
    /// Whether the buffer has UI data and holds changes of the user's since its last load or
    /// save: an edit, or data read from the chip.
    [[nodiscard]] bool isModified();
    /// Whether the buffer has UI data and holds an edit of the user's since its last load,
    /// save or read.
    [[nodiscard]] bool isEdited();
    /// The buffer's name as its UI data holds it.
    [[nodiscard]] kucs::cString bufferName();
    /// The name a question about unsaved changes gives the buffer: its name, or for data
    /// read from the chip and not edited, "<name> (read from the chip, not saved)".
    [[nodiscard]] kucs::cString changeName();
    /// changeName() and where saveChanges() puts the buffer: "<name>: Save writes over
    /// <file>", or "<name>: Save asks for a file name" when it has no file.
    [[nodiscard]] kucs::cString saveTarget();
    /// Saves the buffer into its file, or through the save-as dialog when it has none; true
    /// when it is saved (unchanged since). A failed save into the file passes; that of the
    /// dialog is reported.
    bool saveChanges();
    [[nodiscard]] kmva::cDMDataModel& ctrlModel() noexcept { return mCtrlModel; }

    piVoid sltLoadFromFile();
    piVoid sltPatchFromFile();
    /// Reloads the attached file. Over unsaved changes, unless the GUI is suppressed, it asks
    /// first with "askReloadOverChanges.xui" (Keep the default; the question says that a
    /// reload discards them; its Reload fires the void node "reload" of "prm"): only the
    /// answer 1 reloads. While another reload question is open it does nothing.
    piVoid sltReload();
    piVoid sltDetach();
    piVoid sltSave();
    piVoid sltSaveAs();
    /// The open dialog; over unsaved changes it asks first whether to save them (Save,
    /// Discard, Cancel).
    piVoid sltLoadFromFileDialog();
    piVoid sltPatchFromFileDialog();
    /// The save dialog, titled "Save <name> as...".
    piVoid sltSaveAsDialog();
    /// Drops the watch and watches the attached file anew while "watchLoadedFile" is true.
    piVoid sltUpdateWatch();
    /// Reloads when "autoReloadWatchedFile" is true and the buffer holds no unsaved changes;
    /// else asks with "askBeforeReload.xui" (Reload the default), or with unsaved changes
    /// with "askBeforeReloadChanged.xui" (Keep the default, the question says that a reload
    /// discards them, its Reload fires the void node "reload" of "prm", which closes it with
    /// 1); their parameters are "prm" (its node "sMessage") and "ctrl", this control model.
    /// Only the answer 1 reloads. "Always reload" ticked in the question holds only with Reload. A
    /// change reported while the question is open asks no second time.
    piVoid sltFileChanged();
    /// The watched file can no longer be seen: a warning in the log and "fileState".
    piVoid sltFileGone(const kstd::cAbstractException& cause);
    piVoid sltUIDataChanged();

private:
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;

    /// The buffer's UI data when it is a cVMUIData, else null.
    [[nodiscard]] cVMUIData* uiData();
    /// uiData(); throws "No filename set!" when it holds no file.
    [[nodiscard]] cVMUIData* attachedUIData();
    /// Attaches file and index to the UI data and clears its modified flag.
    void attach(const kucs::cString& file, std::uint32_t index);
    /// Saves the buffer into file in format (index), attaches, logs and watches it. A
    /// failure throws "Unable to save <name> into "<file>"!" with the failure linked. A file
    /// that another buffer of the document has loaded is replaced only when the user says so
    /// ("DocMgr/askReplaceLoadedFile.xui", answer 1; no question while the GUI is
    /// suppressed); else nothing is saved.
    void saveInto(const kucs::cString& file, cVMMAbstractFile& format, std::uint32_t index);
    /// sltSave without logging its failure (the caller reports it).
    void saveAttached();
    /// Whether the user lets a save replace file, which another buffer of the document has
    /// loaded; true when none has or the GUI is suppressed.
    bool mayReplaceLoadedFile(const kucs::cString& file);
    /// Loads file in the format of index (0: the one its name or content shows) into the
    /// buffer and attaches it with the index of the format used. The reader's warnings (a
    /// missing end record) are kept for noteLoadWarnings.
    void load(const kucs::cString& file, std::uint32_t index);
    /// Writes each warning of the last load into the log as a warning (the document, the
    /// buffer, the file and line) and shows the first in "fileState" until the buffer is
    /// saved, detached or loaded again.
    void noteLoadWarnings(const kucs::cString& file);
    /// Runs standard dialog (10 open, 11 save), titled caption unless it is empty, and
    /// writes the choice into target: the file and, as its index, the format index of the
    /// chosen filter.
    void runFileDialog(unsigned int dialog, bool withFileName, tTextNode& target,
                       const kucs::cString& caption);
    /// runFileDialog; a failure of the action the choice starts is reported, not thrown.
    void runDialogAction(unsigned int dialog, bool withFileName, tTextNode& target,
                         const kucs::cString& caption = kucs::cString());
    /// "Save <name> as...", translated.
    [[nodiscard]] kucs::cString saveAsCaption();
    /// Loads the attached file again, as it is on disk, and logs it; no question.
    void reloadFile();
    /// Asks question with the reload question form (parameters "prm": "sMessage", and the
    /// void node "reload" that closes it with 1; "ctrl": this control model), marking the
    /// question open; its answer, or nothing when this object went while it was open.
    std::optional<unsigned int> askReload(const char* form, const kucs::cLIMessage& question);
    /// Writes the log line key with the document, the buffer and file.
    void logFileAction(const char* key, const kucs::cString& file);

    std::unique_ptr<kmva::cDMVMMLogical> mpLogicalNode;
    std::unique_ptr<kmva::cDMVMMPhysical> mpPhysicalNode;
    cDocBuffers& mOwner;
    kmva::cDMDataModel mCtrlModel;
    tTextNode mName;
    tVoidNode mLoadFromFileDialog;
    tVoidNode mPatchFromFileDialog;
    tTextNode mLoadFromFile;
    tTextNode mPatchFromFile;
    tVoidNode mReload;
    tVoidNode mDetach;
    tVoidNode mSave;
    tVoidNode mSaveAsDialog;
    tTextNode mSaveAs;
    tBoolNode mWatchLoadedFile;
    tBoolNode mAutoReloadWatchedFile;
    tMessageNode mFileState;
    tBoolNode mModified;
    /// The warnings of the last load, and the first of them as "fileState" shows it.
    std::vector<cVMMFileWarning> mLoadWarnings;
    kucs::cLIMessage mLoadNote;
    std::unique_ptr<kio::cFileWatch> mpFileWatch;
    /// The reload question is open.
    bool mAsking = false;
    /// Cleared by the destructor: a question that returns finds this object gone.
    std::shared_ptr<bool> mpAlive = std::make_shared<bool>(true);
};

} // namespace kdoc
