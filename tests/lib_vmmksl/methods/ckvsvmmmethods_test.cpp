// Tests of the buffer script methods as scripts call them: registration, the frame (argument
// counts, conversions, buffer resolution, the calculation stack on error paths), the
// single-byte and name methods, and the quiet mode with its release at script end.
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_sl/core/cabstractbinding.h"
#include "kov_sl/core/ckslscript.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/types/cbitstring.h"
#include "lib_vmmksl/ksltypes/cvmuidata.h"
#include "methodscripttest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using testing::HasSubstr;

class cVMMMethodsTest : public vmmksltest::cVMMMethodScriptTest {};

TEST_F(cVMMMethodsTest, BothTypesRegisterTheMethodTable) {
    struct Row {
        const char* name;
        const char* paramDesc;
        unsigned int min;
        unsigned int max;
    };
    const Row rows[] = {
        {"getByte", "int", 1, 1},
        {"setByte", "int, int", 2, 2},
        {"unmap", "[ int [, int] ]", 0, 2},
        {"setQuiet", "bool", 1, 1},
        {"isByteMapped", "int", 1, 1},
        {"setOnChange", "funcName", 1, 2},
        {"setAspect", "string, string", 2, 2},
        {"setName", "string", 1, 1},
        {"getName", "", 0, 0},
        {"copyTo", "vmm", 1, 1},
        {"splitTo", "vmm,int,int,int", 4, 4},
        {"shuffleTo", "vmm,int,int,int", 4, 4},
        {"fill", "int,int,int,int", 4, 4},
        {"swap", "int", 1, 1},
        {"checksum", "string, int iStartAddr, int iSize", 3, 3},
        {"lastMappedAddr", "", 0, 0},
        {"compare", "vmm,vmm,char", 3, 3},
        {"getUnInitializedValue", "", 0, 0},
    };
    for (const char* typeName : {"cVMMPhysModel", "cVMMLogicalModel"}) {
        ksl::cAbstractType& type = scriptType(typeName);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(typeName) + "." + row.name);
            const kstd::tSharedObject<ksl::cAbstractFunction> f = method(typeName, row.name);
            ASSERT_TRUE(f);
            EXPECT_EQ(std::string(f->paramDesc().c_str()), row.paramDesc);
            EXPECT_EQ(f->minNumParameters(), row.min);
            EXPECT_EQ(f->maxNumParameters(), row.max);
            EXPECT_EQ(f->type(), &type);
        }
    }
}

TEST_F(cVMMMethodsTest, ArgumentCountsAndConversions) {
    const ksltest::cErrorCase cases[] = {
        {"cVMMPhysModel b; b.setByte(1);", 1002},
        {"cVMMPhysModel b; b.setByte(1, 2, 3);", 1003},
        {"cVMMPhysModel b; b.getByte();", 1002},
        {"cVMMPhysModel b; b.unmap(1, 2, 3);", 1003},
        {"cVMMPhysModel b; b.fill(1, 2, 8);", 1002},
        {"cVMMPhysModel b; b.getName(1);", 1003},
        {"cVMMPhysModel b; cVMMPhysModel c; b.getByte(c);", 1401},
    };
    expectErrors(cases);
}

TEST_F(cVMMMethodsTest, SingleBytes) {
    run("cVMMPhysModel b; int u = b.getByte(0x100); bool m0 = b.isByteMapped(0x100);"
        "b.setByte(0x10, 0x1FF); int v = b.getByte(0x10); bool m1 = b.isByteMapped(0x10);"
        "b.setByte(-1, 7); int top = b.getByte(0xFFFFFFFF);"
        "cVMMPhysModel z(0); int zu = z.getByte(5);");
    EXPECT_EQ(global("u"), "255");
    EXPECT_EQ(global("m0"), "false");
    EXPECT_FALSE(physical("b").isByteMapped(0x100)); // reading maps nothing
    EXPECT_EQ(global("v"), "255");
    EXPECT_EQ(global("m1"), "true");
    EXPECT_EQ(global("top"), "7");
    EXPECT_EQ(global("zu"), "0");

    // A window works in window addresses; a failed access names the full 64-bit argument.
    run("cVMMPhysModel p; cVMMLogicalModel w(p, 0x100, 0x10); w.setByte(2, 0x42);"
        "int r = p.getByte(0x102);");
    EXPECT_EQ(global("r"), "66");
    EXPECT_THAT(errorMessage("cVMMPhysModel p; cVMMLogicalModel w(p, 0x100, 0x10); w.getByte(-1);"),
                HasSubstr("Address out of range at address 18446744073709551615!"));
    EXPECT_THAT(errorMessage("cVMMPhysModel p; cVMMLogicalModel w(p, 0x100, 0x10); "
                             "w.setByte(0x10, 1);"),
                HasSubstr("Address out of range at address 16!"));
    EXPECT_FALSE(physical("p").isByteMapped(0x110));
}

