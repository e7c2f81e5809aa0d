// Reading the arguments of the script file functions from the calculation stack, and the
// debug trace of their optional extra argument.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cexpressioncompiler.h"

#include <cstdint>

namespace ksl {
class cAbstractObject;
class cTypeManager;
} // namespace ksl

/// Argument k (counting from 0) of the n arguments on stack.
[[nodiscard]] ksl::cAbstractObject& kslArgument(ksl::cExpressionCompiler::cCalcStack& stack,
                                                unsigned int n, unsigned int k);
/// Argument k of n as text: a string gives its value, any other value converted to string,
/// else its text form.
[[nodiscard]] kucs::cString kslTextArgument(ksl::cTypeManager& typeMgr,
                                            ksl::cExpressionCompiler::cCalcStack& stack,
                                            unsigned int n, unsigned int k);
/// Argument k of n as integer: an int, uint or enum gives its word, any other value
/// converted to int; the runtime error of the conversion when there is none.
[[nodiscard]] std::int64_t kslIntegerArgument(ksl::cTypeManager& typeMgr,
                                              ksl::cExpressionCompiler::cCalcStack& stack,
                                              unsigned int n, unsigned int k);
/// Writes value to the debug output as it reads back after a binary round trip; has no
/// other effect.
void kslDebugExtraArgument(const ksl::cAbstractObject& value);
