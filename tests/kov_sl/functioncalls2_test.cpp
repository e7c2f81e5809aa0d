// Function calls made cheaper: a long function list finds what a walk over it finds after
// any change of the list, a remembered type lookup gives what the walk gives after any change
// of the scopes, plain int arguments bind as the generic assignment binds them, and reused
// parameter objects take the declared width of the parameter they stand for.
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/ccustomfunction.h"
#include "kslscripttest.h"
#include "ksltestsupport.h"

#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ksl::cScope;
using tFunction = kstd::tSharedObject<ksl::cAbstractFunction>;

using ksltest::cUserFunction;

/// The first function of that name along the chain from scope, walked entry by entry.
const ksl::cAbstractFunction* modelLookup(const cScope& scope, const std::string& name) {
    for (const cScope* s = &scope; s; s = s->parentScope()) {
        for (const tFunction& function : s->functions()) {
            if (function && std::string(function->name().c_str()) == name)
                return function.get();
        }
    }
    return nullptr;
}

class cFunctionIndexTest : public testing::Test {
protected:
    void add(cScope& scope, const std::string& name, bool user) {
        const kstd::cAsciiString text(name.c_str());
        if (user)
            scope.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
                new cUserFunction(scope, env.typeMgr, text)));
        else
            scope.addFunction(env.typeMgr, text, "", 0, 0);
    }
    /// Every name of the pool is found in inner as the model finds it.
    void expectModel(const char* step) {
        SCOPED_TRACE(step);
        for (const std::string& name : mNames) {
            SCOPED_TRACE(name);
            kstd::cAsciiString text(name.c_str());
            const tFunction found = inner.tryFindFunction(
                kstd::tConstArrayRef<char>(text, 0, text.length()), cScope::SearchAll);
            ASSERT_EQ(found.get(), modelLookup(inner, name));
        }
    }

    ksltest::cEnvironment env;
    cScope& global = env.global;
    cScope inner{"inner", &global, cScope::None};
    // "flotvx" and "faanleb" share their hash.
    std::vector<std::string> mNames{"flotvx", "faanleb", "a", "b",  "c",  "d",   "e",
                                    "f",      "g",       "h", "ij", "kl", "mno", "p"};
};

TEST_F(cFunctionIndexTest, LongListsFindWhatAWalkFindsAfterEveryChange) {
    std::mt19937 random(7);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    cScope other{"other", nullptr, cScope::None};
    for (int round = 0; round < 300; ++round) {
        const std::size_t action = pick(10);
        if (action < 5) {
            for (std::size_t k = 1 + pick(6); k-- > 0;)
                add(pick(4) == 0 ? inner : global, mNames[pick(mNames.size())], pick(3) == 0);
            expectModel("added");
        } else if (action == 5) {
            global.truncateFunctions(
                static_cast<unsigned int>(pick(global.functions().size() + 1)));
            expectModel("truncated");
        } else if (action == 6) {
            global.clearUserFunctions();
            expectModel("user functions cleared");
        } else if (action == 7) {
            other.clear();
            for (std::size_t k = pick(20); k-- > 0;)
                add(other, mNames[pick(mNames.size())], false);
            other.copyTo(global);
            expectModel("copied into");
        } else if (action == 8) {
            global = other;
            expectModel("assigned");
        } else {
            if (pick(2) == 0)
                global.clear();
            else
                inner.clear();
            expectModel("cleared");
        }
    }
}

TEST_F(cFunctionIndexTest, NamesOfOneHashAreToldApartInALongList) {
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h", "flotvx", "faanleb"})
        add(global, name, false);
    add(global, "faanleb", true);
    const kstd::cAsciiString wanted("faanleb");
    const tFunction found = inner.tryFindFunction(
        kstd::tConstArrayRef<char>(wanted, 0, wanted.length()), cScope::SearchAll);
    ASSERT_TRUE(found);
    EXPECT_EQ(found.get(), global.functions()[9].get());
    const kstd::cAsciiString missing("flotvy");
    EXPECT_FALSE(inner.tryFindFunction(kstd::tConstArrayRef<char>(missing, 0, missing.length()),
                                       cScope::SearchAll));
}

