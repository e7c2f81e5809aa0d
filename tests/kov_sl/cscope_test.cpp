// Scopes: lookups along the parent chain with the search flags, the undefined handler,
// type registration, clearing, destruction, break/continue marks, copies, serialization.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_sl/core/cabstractundefinedhandler.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/functions/ccustomfunction.h"
#include "ksltestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ksl::cScope;
using ksltest::makeInt;

kstd::tConstArrayRef<char> name(const char* text) { return ksltest::view(text); }

int codeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ksl::cRuntimeErrorException& e) {
        return e.errorCode();
    }
    return 0;
}

/// Answers every name with a new int holding tag; counts the questions.
class cCountingHandler : public ksl::cAbstractUndefinedHandler {
public:
    cCountingHandler(ksl::cTypeManager& typeMgr, std::int64_t tag)
        : mTypeMgr(typeMgr), miTag(tag) {}
    kstd::tSharedObject<ksl::cAbstractObject>
    createObjectOnDemand(const kstd::tConstArrayRef<char>& objectName, cScope&) override {
        ++objectQuestions;
        const kstd::cAsciiString text(objectName);
        return makeInt(mTypeMgr, miTag, ksl::cTypeManager::Int, 64, text.c_str());
    }
    kstd::tSharedObject<ksl::cAbstractFunction>
    createFunctionOnDemand(const kstd::tConstArrayRef<char>&, cScope&) override {
        ++functionQuestions;
        return {};
    }
    int objectQuestions = 0;
    int functionQuestions = 0;

private:
    ksl::cTypeManager& mTypeMgr;
    std::int64_t miTag;
};

class cScopeTest : public testing::Test {
protected:
    std::int64_t valueOf(const kstd::tSharedObject<ksl::cAbstractObject>& object) {
        return object ? object->varData().miInteger : -999;
    }

    ksltest::cEnvironment env;
    cScope& global = env.global;
    cScope loop{"ForBody", &global, cScope::Both};
    cScope block{"Block", &loop, cScope::None};
};

TEST_F(cScopeTest, InnerNameHidesGlobalAndFlagsBoundTheSearch) {
    global.addObject(makeInt(env.typeMgr, 1, ksl::cTypeManager::Int, 64, "x"));
    global.addObject(makeInt(env.typeMgr, 7, ksl::cTypeManager::Int, 64, "g"));
    loop.addObject(makeInt(env.typeMgr, 2, ksl::cTypeManager::Int, 64, "x"));
    struct tCase {
        cScope* from;
        const char* name;
        unsigned int flags;
        std::int64_t expected; // -999: not found
    };
    const tCase cases[] = {
        {&block, "x", 7, 2},
        {&block, "x", 0, -999},
        {&loop, "x", 0, 2},
        // The parent of the loop scope is the root: without flag 2 it is never entered.
        {&loop, "g", 1, -999},
        {&block, "g", 1, -999},
        {&block, "g", 3, 7},
        {&global, "g", 0, 7},
        {&block, "nothing", 7, -999},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from->debugName().c_str() << " " << c.name << " " << c.flags);
        EXPECT_EQ(valueOf(c.from->tryFindObject(name(c.name), c.flags)), c.expected);
    }
}

TEST_F(cScopeTest, FirstAddedWinsAndOrderIsKept) {
    loop.addObject(makeInt(env.typeMgr, 1, ksl::cTypeManager::Int, 64, "a"));
    loop.addObject(makeInt(env.typeMgr, 2, ksl::cTypeManager::Int, 64, "b"));
    loop.addObject(makeInt(env.typeMgr, 3, ksl::cTypeManager::Int, 64, "a"));
    EXPECT_EQ(valueOf(loop.tryFindObject(name("a"), 0)), 1);
    ASSERT_EQ(loop.numObjects(), 3u);
    EXPECT_EQ(loop.objects()[2]->varData().miInteger, 3);
    // A name that differs only in length or in its last byte is another name.
    EXPECT_FALSE(loop.tryFindObject(name("aa"), 0));
    EXPECT_FALSE(loop.tryFindObject(name(""), 0));
    // A renamed object is found under its new name only.
    loop.objects()[1]->setName(std::string_view("c"));
    EXPECT_FALSE(loop.tryFindObject(name("b"), 0));
    EXPECT_EQ(valueOf(loop.tryFindObject(name("c"), 0)), 2);
}

