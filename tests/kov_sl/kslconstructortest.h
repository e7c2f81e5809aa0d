// Shared fixture of the constructor function tests: the built-in value types registered
// with the type manager and, under their names, in the global scope (where declarations
// find them), and calls with a call frame and arguments on a calculation stack.
#pragma once

#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kslvaluetypes.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace ksltest {

class cConstructorTest : public cValueTypesTest {
protected:
    cConstructorTest() {
        inScope(boolType);
        inScope(doubleType);
        inScope(intType);
        inScope(uintType);
        for (unsigned int i = 0; i < 4; ++i) {
            inScope(intWidths[i]);
            inScope(uintWidths[i]);
        }
    }

    /// A copy of type, owned by the global scope.
    template <class T> void inScope(const T& type) {
        env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new T(type)));
    }

    /// Calls function with the arguments after a call frame carrying decl (null: a frame
    /// without declaration); checks that exactly the arguments were popped.
    tHandle callWith(ksl::cAbstractFunction& function, ksl::cObjectSpecification* decl,
                     std::initializer_list<tHandle> arguments,
                     const tHandle& thisObject = tHandle()) {
        ksl::cExpressionCompiler::cCalcStack stack;
        ksl::cExpressionCompiler::cRPNItem frame;
        frame.miItemType = ksl::cExpressionCompiler::cRPNItem::itCallFrame;
        frame.mpObjectSpec = kstd::tSharedObject<ksl::cObjectSpecification>(decl);
        stack.push(frame);
        for (const tHandle& argument : arguments) {
            ksl::cExpressionCompiler::cRPNItem item;
            item.mpOperand = argument;
            stack.push(item);
        }
        const auto n = static_cast<unsigned int>(arguments.size());
        function.checkNumArguments(n);
        tHandle result(function.exec(env.global, thisObject, n, stack));
        EXPECT_EQ(stack.size(), 1u);
        return result;
    }
    /// The same with a frame for a nameless temporary of the function's type.
    tHandle call(ksl::cAbstractFunction& function, std::initializer_list<tHandle> arguments,
                 const tHandle& thisObject = tHandle()) {
        return callWith(
            function,
            new ksl::cObjectSpecification(view(function.name()),
                                          ksl::cObjectSpecification::NonConstTemporaryObject),
            arguments, thisObject);
    }
    std::unique_ptr<ksl::cAbstractFunction> constructorOf(ksl::cAbstractType& type) {
        return std::unique_ptr<ksl::cAbstractFunction>(
            type.userConstructor(typeMgr, env.global).release());
    }
};

} // namespace ksltest
