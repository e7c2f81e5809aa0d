// cScriptPickDialog: the modal dialog in which the user picks a script of the tools menu, with
// the focused script's documentation shown; the base of cManageScriptsDialog and
// cSelectScriptAutoStartDlg, which differ only in their accept node and form file.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvform.h"

namespace kscript {

class cComponent;

/// Borrows the component and its "Scripts" model; owns the stand-alone model "Ctrl" with the
/// accept node (disabled at start), "Rescan", "SelectedPath", "FocusedPath",
/// "ScriptDocumentation" (not writable), "AutoStartScript" (names the auto-start script; a
/// label shows it), "ExpandTree" and "CollapseTree", and the form. Made
/// for one question and dropped afterwards. Main work queue only.
class cScriptPickDialog : public krmi::cConnectable {
public:
    cScriptPickDialog(const cScriptPickDialog&) = delete;
    cScriptPickDialog& operator=(const cScriptPickDialog&) = delete;
    ~cScriptPickDialog() override;

    /// Binds "Ctrl" and "Scripts", loads the form file and runs it modally; the choice is
    /// in result() afterwards. Errors of the form pass on.
    void show();
    /// The chosen model path; empty when the dialog was left without a choice.
    [[nodiscard]] const kstd::cAsciiString& result() const noexcept { return mResult; }
    [[nodiscard]] kmva::cDMDataModel& ctrl() noexcept { return mCtrl; }
    [[nodiscard]] kmva::cDVForm& form() noexcept { return mForm; }

protected:
    /// acceptName: "Run" or "SelectAutoStart"; formFile: below the forms root.
    cScriptPickDialog(cComponent& component, kmva::cDMDataModel& scripts, const char* acceptName,
                      const char* formFile);

private:
    using tVoidNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tStringNode = kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>;

    piVoid sltAccept();
    piVoid sltRescan();
    piVoid sltFocusedPath();
    piVoid sltShown();
    /// "AutoStartScript" anew: the auto-start script's menu text.
    void showAutoStart();

    cComponent* mpComponent;
    kmva::cDMDataModel* mpScripts;
    kmva::cDMDataModel mCtrl{"Ctrl"};
    tVoidNode mAccept;
    tVoidNode mRescan{"Rescan"};
    tStringNode mSelectedPath{"SelectedPath"};
    tStringNode mFocusedPath{"FocusedPath"};
    tStringNode mScriptDocumentation{"ScriptDocumentation"};
    tStringNode mAutoStartScript{"AutoStartScript"};
    tVoidNode mExpandTree{"ExpandTree"};
    tVoidNode mCollapseTree{"CollapseTree"};
    kmva::cDVForm mForm;
    kstd::cAsciiString mResult;
    const char* mpFormFile;
};

} // namespace kscript