TEST_F(cScopeTest, UndefinedHandlerOfTheScopeWhereTheSearchEnds) {
    cCountingHandler rootHandler(env.typeMgr, 100);
    cCountingHandler loopHandler(env.typeMgr, 200);
    cCountingHandler blockHandler(env.typeMgr, 300);
    global.setUndefinedHandler(rootHandler);
    loop.setUndefinedHandler(loopHandler);
    block.setUndefinedHandler(blockHandler);
    EXPECT_EQ(valueOf(block.tryFindObject(name("u"), 7)), 100);
    EXPECT_EQ(valueOf(block.tryFindObject(name("u"), 5)), 200);
    EXPECT_EQ(valueOf(block.tryFindObject(name("u"), 4)), 300);
    EXPECT_FALSE(block.tryFindObject(name("u"), 3));
    // The answer is not added to any list.
    EXPECT_EQ(global.numObjects(), 0u);
    // Functions ask anew every time.
    EXPECT_FALSE(block.tryFindFunction(name("f"), 7));
    EXPECT_FALSE(block.tryFindFunction(name("f"), 7));
    EXPECT_EQ(rootHandler.functionQuestions, 2);
    EXPECT_EQ(loopHandler.objectQuestions, 1);
}

TEST_F(cScopeTest, FunctionsAreFoundByNameAlongTheChain) {
    global.addFunction(env.typeMgr, "print", "...", 0, 99);
    loop.addStaticFunction(env.typeMgr, "size", "", 0, 0);
    const auto print = block.tryFindFunction(name("print"), 7);
    ASSERT_TRUE(print);
    EXPECT_EQ(&print->declScope(), &global);
    EXPECT_FALSE(block.tryFindFunction(name("print"), 1));
    const auto size = block.tryFindFunction(name("size"), 1);
    ASSERT_TRUE(size);
    EXPECT_TRUE(size->isStatic());
    EXPECT_FALSE(print->isStatic());
}

TEST_F(cScopeTest, RememberedFunctionLookupGivesWhatTheWalkGives) {
    // Each step changes the chain; then the lookup with the memo of the steps before must
    // give what a walk gives, and give it again from the memo.
    const ksl::cNameKey key(std::string_view("f"));
    cScope::cFunctionMemo memo;
    std::optional<cScope> middle; // rebuilt at the same address
    cCountingHandler handler(env.typeMgr, 0);
    global.setUndefinedHandler(handler);
    const auto add = [&](cScope& scope, const char* function) {
        scope.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
            new ksltest::cUserFunction(scope, env.typeMgr, function)));
    };
    const auto rebuildMiddle = [&](const char* function) {
        middle.reset();
        middle.emplace("Middle", &loop, cScope::None);
        add(*middle, function);
        block.reparent(&*middle);
    };
    struct tStep {
        const char* what;
        std::function<void()> change;
    };
    const tStep steps[] = {
        {"not declared: the handler is asked every time", [] {}},
        {"declared globally after the first lookup",
         [&] {
             add(global, "g");
             add(global, "f");
         }},
        {"a nearer scope declares it later", [&] { add(loop, "f"); }},
        {"the nearer one goes again", [&] { loop.truncateFunctions(0); }},
        {"another name takes its place in the global list",
         [&] {
             global.truncateFunctions(1);
             add(global, "h");
         }},
        {"declared globally again", [&] { add(global, "f"); }},
        {"a scope holding it enters the chain", [&] { rebuildMiddle("f"); }},
        {"that scope is made anew at its address without it", [&] { rebuildMiddle("g"); }},
        {"the nearest scope holds another function", [&] { add(block, "k"); }},
        {"the nearest scope is recycled", [&] { block.recycle(&loop); }},
    };
    for (const tStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const auto expected = block.tryFindFunction(name("f"), cScope::SearchAll);
        const int questions = handler.functionQuestions;
        EXPECT_EQ(block.tryFindFunction(key, memo).get(), expected.get());
        EXPECT_EQ(block.tryFindFunction(key, memo).get(), expected.get());
        EXPECT_EQ(handler.functionQuestions - questions, expected ? 0 : 2);
    }
    block.reparent(&loop);
    global.removeUndefinedHandler(handler);
}

