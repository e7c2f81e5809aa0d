// The built-in functions of the script host.
#include "mod_lcscriptkit/qnscript/cqnscriptbuiltins.h"

#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"

namespace ksl {
inline namespace KOV_QNSCRIPT_NS {

cBuiltInFunctionPrint::cBuiltInFunctionPrint(cTypeManager& typeMgr)
    : cAbstractFunction(typeMgr, "print", "object", 1, 1) {
    sigMessage.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

kstd::tAutoPtr<cAbstractObject> cBuiltInFunctionPrint::exec(
    cScope&, const kstd::tSharedObject<cAbstractObject>&, unsigned int n,
    cExpressionCompiler::cCalcStack& stack) {
    const cAbstractObject& value = *stack.at(0).mpOperand;
    kucs::cLIMessage message;
    if (value.typeId() == cTypeManager::Message)
        message = cBITMessage::message(value);
    else
        message << "$KTR$%s%" << value.toString();
    stack.pop(n);
    sigMessage(message);
    return kstd::tAutoPtr<cAbstractObject>();
}

cBuiltInFunctionKTR::cBuiltInFunctionKTR(cTypeManager& typeMgr)
    : cAbstractFunction(typeMgr, "KTR", "key", 1, 1) {}

kstd::tAutoPtr<cAbstractObject> cBuiltInFunctionKTR::exec(cScope&,
                                                          const kstd::tSharedObject<cAbstractObject>&,
                                                          unsigned int n,
                                                          cExpressionCompiler::cCalcStack& stack) {
    // A "$KTR$" key is translatable when rendered; any other key renders as it stands.
    kucs::cLIMessage message;
    message << stack.at(0).mpOperand->toString();
    stack.pop(n);
    return kstd::tAutoPtr<cAbstractObject>(new tMessageObject(typeMgr(), message));
}

#if KOV_QNSCRIPT_FULL
cBuiltInFunctionTypeName::cBuiltInFunctionTypeName(cTypeManager& typeMgr)
    : cAbstractFunction(typeMgr, "typeName", "object", 1, 1) {}

kstd::tAutoPtr<cAbstractObject> cBuiltInFunctionTypeName::exec(
    cScope&, const kstd::tSharedObject<cAbstractObject>&, unsigned int n,
    cExpressionCompiler::cCalcStack& stack) {
    const kstd::cAsciiString name = stack.at(0).mpOperand->type().name();
    stack.pop(n);
    return kstd::tAutoPtr<cAbstractObject>(
        new tStringObject(typeMgr(), kucs::cString(name, '?')));
}
#endif

} // namespace KOV_QNSCRIPT_NS
} // namespace ksl
