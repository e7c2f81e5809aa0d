// The built-in functions of the script host: "print" (a message per call), "KTR" (a message
// from a key) and, in the full variant, "typeName".
#pragma once

#include "mod_lcscriptkit/qnscript/qnscriptvariant.h"

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/functions/cabstractfunction.h"

namespace ksl {
inline namespace KOV_QNSCRIPT_NS {

/// "print"(object): a message value goes out unchanged, any other value as "$KTR$%s%" with
/// its text. Returns nothing.
class cBuiltInFunctionPrint : public cAbstractFunction {
public:
    krmi::localSignal1<piVoid, const kucs::cLIMessage&> sigMessage;

    explicit cBuiltInFunctionPrint(cTypeManager& typeMgr);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& self,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// "KTR"(key): a new message whose key is the text (8-bit, "?" above 0x7F), no values.
class cBuiltInFunctionKTR : public cAbstractFunction {
public:
    explicit cBuiltInFunctionKTR(cTypeManager& typeMgr);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& self,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

#if KOV_QNSCRIPT_FULL
/// "typeName"(object): a new string with the name of the argument's script type.
class cBuiltInFunctionTypeName : public cAbstractFunction {
public:
    explicit cBuiltInFunctionTypeName(cTypeManager& typeMgr);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& self,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};
#endif

} // namespace KOV_QNSCRIPT_NS
} // namespace ksl
