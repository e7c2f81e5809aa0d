// Test support for the buffer script methods: the buffer script fixture with direct access
// to a type's method objects, so that a call can be made on a calculation stack by hand.
#pragma once

#include "../types/vmmkslscripttest.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/types/cbitint.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vmmksltest {

class cVMMMethodScriptTest : public cVMMScriptTest {
protected:
    using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

    /// The method name of the script type typeName; null when it has none.
    kstd::tSharedObject<ksl::cAbstractFunction> method(const char* typeName, const char* name) {
        const kstd::cAsciiString key(name);
        return scriptType(typeName).scope().tryFindFunction(
            kstd::tConstArrayRef<char>(key, 0, key.length()), 0);
    }
    /// The global variable name.
    tHandle variable(const char* name) {
        const kstd::cAsciiString key(name);
        tHandle object = interpreter.globalScope().tryFindObject(
            kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        if (!object)
            throw std::runtime_error(name);
        return object;
    }
    tHandle intValue(std::int64_t value) {
        return tHandle(kstd::tAutoPtr<ksl::cAbstractObject>(
            new ksl::tIntObject(interpreter.typeMgr(), value)));
    }
    /// What a call by hand left: the stack items and whether it raised.
    struct sCallResult {
        unsigned int itemsLeft;
        bool failed;
    };
    /// Calls method of the global object on a stack holding a call frame and arguments
    /// (first argument deepest).
    sCallResult callByHand(const char* object, const char* name,
                           const std::vector<tHandle>& arguments) {
        const tHandle self = variable(object);
        const kstd::tSharedObject<ksl::cAbstractFunction> f =
            method(self->type().name().c_str(), name);
        if (!f)
            throw std::runtime_error(name);
        ksl::cExpressionCompiler::cCalcStack stack;
        stack.push(ksl::cExpressionCompiler::cRPNItem());
        for (const tHandle& argument : arguments)
            stack.push(ksl::cExpressionCompiler::cRPNItem(0, argument));
        bool failed = false;
        try {
            (void)f->exec(interpreter.globalScope(), self,
                          static_cast<unsigned int>(arguments.size()), stack);
        } catch (const kstd::cAbstractException&) {
            failed = true;
        }
        return {stack.size(), failed};
    }
};

} // namespace vmmksltest
