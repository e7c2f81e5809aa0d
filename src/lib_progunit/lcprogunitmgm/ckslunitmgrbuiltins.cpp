// The constant-text functions and "print" of the device manager's scripts.
#include "lib_progunit/lcprogunitmgm/ckslunitmgrbuiltins.h"

#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitstring.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"

namespace ksl {

namespace {
constexpr const char* cKSLUnitMgrBuiltInsUnit = "lib_progunit/lcprogunitmgm/ckslunitmgrbuiltins";
} // namespace

cMthReturnString::cMthReturnString(const kstd::cAsciiString& name, cTypeManager& typeMgr,
                                   const kstd::cAsciiString& text)
    : cAbstractFunction(typeMgr, name, kstd::cAsciiString(), 0, 0), mText(text) {}

kstd::tAutoPtr<cAbstractObject> cMthReturnString::exec(cScope&,
                                                       const kstd::tSharedObject<cAbstractObject>&,
                                                       unsigned int n,
                                                       cExpressionCompiler::cCalcStack& stack) {
    stack.pop(n);
    // Each call gets its own object, so a script that changes the result changes no later one.
    return kstd::tAutoPtr<cAbstractObject>(new tStringObject(typeMgr(), kucs::cString(mText, '?')));
}

cBuiltInFunctionPrint::cBuiltInFunctionPrint(cTypeManager& typeMgr)
    : cAbstractFunction(typeMgr, "print", "...", 1, 0) {}

kstd::tAutoPtr<cAbstractObject>
cBuiltInFunctionPrint::exec(cScope&, const kstd::tSharedObject<cAbstractObject>&,
                            unsigned int iNumArgs, cExpressionCompiler::cCalcStack& stack) {
    KSTD_ASSERT(iNumArgs > 0, cKSLUnitMgrBuiltInsUnit);
    kstd::cAsciiString text;
    // Argument k lies at at(iNumArgs - 1 - k): the first argument is the deepest.
    for (unsigned int k = 0; k < iNumArgs; ++k) {
        const kstd::cAsciiString part = stack.at(iNumArgs - 1 - k).mpOperand->toString();
        text.append(part.c_str(), part.length());
    }
    stack.pop(iNumArgs);
    kedm::debugLine(cKSLUnitMgrBuiltInsUnit, __LINE__, "== SCRIPT ==: ", text);
    return kstd::tAutoPtr<cAbstractObject>();
}

} // namespace ksl
