// Arguments of the script file functions and the debug trace of their extra argument.
#include "lib_vmmfilesupport/kslfilearguments.h"

#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/sa/cserializedebug.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"

namespace {

using tObject = kstd::tSharedObject<ksl::cAbstractObject>;

/// Writes a label with the variable name first.
constexpr int cWithLabel = 1;

} // namespace

ksl::cAbstractObject& kslArgument(ksl::cExpressionCompiler::cCalcStack& stack, unsigned int n,
                                  unsigned int k) {
    return stack.at(n - 1 - k).object();
}

kucs::cString kslTextArgument(ksl::cTypeManager& typeMgr,
                              ksl::cExpressionCompiler::cCalcStack& stack, unsigned int n,
                              unsigned int k) {
    tObject arg(kslArgument(stack, n, k));
    if (arg->typeId() != ksl::cTypeManager::String &&
        !typeMgr.convertObject(arg, typeMgr.stringType()))
        return kucs::cString(arg->toString(), '?');
    return arg->varData().mText;
}

std::int64_t kslIntegerArgument(ksl::cTypeManager& typeMgr,
                                ksl::cExpressionCompiler::cCalcStack& stack, unsigned int n,
                                unsigned int k) {
    tObject arg(kslArgument(stack, n, k));
    const ksl::cTypeManager::Type id = arg->typeId();
    if (id != ksl::cTypeManager::Int && id != ksl::cTypeManager::UInt &&
        id != ksl::cTypeManager::Enum)
        static_cast<void>(typeMgr.convertObject(arg, typeMgr.intType()));
    return arg->varData().miInteger;
}

void kslDebugExtraArgument(const ksl::cAbstractObject& value) {
    ksa::cSerializeBinary out;
    out.setPreferNoLabels(false);
    value.serialize(out, cWithLabel, 0);
    const auto bytes = out.data();
    ksa::cDeserializeBinary in{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    in.setPreferNoLabels(false);
    ksa::cSerializeDebug debug;
    in.reserialize(debug);
}