TEST(cTypeMemoTest, RememberedTypesAreWhatTheWalkFindsAfterEveryChange) {
    ksltest::cEnvironment env;
    cScope& global = env.global;
    cScope loop{"loop", &global, cScope::Both};
    cScope side{"side", &global, cScope::None};
    cScope block{"block", &loop, cScope::None};
    cScope other{"other", nullptr, cScope::None};
    const ksl::cTypeManager::Type ids[] = {ksl::cTypeManager::Int, ksl::cTypeManager::UInt,
                                           ksl::cTypeManager::Double, ksl::cTypeManager::Bool};
    const char* const names[] = {"int", "uint", "double", "bool"};
    cScope::cTypeMemo memos[4];
    cScope* const scopes[] = {&global, &loop, &side, &block, &other};
    std::mt19937 random(11);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (int round = 0; round < 400; ++round) {
        cScope& scope = *scopes[pick(5)];
        switch (pick(7)) {
        case 0:
        case 1:
            try {
                scope.addType(kstd::tAutoPtr<ksl::cAbstractType>(
                    new ksltest::cTestIntType(env.typeMgr, ids[pick(4)])));
            } catch (const ksl::cRuntimeErrorException&) {
                // a visible type of that name: refused, nothing changed
            }
            break;
        case 2:
            scope.truncateTypes(static_cast<unsigned int>(pick(scope.types().size() + 1)));
            break;
        case 3:
            block.reparent(pick(2) == 0 ? &loop : &side);
            break;
        case 4:
            side = other;
            side.reparent(&global);
            break;
        case 5:
            other.recycle(nullptr);
            break;
        default:
            other.copyTo(side);
            break;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(names[i]);
            const ksl::cNameKey key{std::string_view(names[i])};
            ASSERT_EQ(block.tryFindType(key, memos[i]), block.tryFindType(key, cScope::SearchAll));
        }
    }
}

class cCalls2Test : public ksltest::cScriptTest {};

TEST_F(cCalls2Test, ArgumentsBindAsTheAssignmentBindsThem) {
    const ksltest::cScriptCase cases[] = {
        // plain ints on both sides, the parameter changed by the body each time
        {"int f(int a, int b) { a = a * 10 + b; return a; } int x = f(f(1, 2), f(3, 4));", "x",
         "154"},
        {"int f(const int a) { return a + 1; } int x = f(1) * 10 + f(5);", "x", "26"},
        // a narrower parameter: the argument is cut to the parameter's width
        {"int f(piInt8 a) { return a; } int x = f(300) * 1000 + f(-129);", "x", "44127"},
        {"int f(piInt8 a, int b) { return a * 1000 + b; } int x = f(300, 300) + f(1, 257);", "x",
         "45557"},
        // other kinds converted to the int parameter
        {"int f(int a) { return a; } uint u = 7; int x = f(u) * 100 + f(2.9) * 10 + f(true);", "x",
         "731"},
        {"double f(double d) { return d; } double x = f(3) + f(0.5);", "x", "3.5"},
    };
    expectValues(cases);
}

TEST_F(cCalls2Test, FunctionsDeclaredLaterOrElsewhereAreFound) {
    const ksltest::cScriptCase cases[] = {
        // a call in a body resolved again in each activation after more functions came
        {"int g(int a) { return a + 1; } int f(int n) { if (n == 0) return 0; "
         "return g(n) + f(n - 1); } int x = f(3); int h(int a) { return a; } x = x * 10 + f(2);",
         "x", "95"},
        // a method of a struct and a free function of the same name
        {"int v(int a) { return a; } struct S { int k = 2; int v(int a) { return a * k; } }; "
         "S s; int x = s.v(3) * 10 + v(3);",
         "x", "63"},
    };
    expectValues(cases);
}

} // namespace
