// The built-in constructor of the tree-view script type.
#include "tree_view_binding/cbuildinkvstvconstructor.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"
#include "tree_view_binding/ckvstreeviewobject.h"

namespace {

using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;

/// The declared variable's name below the n arguments; empty for a temporary.
kstd::cAsciiString declaredName(ksl::cExpressionCompiler::cCalcStack& stack, unsigned int n) {
    const ksl::cExpressionCompiler::cRPNItem& frame = stack.at(n);
    if (!frame.mpObjectSpec)
        return {};
    const kstd::tArray<char>& name = frame.mpObjectSpec->name();
    return kstd::cAsciiString(kstd::tConstArrayRef<char>(name, 0, name.length()));
}

/// Argument k (0 = first) of n.
ksl::cAbstractObject& argument(ksl::cExpressionCompiler::cCalcStack& stack, unsigned int n,
                               unsigned int k) {
    return *stack.at(n - 1 - k).mpOperand;
}

/// The argument as 8-bit text ("?" for other characters); a number or flag as its text.
kstd::cAsciiString text(const ksl::cAbstractObject& object) {
    if (object.typeId() == ksl::cTypeManager::String)
        return object.varData().mText.ascii('?');
    return object.toString();
}

} // namespace

cBuildInKVSTVConstructor::cBuildInKVSTVConstructor(ksl::cTypeManager& typeMgr,
                                                   ksl::cAbstractType& type, cMVA2KSL& binding)
    : cAbstractFunction(typeMgr, type.name(), kstd::cAsciiString(""), 0, 2), mpType(&type),
      mpBinding(&binding), mpTypeMgr(&typeMgr) {
    setConstructor();
}

cBuildInKVSTVConstructor::~cBuildInKVSTVConstructor() = default;

tResult cBuildInKVSTVConstructor::exec(ksl::cScope&,
                                       const kstd::tSharedObject<ksl::cAbstractObject>&,
                                       unsigned int n,
                                       ksl::cExpressionCompiler::cCalcStack& stack) {
    tResult result;
    if (n == 1 && cKVSTreeViewType::isTVObject(argument(stack, n, 0))) {
        result = tResult(argument(stack, n, 0).createCopy());
    } else if (n == 0) {
        kstd::cAsciiString name = declaredName(stack, n);
        kmva::cAbstractNodeUI* const node =
            name.empty() ? nullptr
                         : mpBinding->hasNode(kstd::tConstArrayRef<char>(name, 0, name.length()));
        if (node) {
            result = tResult(new cKVSTreeViewObject(*mpTypeMgr, *mpBinding, *node));
        } else {
            if (name.empty())
                name = kstd::cAsciiString("tmp");
            result = tResult(new cKVSTreeViewObject(
                *mpTypeMgr, *mpBinding, kstd::tConstArrayRef<char>(name, 0, name.length())));
            mpBinding->currentScriptModel().addNode(result->kvsObject().model());
        }
    } else if (n >= 2 && argument(stack, n, 0).typeId() == ksl::cTypeManager::String) {
        kmva::cAbstractNodeUI& node = mpBinding->viewMgr().findNode(
            kmva::cDMDataModelDescriptor(text(argument(stack, n, 0)), text(argument(stack, n, 1))),
            mpBinding->viewArgList());
        result = tResult(new cKVSTreeViewObject(*mpTypeMgr, *mpBinding, node));
    } else {
        cMVAKSLExceptions::throwInvalidConstructorParameters(mpType->name());
    }
    stack.pop(n);
    return result;
}
