// The constructor functions whose string argument is a path only for some argument counts.
#include "mva2/mva_ksl/types/mva/cbuildinkvsvalueconstructor.h"

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/mva_ksl/cabstractkvsobject.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"

kstd::tAutoPtr<ksl::cAbstractObject>
cBuildInKVSValueConstructor::exec(ksl::cScope& scope,
                                  const kstd::tSharedObject<ksl::cAbstractObject>& thisObject,
                                  unsigned int n, ksl::cExpressionCompiler::cCalcStack& stack) {
    const bool firstIsString = n > 0 && stack.at(n - 1).mpOperand &&
                               stack.at(n - 1).mpOperand->typeId() == ksl::cTypeManager::String;
    if (!firstIsString || pathFormApplies(n))
        return cBuildInKVSConstructor::exec(scope, thisObject, n, stack);

    // The string is a value: the name form, else a new node.
    const ksl::cExpressionCompiler::cRPNItem& frame = stack.at(n);
    kstd::cAsciiString variable;
    if (frame.mpObjectSpec) {
        const kstd::tArray<char>& name = frame.mpObjectSpec->name();
        variable = kstd::cAsciiString(kstd::tConstArrayRef<char>(name, 0, name.length()));
    }
    kstd::tAutoPtr<ksl::cAbstractObject> result;
    if (kmva::cAbstractNodeUI* const node =
            variable.empty()
                ? nullptr
                : binding().hasNode(kstd::tConstArrayRef<char>(variable, 0, variable.length()))) {
        result = createOnNode(*node);
    } else {
        result = createNew(variable.empty() ? kstd::cAsciiString("tmp") : variable, n, stack);
        if (result)
            binding().currentScriptModel().addNode(result->kvsObject().model());
    }
    if (!result)
        cMVAKSLExceptions::throwInvalidConstructorParameters(constructedType().name());
    stack.pop(n);
    return result;
}