TEST_F(cVMMMethodsTest, Unmap) {
    struct Case {
        const char* call;
        std::uint32_t firstUnmapped; // [firstUnmapped, endUnmapped) of 0x100..0x1FF
        std::uint32_t endUnmapped;
    };
    const Case cases[] = {
        {"b.unmap(0x100, 0x100);", 0, 0},
        {"b.unmap(0x200, 0x100);", 0, 0},
        {"b.unmap(0x100, 0x104);", 0x100, 0x104},
        {"b.unmap(0x1FF);", 0x1FF, 0x200},
        {"b.unmap();", 0x100, 0x200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        rerun(std::string("cVMMPhysModel b; b.fill(0x100, 0x100, 8, 0x5A);") + c.call);
        for (std::uint32_t a = 0x100; a < 0x200; ++a)
            ASSERT_EQ(physical("b").isByteMapped(a), a < c.firstUnmapped || a >= c.endUnmapped)
                << a;
    }
}

TEST_F(cVMMMethodsTest, NamesAndUninitialisedValue) {
    run("cVMMPhysModel b(0x42); string n0 = b.getName(); b.setName(\"Fl\u00e4sh\");"
        "string n1 = b.getName(); cVMMLogicalModel w(b, 0x10, 4);"
        "int u = w.getUnInitializedValue(); int ub = b.getUnInitializedValue();");
    EXPECT_EQ(global("n0"), "");
    EXPECT_EQ(global("n1"), "Fl?sh");
    EXPECT_EQ(global("u"), "66");
    EXPECT_EQ(global("ub"), "66");

    // A buffer whose UI data is no cVMUIData: setName changes nothing and raises nothing.
    cAbstractVMUIData* const plain = new cAbstractVMUIData();
    physical("b").setUIData(kstd::tAutoPtr<cAbstractVMUIData>(plain));
    const tHandle name(kstd::tAutoPtr<ksl::cAbstractObject>(
        new ksl::tStringObject(interpreter.typeMgr(), kucs::cString("x"))));
    EXPECT_FALSE(callByHand("b", "setName", {name}).failed);
    EXPECT_EQ(physical("b").hasUIData(), plain);
}

TEST_F(cVMMMethodsTest, BufferArgumentsAreResolvedOrRefused) {
    EXPECT_THAT(errorMessage("cVMMPhysModel b; b.copyTo(5);"),
                HasSubstr("The first parameter must be a physical or logical buffer object. "
                          "(Not piInt64!)"));
    EXPECT_THAT(errorMessage("cVMMPhysModel b; IntModel i(1); b.shuffleTo(i, 16, 8, 0);"),
                HasSubstr("(Not IntModel!)"));
    EXPECT_THAT(errorMessage("cVMMPhysModel b; cVMMPhysModel d; b.compare(5, d, 1);"),
                HasSubstr("Object \"piInt64\" does not provide an AbstractVM model!"));
    // A failed resolution changes nothing: the difference buffer keeps its byte.
    cVMMPhysical given;
    given.setByte(1, 1);
    kmva::cDMVMMPhysical& node = addPhysicalNode(root, "diff", given);
    EXPECT_THAT(errorMessage("cVMMPhysModel b; cVMMPhysModel diff; b.compare(diff, 5, 1);"),
                HasSubstr("Object \"piInt64\" does not provide an AbstractVM model!"));
    EXPECT_TRUE(node.object().isByteMapped(1));
}

TEST_F(cVMMMethodsTest, ErrorPathsRemoveTheArgumentsOnce) {
    run("cVMMPhysModel p; cVMMLogicalModel w(p, 0x100, 0x10); cVMMPhysModel e;"
        "IntModel i(1);");
    struct Case {
        const char* object;
        const char* method;
        std::vector<tHandle> arguments;
        bool fails;
    };
    const tHandle p = variable("p");
    const Case cases[] = {
        {"w", "getByte", {intValue(-1)}, true},                                     // range
        {"p", "getByte", {p}, true},                                                // conversion
        {"p", "fill", {intValue(0), intValue(1), intValue(72), intValue(1)}, true}, // width
        {"p", "copyTo", {intValue(5)}, true},                                       // no buffer
        {"p", "compare", {p, variable("i"), intValue(1)}, true},                    // no buffer
        {"e", "lastMappedAddr", {}, true},                                          // empty
        {"p", "swap", {intValue(12)}, true},                                        // width
        {"p", "shuffleTo", {p, intValue(16), intValue(8), intValue(2)}, true},      // position
        {"p", "checksum", {p, intValue(0), intValue(1)}, true},                     // conversion
        {"p", "getByte", {intValue(3)}, false},
        {"p", "unmap", {intValue(3), intValue(9)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + "." + c.method);
        const sCallResult result = callByHand(c.object, c.method, c.arguments);
        EXPECT_EQ(result.failed, c.fails);
        EXPECT_EQ(result.itemsLeft, 1u); // only the call frame
    }
}

/// Counts a buffer's change signals (address 0 and size 0 counted apart).
class cChangeSpy : public krmi::cConnectable {
public:
    explicit cChangeSpy(cAbstractVM& vm) {
        vm.sigVMMChanged().connect(krmi::slotCall(*this, &cChangeSpy::slt), 1);
    }
    int changes = 0;
    int whole = 0;

private:
    piVoid slt(std::uint32_t address, std::uint32_t size) {
        ++changes;
        if (address == 0 && size == 0)
            ++whole;
        return {};
    }
};

TEST_F(cVMMMethodsTest, QuietHoldsChangesBackUntilBalanced) {
    cVMMPhysical given;
    kmva::cDMVMMPhysical& node = addPhysicalNode(root, "b", given);
    cChangeSpy spy(node.object());
    run("cVMMPhysModel b; b.setQuiet(true); b.setQuiet(true); b.setByte(1, 1);"
        "b.setQuiet(false);");
    EXPECT_EQ(spy.changes, 0);
    run("cVMMPhysModel b; b.setQuiet(false);");
    EXPECT_EQ(spy.changes, 1);
    EXPECT_EQ(spy.whole, 1);
    run("cVMMPhysModel b; b.setQuiet(false); b.setByte(2, 2);");
    EXPECT_EQ(spy.changes, 2);
    EXPECT_EQ(spy.whole, 1);
}

/// Adds both buffer types to every interpreter of a script, after the model binding.
class cBufferTypesBinding : public ksl::cAbstractBinding {
public:
    explicit cBufferTypesBinding(cMVA2KSLBinding& models) : mModels(models) {}
    void bind(ksl::cInterpreter& interpreter) override {
        interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(
            new ksl::cKVSVMMPhysicalType(interpreter.typeMgr(), mModels.mva2ksl())));
        interpreter.addType(kstd::tAutoPtr<ksl::cAbstractType>(
            new ksl::cKVSVMMLogicalType(interpreter.typeMgr(), mModels.mva2ksl())));
    }
    void unbind() override {}

private:
    cMVA2KSLBinding& mModels;
};

TEST_F(cVMMMethodsTest, QuietIsReleasedWhenTheScriptEnds) {
    cVMMPhysical given;
    kmva::cDMVMMPhysical& node = addPhysicalNode(root, "b", given);
    cVMMPhysical& buffer = node.object();
    cChangeSpy spy(buffer);
    ksl::cKSLScript script("quiet");
    auto* const models = new cMVA2KSLBinding(viewMgr, locale, args, root);
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(models));
    script.registerBinding(kstd::tAutoPtr<ksl::cAbstractBinding>(new cBufferTypesBinding(*models)));
    const kstd::cAsciiString text("cVMMPhysModel b; cVMMLogicalModel w(b, 0, 0x100);"
                                  "b.setQuiet(true); b.setQuiet(true); w.setQuiet(true);"
                                  "b.setQuiet(false); b.setByte(1, 1); w.setByte(2, 2);");
    script.reset(kstd::tConstArrayRef<char>(text, 0, text.length()));
    script.runFor(0);
    EXPECT_EQ(spy.changes, 0);
    script.stop();
    EXPECT_EQ(spy.changes, 1);
    EXPECT_EQ(spy.whole, 1);
    buffer.setByte(3, 3);
    EXPECT_EQ(spy.changes, 2);
}

} // namespace
