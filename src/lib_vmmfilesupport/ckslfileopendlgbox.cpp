// fileOpenDlgBox: the standard file-open dialog run for a document script.
#include "lib_vmmfilesupport/ckslfileopendlgbox.h"

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/types/cbitstring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cindexmodelproperties.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvform.h"

namespace {

/// The number of the standard file-open dialog.
constexpr unsigned int cFileOpenDialog = 10;

} // namespace

cKSLFileOpenDlgBox::cKSLFileOpenDlgBox(ksl::cScope& scope, ksl::cTypeManager& typeMgr,
                                       kmva::cDMDataModel& model)
    : cAbstractFunction(scope, typeMgr, "fileOpenDlgBox"), mpModel(&model) {}

cKSLFileOpenDlgBox::~cKSLFileOpenDlgBox() = default;

kstd::tAutoPtr<ksl::cAbstractObject>
cKSLFileOpenDlgBox::exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>&,
                         unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) {
    const kcs::cComponentAddr anyProvider(0, 0);
    kmva::cDMDataModel& data = mpModel->findModel("fileDlgBoxData", anyProvider);
    kmva::cAbstractNodeUI& fileName = data.findNode("sFileName", anyProvider);
    static_cast<void>(data.findNode("sFileFilter", anyProvider));

    kmva::cDVForm form;
    form.loadStdDialog(cFileOpenDialog);
    form.setParameter("data", data);
    static_cast<void>(form.exec());

    const kucs::cString chosen =
        kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties>(fileName).value();
    stack.pop(n);
    return kstd::tAutoPtr<ksl::cAbstractObject>(new ksl::tStringObject(typeMgr(), chosen));
}
