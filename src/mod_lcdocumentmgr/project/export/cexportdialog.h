// kdoc::cExportDialog: saves one open document as a project file. It publishes the option
// and control models of the form "DocMgr/exportProject.xui", offers the save-file dialog and
// builds the export job (also for "exportProjectAgain" and the component's slot).
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

namespace kstd {
class cAbstractException;
}
namespace kmva {
class cDVAbstractDataViewMgr;
class cDVDataViewArgList;
class cDVFormBase;
} // namespace kmva
namespace kucs {
class cLILocale;
class cLIMessage;
} // namespace kucs

namespace kdoc {

class cDocument;
class cPrjMultiStep;

/// Lives for one call of the component's trigger slot. Owns its three models ("Export…"
/// under the parent, with "Options" and "Ctrl"), their twelve nodes and the deployed details
/// part; borrows the document until its script stops and the running form while the
/// data-view manager runs it. The export job belongs to the document; the dialog listens.
class cExportDialog : public krmi::cConnectable {
public:
    using tBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
    using tBoolNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;
    using tTriggerNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

    /// The index of "ExportProgress" after a failure or once the document is gone.
    static constexpr std::uint64_t cNoProgress = UINT64_MAX;

    /// Builds the models under parent and connects to document (may be null).
    cExportDialog(kmva::cDMDataModel& parent, cDocument* document);
    ~cExportDialog() override;

    /// Runs "DocMgr/exportProject.xui" modally with "Options", "Ctrl" and "thisDocument";
    /// its "ExportTitle" names the document. Closing it drops the document's export. Nothing without a document. Its texts (the
    /// progress, the file dialog's) are in locale's language meanwhile.
    void execute(kmva::cDVAbstractDataViewMgr& viewMgr, kucs::cLILocale& locale);

    /// The export job of document for the export-flags blob flags: the document info, the
    /// buffers of the model "Buffer", the embedded files and the parameters' script objects.
    /// A resource file that cannot be embedded is logged; without "boSkipErrors" it fails
    /// with "Unable to embed … to project!" and no job is made.
    [[nodiscard]] static kstd::tAutoPtr<cPrjMultiStep> createExportJob(cDocument& document,
                                                                       const tBytes& flags);
    /// The export-flags blob of the options model.
    [[nodiscard]] tBytes exportFlags() const;

    piVoid sltExtendDialogChanged();
    /// "Export to...": the save-file dialog; its choice becomes "ExportFileName" and is
    /// exported at once (the dialog asked before a file is replaced); cancelled, nothing.
    piVoid sltSelectExportFile();
    /// "Export": exports into "ExportFileName" with the extension of its index, asking
    /// first when the file exists. Typing the name alone exports nothing. Buffers with
    /// unsaved changes are exported only as contents: as references to their files they
    /// would lose the changes, so the export is refused then, saying why.
    piVoid sltStartExport();
    piVoid sltDocumentClosed();
    /// "ExportProgress" shows the job's text with the share done, " (<percent>%)"; its
    /// index is the percent.
    piVoid sltJobStatus(const kucs::cLIMessage& message, std::int64_t percent);
    /// "Export finished: <file>" at index 100 once the new file is in place, saying so when
    /// the extension of the typed name was replaced (not "<typed>": ...); the form stays
    /// open until the user closes it.
    piVoid sltExported(const kucs::cString& file);
    /// The failure's text (it names the target and the reason) without progress.
    piVoid sltExportFailed(const kstd::cAbstractException& failure);

    [[nodiscard]] kmva::cDMDataModel& exportModel() noexcept { return mExportModel; }
    [[nodiscard]] kmva::cDMDataModel& optionsModel() noexcept { return mOptionsModel; }
    [[nodiscard]] kmva::cDMDataModel& ctrlModel() noexcept { return mCtrlModel; }

private:
    /// The argument list of the form and its details part.
    void fillArguments(kmva::cDVDataViewArgList& args);
    /// Shows text with index in "ExportProgress".
    void showProgress(const kucs::cString& text, std::uint64_t index);
    /// "ExportFileName" with the extension of its filter index (written back quietly); the
    /// typed file name goes to mReplacedName when another extension was replaced.
    [[nodiscard]] kucs::cString exportName();
    /// Whether file may be written: it does not exist, or the user agreed to replace it.
    [[nodiscard]] bool mayReplace(const kucs::cString& file);
    /// Starts the export job into file; a failure is shown in "ExportProgress".
    void runExport(const kucs::cString& file);
    /// message in the language of the running form (its untranslated text without one).
    [[nodiscard]] kucs::cString shown(const kucs::cLIMessage& message) const;
    /// The locale of the running dialog, else the application's.
    [[nodiscard]] kucs::cLILocale& dialogLocale() const;

    cDocument* mpExportedDocument;
    kmva::cDMDataModel mExportModel;
    kmva::cDMDataModel mOptionsModel;
    kmva::cDMDataModel mCtrlModel;
    tBoolNode mExportBuffersInsteadReferences;
    tBoolNode mExportStandaloneParts;
    tBoolNode mExportStandalonePlayer;
    tBoolNode mExportArchive;
    tBoolNode mPasswortProtect;
    tBoolNode mLockDocument;
    tBoolNode mSkipErrors;
    tBoolNode mExtendDialog;
    tTriggerNode mExportDocumentDialog;
    tTriggerNode mStartExport;
    tTextNode mExportFileName;
    tTextNode mExportProgress;
    tTextNode mExportTitle;
    /// The file name as typed when exportName() replaced its extension, else empty.
    kucs::cString mReplacedName;
    kmva::cDVFormBase* mpForm = nullptr;
    /// The data-view manager of the running form (borrowed while execute runs), else null.
    kmva::cDVAbstractDataViewMgr* mpViewMgr = nullptr;
    /// The locale of the running form (borrowed while execute runs), else null.
    kucs::cLILocale* mpLocale = nullptr;
    kstd::tSharedObject<kmva::cDVFormBase> mDetailsPart;
};

/// name with the extension of its file-name component (from its last dot; dots in folder
/// names do not count) replaced by extension, appended when it has none, removed when
/// extension is empty.
void replaceFileExtension(kucs::cString& name, const kucs::cString& extension);

} // namespace kdoc