TEST_F(cScopeTest, AddTypeRefusesAVisibleName) {
    global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksltest::cTestIntType(env.typeMgr)));
    EXPECT_EQ(codeOf([&] {
                  block.addType(
                      kstd::tAutoPtr<ksl::cAbstractType>(new ksltest::cTestIntType(env.typeMgr)));
              }),
              1418);
    EXPECT_EQ(block.types().size(), 0u);
    // Another name is fine, and the search for types ignores the handler bit.
    block.addType(kstd::tAutoPtr<ksl::cAbstractType>(
        new ksltest::cTestIntType(env.typeMgr, ksl::cTypeManager::UInt)));
    EXPECT_NE(block.tryFindType(name("int"), 7), nullptr);
    EXPECT_EQ(block.tryFindType(name("int"), 1), nullptr);
    EXPECT_EQ(block.tryFindType(name("uint"), 0), block.types()[0].get());
    EXPECT_EQ(codeOf([&] { (void)block.findType(name("real"), 7); }), 1405);
    // No struct type exists in this library's share.
    EXPECT_EQ(codeOf([&] { (void)block.findStructType(name("int"), 7); }), 1417);
}

TEST_F(cScopeTest, TryCreateObjectUsesTheVisibleType) {
    global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksltest::cTestIntType(env.typeMgr)));
    std::unique_ptr<ksl::cAbstractObject> object(
        block.tryCreateObject(env.typeMgr, block, name("int"), name("n")));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(kstd::cAsciiString(object->name()), "n");
    EXPECT_EQ(object->typeId(), ksl::cTypeManager::Int);
    EXPECT_EQ(block.tryCreateObject(env.typeMgr, block, name("real"), name("n")), nullptr);
}

TEST_F(cScopeTest, BreakStopsAtTheLoopBody) {
    block.setBreak();
    EXPECT_TRUE(block.isBreak());
    EXPECT_TRUE(loop.isBreak());
    EXPECT_FALSE(global.isBreak());
    EXPECT_FALSE(loop.isContinue());
    loop.reset();
    EXPECT_FALSE(loop.isBreak());

    cScope switchBody("SwitchBody", &global, cScope::Break);
    cScope inner("Block", &switchBody, cScope::None);
    // A continue passes a switch body that only stops breaks, and finds no loop.
    EXPECT_EQ(codeOf([&] { inner.setContinue(); }), 1501);
    EXPECT_TRUE(inner.isContinue());
    EXPECT_TRUE(switchBody.isContinue());
    cScope plain("Block", &global, cScope::None);
    EXPECT_EQ(codeOf([&] { plain.setBreak(); }), 1500);
    block.setContinue();
    EXPECT_TRUE(loop.isContinue());
}

TEST_F(cScopeTest, ClearingKeepsWhatItShould) {
    auto builtIn = makeInt(env.typeMgr, 1, ksl::cTypeManager::Int, 64, "b");
    builtIn->setBuiltIn();
    loop.addObject(makeInt(env.typeMgr, 0, ksl::cTypeManager::Int, 64, "u1"));
    loop.addObject(builtIn);
    loop.addObject(makeInt(env.typeMgr, 0, ksl::cTypeManager::Int, 64, "u2"));
    loop.clearUserObjects();
    ASSERT_EQ(loop.numObjects(), 1u);
    EXPECT_EQ(loop.objects()[0], builtIn);

    loop.addFunction(env.typeMgr, "builtin", "", 0, 0);
    loop.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(
        new ksltest::cUserFunction(loop, env.typeMgr, "script")));
    loop.clearUserFunctions();
    ASSERT_EQ(loop.functions().size(), 1u);
    EXPECT_EQ(loop.functions()[0]->name(), "builtin");

    loop.clear();
    EXPECT_EQ(loop.numObjects(), 0u);
    EXPECT_TRUE(loop.functions().empty());
}

