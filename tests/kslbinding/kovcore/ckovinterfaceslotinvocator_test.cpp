// Tests of public slot calls from scripts: the value made for each return type, reference
// arguments written back, byte array parameters, and calls after the component has gone.
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cvaluefactory.h"
#include "kovcorebindingtest.h"
#include "kslkovcore/libkslkovcorebinding/ckcinterfaceodobject.h"

#include <gmock/gmock.h>

namespace kslbtest {
namespace {

using testing::HasSubstr;
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tCalcStack = ksl::cExpressionCompiler::cCalcStack;

class cSlotInvocationTest : public cKovCoreBindingTest {
protected:
    void SetUp() override {
        ASSERT_EQ(run("KovInterface c = kcLoadComponent(\"testcomp\"); while (1) pause();"), "");
    }
    /// The invocator that "c.<name>" resolves to.
    kstd::tSharedObject<ksl::cAbstractFunction> invocator(const char* name) {
        auto* c = dynamic_cast<cKCInterfaceODObject*>(object("c").get());
        EXPECT_NE(c, nullptr);
        const kstd::cAsciiString key(name);
        return c->createFunctionOnDemand(kstd::tConstArrayRef<char>(key, 0, key.length()),
                                         host->script.interpreter().globalScope());
    }
    /// A stack with the call frame and no arguments.
    static tCalcStack frameOnly() {
        tCalcStack stack;
        ksl::cExpressionCompiler::cRPNItem frame;
        frame.miItemType = ksl::cExpressionCompiler::cRPNItem::itCallFrame;
        stack.push(frame);
        return stack;
    }
};

TEST_F(cSlotInvocationTest, ReturnTypesBecomeScriptValuesOfTheirWidth) {
    const struct {
        const char* slot;
        ksl::cTypeManager::Type type;
        std::uint64_t width;
        const char* text; // the value's text, null: not compared
    } cases[] = {
        {"getBool", ksl::cTypeManager::Bool, 0, nullptr},
        {"getBytes", ksl::cTypeManager::Bytes, 0, nullptr},
        {"getText", ksl::cTypeManager::String, 0, "hello"},
        {"getU64", ksl::cTypeManager::UInt, 64, nullptr}, // all ones: checked below
        {"getU32", ksl::cTypeManager::UInt, 32, "4000000000"},
        {"getU16", ksl::cTypeManager::UInt, 16, "65535"},
        {"getU8", ksl::cTypeManager::UInt, 8, "200"},
        {"getI64", ksl::cTypeManager::Int, 64, "-5"},
        {"getI32", ksl::cTypeManager::Int, 32, "-7"},
        {"getI16", ksl::cTypeManager::Int, 16, "-300"},
        {"getI8", ksl::cTypeManager::Int, 8, "-100"},
        {"getDouble", ksl::cTypeManager::Double, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto function = invocator(c.slot);
        ASSERT_TRUE(function);
        tCalcStack stack = frameOnly();
        const kstd::tAutoPtr<ksl::cAbstractObject> result =
            function->exec(host->script.interpreter().globalScope(), tHandle(), 0, stack);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->typeId(), c.type);
        if (c.width != 0) {
            EXPECT_EQ(result->type().width(), c.width);
        }
        if (c.text != nullptr) {
            EXPECT_EQ(std::string(result->toString().c_str()), c.text);
        }
    }
    tCalcStack stack = frameOnly();
    EXPECT_TRUE(invocator("getBool")
                    ->exec(host->script.interpreter().globalScope(), tHandle(), 0, stack)
                    ->isTrue());
    EXPECT_DOUBLE_EQ(invocator("getDouble")
                         ->exec(host->script.interpreter().globalScope(), tHandle(), 0, stack)
                         ->varData()
                         .mdReal,
                     2.5);
    EXPECT_EQ(invocator("getU64")
                  ->exec(host->script.interpreter().globalScope(), tHandle(), 0, stack)
                  ->varData()
                  .uinteger(),
              0xFFFFFFFFFFFFFFFFull);
    EXPECT_FALSE(
        invocator("nothing")->exec(host->script.interpreter().globalScope(), tHandle(), 0, stack));
    EXPECT_EQ(stack.size(), 1u);
}

TEST_F(cSlotInvocationTest, ReferencesAndByteArraysCrossTheCall) {
    ASSERT_EQ(run("KovInterface c = kcLoadComponent(\"testcomp\");"
                  "int v = 21; c.twice(v); int sum = c.add(2, 3);"
                  "string s = \"abc\"; bytes packed = c.echo(s);"
                  "bytes raw = c.getBytes(); bytes same = c.echo(raw); while (1) pause();"),
              "");
    EXPECT_EQ(global("v"), "42");
    EXPECT_EQ(global("sum"), "5");
    // A string reaches a byte array parameter as its labelled serialization.
    ksa::cSerializeBinary expected;
    object("s")->serialize(expected, ksl::sfLabel | ksl::sfContextForArrays, 0);
    const ksa::cSerializeBinary::tByteArray& want = expected.ownData();
    const kstd::tArray<char>& got = object("packed")->varData().mBytes;
    EXPECT_EQ(std::string(got.data(), got.length()), std::string(want.data(), want.length()));
    // A bytes value is passed as it is.
    const kstd::tArray<char>& same = object("same")->varData().mBytes;
    EXPECT_EQ(std::string(same.data(), same.length()), "ab");
}

TEST_F(cSlotInvocationTest, FailuresReachTheScript) {
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"KovInterface c = kcLoadComponent(\"testcomp\"); const int k = 1; c.twice(k);",
         "Argument 1 must not be const because it may be changed by slot \"twice(..)\"!"},
        {"KovInterface c = kcLoadComponent(\"testcomp\"); c.getAscii();",
         "Unsupported return type (\"cAsciiString\") as result of slot \"getAscii(..)\"!"},
        {"KovInterface c = kcLoadComponent(\"testcomp\"); c.add(1, 2, 3);", ""},
        {"KovInterface c = kcLoadComponent(\"testcomp\"); c.add(\"x\", 2);", ""},
        {"KovInterface c = kcLoadComponent(\"testcomp\"); c.missing();", "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string error = run(c.script);
        EXPECT_FALSE(error.empty());
        EXPECT_THAT(error, HasSubstr(c.error));
    }
}

TEST_F(cSlotInvocationTest, InvocatorOfARemovedComponentFailsAndPopsNothing) {
    const auto function = invocator("add");
    ASSERT_TRUE(function);
    byContext("testcomp").front()->removeLater();
    process();
    ASSERT_TRUE(byContext("testcomp").empty());
    EXPECT_FALSE(object("c")->isTrue());

    tCalcStack stack = frameOnly();
    for (std::int64_t v : {1, 2}) {
        ksl::cExpressionCompiler::cRPNItem item;
        item.mpOperand =
            tHandle(ksl::cValueFactory::newInt(host->script.interpreter().typeMgr(), v));
        stack.push(item);
    }
    try {
        (void)function->exec(host->script.interpreter().globalScope(), tHandle(), 2, stack);
        ADD_FAILURE() << "no exception";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(chainText(e), "Unable to call slot. The component does not exist anymore!");
    }
    EXPECT_EQ(stack.size(), 3u);
}

} // namespace
} // namespace kslbtest
