// The document script function fileOpenDlgBox: the standard file-open dialog on the
// script's file-dialog model, answering the chosen file.
#pragma once

#include "kov_sl/functions/cabstractfunction.h"

namespace kmva {
class cDMDataModel;
}

/// "fileOpenDlgBox"(): runs the standard dialog 10 (file open) through the application's
/// data-view manager with the parameter "data" bound to the sub-model "fileDlgBoxData" of
/// the document's data model, and returns a new string holding its node "sFileName"
/// afterwards: the chosen file, or the unchanged text after a cancelled dialog. The model
/// lookup errors (no "fileDlgBoxData", no "sFileName" or "sFileFilter") arrive before the
/// dialog runs. Modal: other works run while the dialog is open. Borrows the model, which
/// must outlive it.
class cKSLFileOpenDlgBox : public ksl::cAbstractFunction {
public:
    /// Declared in scope, no arguments.
    cKSLFileOpenDlgBox(ksl::cScope& scope, ksl::cTypeManager& typeMgr, kmva::cDMDataModel& model);
    ~cKSLFileOpenDlgBox() override;

    kstd::tAutoPtr<ksl::cAbstractObject>
    exec(ksl::cScope& scope, const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) override;

private:
    kmva::cDMDataModel* mpModel;
};