/// A type whose objects are not reset but released when their scope is left.
class cOneShotType : public ksltest::cTestIntType {
public:
    using cTestIntType::cTestIntType;
    bool isRepeatedConstructionSupported() const override { return false; }
};

/// A type that resets its objects to 0 when their scope is left.
class cResettingType : public ksltest::cTestIntType {
public:
    using cTestIntType::cTestIntType;
    void destruct(kstd::tSharedObject<ksl::cAbstractObject>& object) override {
        setConstValue(*object, 0);
    }
};

TEST_F(cScopeTest, DestructResetsOrReleasesByType) {
    auto keep = kstd::tSharedObject<ksl::cAbstractObject>(
        new ksl::tGenericObject<cResettingType, std::int64_t>(env.typeMgr, 5));
    auto drop = kstd::tSharedObject<ksl::cAbstractObject>(
        new ksl::tGenericObject<cOneShotType, std::int64_t>(env.typeMgr, 6));
    loop.addObject(drop);
    loop.addObject(keep);
    loop.addObject(drop);
    loop.destruct();
    ASSERT_EQ(loop.numObjects(), 1u);
    EXPECT_EQ(loop.objects()[0], keep);
    EXPECT_EQ(keep->varData().miInteger, 0);
    // Only resetting types: the list stays as it is.
    loop.destruct();
    EXPECT_EQ(loop.numObjects(), 1u);
}

TEST_F(cScopeTest, RestrictedCopiesShareAndCopyToDuplicates) {
    loop.addObject(makeInt(env.typeMgr, 4, ksl::cTypeManager::Int, 64, "v"));
    loop.addFunction(env.typeMgr, "f", "", 0, 0);
    const cScope shared(loop, cScope::RestrictionCopy);
    const cScope noFunctions(loop, cScope::Restriction2Copy);
    EXPECT_EQ(shared.functions().size(), 1u);
    EXPECT_TRUE(noFunctions.functions().empty());
    EXPECT_EQ(&shared.rootScope(), &shared);
    EXPECT_EQ(shared.parentScope(), nullptr);
    ASSERT_EQ(noFunctions.numObjects(), 1u);
    EXPECT_EQ(noFunctions.objects()[0], loop.objects()[0]);

    cScope target("Target", nullptr, cScope::None);
    loop.copyTo(target);
    ASSERT_EQ(target.numObjects(), 1u);
    target.objects()[0]->varData().miInteger = 9;
    EXPECT_EQ(loop.objects()[0]->varData().miInteger, 4);
    EXPECT_EQ(target.functions()[0], loop.functions()[0]);

    // The dump walks the parents; it only writes to the debug output.
    global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksltest::cTestIntType(env.typeMgr)));
    block.debugPrint();

    cScope moved("Moved", nullptr, cScope::None);
    moved.reparent(&block);
    EXPECT_EQ(&moved.rootScope(), &global);
    moved.reparent(nullptr);
    EXPECT_EQ(&moved.globalScope(), &moved);
}

TEST_F(cScopeTest, SerializesItsObjectsInOrder) {
    loop.addObject(makeInt(env.typeMgr, 11, ksl::cTypeManager::Int, 64, "a"));
    loop.addObject(makeInt(env.typeMgr, -12, ksl::cTypeManager::Int, 64, "b"));
    ksa::cSerializeBinary out;
    loop.serialize(out, ksl::sfLabel);

    cScope copy("Copy", nullptr, cScope::None);
    copy.addObject(makeInt(env.typeMgr, 0, ksl::cTypeManager::Int, 64, "b"));
    copy.addObject(makeInt(env.typeMgr, 0, ksl::cTypeManager::Int, 64, "a"));
    kstd::tArray<char> bytes;
    out.swapData(bytes);
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    copy.deserialize(in, ksl::sfLabel);
    // Labels find each value, whatever the order of the reading scope.
    EXPECT_EQ(copy.objects()[0]->varData().miInteger, -12);
    EXPECT_EQ(copy.objects()[1]->varData().miInteger, 11);
}

} // namespace
