// kdoc::cImportDialog: the project import command. It checks that a file is a readable
// project, builds its import job and hands it to the document manager's import list.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"

namespace kmva {
class cDVAbstractDataViewMgr;
}
namespace kucs {
class cLILocale;
}

namespace kdoc {

class cComponent;
class cPrjImportTask;

/// Lives for one call of the component's slot. Owns its model (a sub-model of the parent
/// given, named uniquely from "Import") with "Options.Description" (read-only) and
/// "Ctrl.ImportFileName"; they disappear with it. Borrows the component.
class cImportDialog : public krmi::cConnectable {
public:
    /// Reads the project's description; any failure of that becomes "Invalid project file!"
    /// with it as cause, and no dialog exists.
    cImportDialog(cComponent* component, kmva::cDMDataModel& parent, const kucs::cString& file);
    ~cImportDialog() override;

    /// Starts the import (startImport); no form is shown.
    void execute(kmva::cDVAbstractDataViewMgr& views, kucs::cLILocale& locale);
    /// Builds the import job, connects the component's sltImportFailed to its failure signal
    /// and hands it to the component's import list. Exceptions pass.
    void startImport();

    /// The description of the project file; reader and file errors pass.
    static void readProjectDescription(const kucs::cString& file, kucs::cString& description);
    /// The import task of file for component: create the document; restore each Buffer and
    /// KSLObject record in file order; call onProjectLoad; lock when the project asks for it.
    /// Throws "Archived projects not supported yet!" for an archived project, "Project
    /// script ... is not below the database root ...!" for a script elsewhere; reader and
    /// file errors pass. Nothing is started.
    [[nodiscard]] static kstd::tAutoPtr<cPrjImportTask> createImportJob(cComponent& component,
                                                                        const kucs::cString& file);

    /// The dialog's model (for tests and forms).
    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mImportModel; }

private:
    using tTextNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

    cComponent* mpComponent;
    kmva::cDMDataModel mImportModel;
    kmva::cDMDataModel mOptionsModel;
    kmva::cDMDataModel mCtrlModel;
    tTextNode mDescription;
    tTextNode mImportFileName;
};

} // namespace kdoc
