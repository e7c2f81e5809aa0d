// The common steps of the model-node constructor functions.
#include "mva2/mva_ksl/types/mva/cbuildinkvsconstructor.h"

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"

cBuildInKVSConstructor::cBuildInKVSConstructor(ksl::cTypeManager& typeMgr, ksl::cAbstractType& type,
                                               cMVA2KSL& binding,
                                               const kstd::cAsciiString& paramDesc,
                                               unsigned int maxArguments)
    : cAbstractFunction(typeMgr, type.name(), paramDesc, 0, maxArguments), mpType(&type),
      mpBinding(&binding) {
    setConstructor();
}

kstd::tAutoPtr<ksl::cAbstractObject>
cBuildInKVSConstructor::exec(ksl::cScope&, const kstd::tSharedObject<ksl::cAbstractObject>&,
                             unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) {
    // The frame below the arguments names the declared variable; a temporary has no name.
    const ksl::cExpressionCompiler::cRPNItem& frame = stack.at(n);
    kstd::cAsciiString variable;
    if (frame.mpObjectSpec) {
        const kstd::tArray<char>& name = frame.mpObjectSpec->name();
        variable = kstd::cAsciiString(kstd::tConstArrayRef<char>(name, 0, name.length()));
    }
    const kstd::tSharedObject<ksl::cAbstractObject> first =
        n > 0 ? stack.at(n - 1).mpOperand : kstd::tSharedObject<ksl::cAbstractObject>();

    kstd::tAutoPtr<ksl::cAbstractObject> result;
    cAbstractKVSObject* const kvs = first ? first->isKVSObject() : nullptr;
    if (n == 1 && kvs && isOwnKind(*kvs)) {
        result = kstd::tAutoPtr<ksl::cAbstractObject>(first->createCopy());
        if (result->isIndexName() && !variable.empty())
            result->kvsObject().model().setName(variable);
    } else if (first && first->typeId() == ksl::cTypeManager::String) {
        const kstd::cAsciiString path = first->varData().mText.ascii('?');
        kstd::cAsciiString parameter;
        kstd::cAsciiString element;
        kmva::cDVAbstractDataViewMgr::splitPath(path, parameter, element);
        kmva::cAbstractNodeUI& node = mpBinding->viewMgr().findNode(
            kmva::cDMDataModelDescriptor(parameter, element), mpBinding->viewArgList());
        result = createOnNode(node);
        if (result)
            result->kvsObject().setNodePath(path);
    } else if (kmva::cAbstractNodeUI* const node =
                   variable.empty() ? nullptr
                                    : mpBinding->hasNode(kstd::tConstArrayRef<char>(
                                          variable, 0, variable.length()))) {
        result = createOnNode(*node);
    } else {
        result = createNew(variable.empty() ? kstd::cAsciiString("tmp") : variable, n, stack);
        if (result)
            mpBinding->currentScriptModel().addNode(result->kvsObject().model());
    }
    if (!result)
        cMVAKSLExceptions::throwInvalidConstructorParameters(mpType->name());
    stack.pop(n);
    return result;
}
