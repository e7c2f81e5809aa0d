// The built-in constructors of the buffer script types.
#include "lib_vmmksl/ksltypes/cbuildinkvsvmmconstructors.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "lib_vmmksl/ksltypes/ckvsvmmobjects.h"
#include "mva2/kov_mva/model/cabstractnodeui.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/cdmdatamodeldescriptor.h"
#include "mva2/kov_mva/view/cdvabstractdataviewmgr.h"
#include "mva2/mva_ksl/cmva2ksl.h"
#include "mva2/mva_ksl/cmvakslexceptions.h"

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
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
const tHandle& argument(ksl::cExpressionCompiler::cCalcStack& stack, unsigned int n,
                        unsigned int k) {
    return stack.at(n - 1 - k).mpOperand;
}

/// The ASCII text of a string argument ("?" for other characters); "" for other types.
kstd::cAsciiString text(const ksl::cAbstractObject& object) {
    if (object.typeId() != ksl::cTypeManager::String)
        return {};
    return object.varData().mText.ascii('?');
}

/// The node that the view parameter (first argument) and element (second) name.
kmva::cAbstractNodeUI& referencedNode(cMVA2KSL& binding,
                                      ksl::cExpressionCompiler::cCalcStack& stack, unsigned int n) {
    return binding.viewMgr().findNode(
        kmva::cDMDataModelDescriptor(text(*argument(stack, n, 0)), text(*argument(stack, n, 1))),
        binding.viewArgList());
}

/// The new object's own node gets the declared name ("tmp" without one) and goes into the
/// current script model.
template <class TObject, class TBuffer>
tResult newOwnNode(ksl::cTypeManager& typeMgr, cMVA2KSL& binding, kstd::cAsciiString name,
                   const TBuffer& buffer) {
    if (name.empty())
        name = kstd::cAsciiString("tmp");
    tResult result(
        new TObject(typeMgr, binding, kstd::tConstArrayRef<char>(name, 0, name.length()), buffer));
    binding.currentScriptModel().addNode(result->kvsObject().model());
    return result;
}

} // namespace

cBuildInKVSVMMConstructor::cBuildInKVSVMMConstructor(ksl::cTypeManager& typeMgr,
                                                     ksl::cAbstractType& type, cMVA2KSL& binding,
                                                     const char* paramDesc)
    : cAbstractFunction(typeMgr, type.name(), kstd::cAsciiString(paramDesc), 0, 3), mpType(&type),
      mpBinding(&binding), mpTypeMgr(&typeMgr) {
    setConstructor();
}

cBuildInKVSVMMConstructor::~cBuildInKVSVMMConstructor() = default;

cBuildInKVSVMMPhysicalConstructor::cBuildInKVSVMMPhysicalConstructor(ksl::cTypeManager& typeMgr,
                                                                     ksl::cAbstractType& type,
                                                                     cMVA2KSL& binding)
    : cBuildInKVSVMMConstructor(typeMgr, type, binding, "") {}

tResult cBuildInKVSVMMPhysicalConstructor::exec(ksl::cScope&, const tHandle&, unsigned int n,
                                                ksl::cExpressionCompiler::cCalcStack& stack) {
    tResult result;
    const ksl::cAbstractObject* const first = n > 0 ? argument(stack, n, 0).get() : nullptr;
    cAbstractKVSObject* const kvs = first ? argument(stack, n, 0)->isKVSObject() : nullptr;
    if (n == 1 && kvs && kvs->isVMMPhysicalObject()) {
        result = tResult(first->createCopy());
    } else {
        char unInitialized = static_cast<char>(0xFF);
        if (first && first->typeId() == ksl::cTypeManager::Int)
            unInitialized = static_cast<char>(first->varData().miInteger & 0xFF);
        else if (first && first->typeId() != ksl::cTypeManager::String)
            cMVAKSLExceptions::throwRuntime(
                "$KTR$Unsupported type of parameter of type %type% for VMMPhysical!",
                first->type().name());
        const kstd::cAsciiString variable = declaredName(stack, n);
        if (first && first->typeId() == ksl::cTypeManager::String && n >= 2) {
            result = tResult(new cKVSVMMPhysicalObject(*mpTypeMgr, *mpBinding,
                                                       referencedNode(*mpBinding, stack, n)));
        } else if (kmva::cAbstractNodeUI* const node =
                       variable.empty() ? nullptr
                                        : mpBinding->hasNode(kstd::tConstArrayRef<char>(
                                              variable, 0, variable.length()))) {
            result = tResult(new cKVSVMMPhysicalObject(*mpTypeMgr, *mpBinding, *node));
        } else {
            result = newOwnNode<cKVSVMMPhysicalObject>(*mpTypeMgr, *mpBinding, variable,
                                                       cVMMPhysical(unInitialized));
        }
    }
    stack.pop(n);
    return result;
}

cBuildInKVSVMMLogicalConstructor::cBuildInKVSVMMLogicalConstructor(ksl::cTypeManager& typeMgr,
                                                                   ksl::cAbstractType& type,
                                                                   cMVA2KSL& binding)
    : cBuildInKVSVMMConstructor(typeMgr, type, binding, "VMM& refered, int iStart, int iSize") {}

tResult cBuildInKVSVMMLogicalConstructor::exec(ksl::cScope&, const tHandle&, unsigned int n,
                                               ksl::cExpressionCompiler::cCalcStack& stack) {
    tResult result;
    const ksl::cAbstractObject* const first = n > 0 ? argument(stack, n, 0).get() : nullptr;
    cAbstractKVSObject* const kvs = first ? argument(stack, n, 0)->isKVSObject() : nullptr;
    if (n == 1 && kvs && kvs->isVMMLogicalObject()) {
        result = tResult(first->createCopy());
    } else if (n == 3) {
        cAbstractKVSObject& source = argument(stack, n, 0)->kvsObject();
        cAbstractVM* target = nullptr;
        if (cKVSVMMPhysicalObject* const physical = source.isVMMPhysicalObject();
            physical && physical->hasModel())
            target = &physical->specificModel().object();
        else if (cKVSVMMLogicalObject* const logical = source.isVMMLogicalObject();
                 logical && logical->hasModel())
            target = &logical->specificModel().object();
        else
            cMVAKSLExceptions::throwRuntime(
                "$KTR$Object \"%name%\" does not provide an AbstractVM model!",
                kstd::cAsciiString(first->name()));
        const auto start = static_cast<std::uint32_t>(argument(stack, n, 1)->varData().miInteger);
        const auto size = static_cast<std::uint32_t>(argument(stack, n, 2)->varData().miInteger);
        result = newOwnNode<cKVSVMMLogicalObject>(*mpTypeMgr, *mpBinding, declaredName(stack, n),
                                                  cVMMLogical(*target, start, size));
    } else if (n == 2 && first->typeId() == ksl::cTypeManager::String) {
        result = tResult(
            new cKVSVMMLogicalObject(*mpTypeMgr, *mpBinding, referencedNode(*mpBinding, stack, n)));
    } else {
        cMVAKSLExceptions::throwInvalidConstructorParameters(mpType->name());
    }
    stack.pop(n);
    return result;
}
