// Tests of GenericModel: a struct carried through a byte-array node in both directions,
// setObject, the flat form (the node's index) and the constructor calls it refuses.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kvsmodeltest.h"
#include "kov_sl/types/cbitbytes.h"
#include "mva2/mva_ksl/types/mva/ckvsgenericobject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

class cKVSGenericModelTest : public kvstest::cKVSModelTest {
protected:
    static constexpr const char* Script =
        "struct S { int a = 1; int b = 2; }; int seen = 0; int calls = 0;"
        "void onG() { calls = calls + 1; seen = s.a; }";

    /// The serialization of the global script object name, as a GenericModel writes it.
    kstd::tArray<char> serialized(const char* name) {
        const kstd::cAsciiString key(name);
        const kstd::tSharedObject<ksl::cAbstractObject> found =
            interpreter.globalScope().tryFindObject(
                kstd::tConstArrayRef<char>(key, 0, key.length()), ksl::cScope::SearchAll);
        ksa::cSerializeBinary out;
        found->serialize(out, 1, 0);
        kstd::tArray<char> bytes;
        out.swapData(bytes);
        return bytes;
    }
};

TEST_F(cKVSGenericModelTest, StructGoesIntoTheNodeAndComesBack) {
    run(std::string(Script) + "S s; s.a = 9; GenericModel g(s); s.a = 5;");
    tKVSGenericNode* const g = findNode<tKVSGenericNode>("g");
    ASSERT_NE(g, nullptr);
    const kstd::tArray<char> nine = g->value();
    EXPECT_FALSE(nine.empty());
    EXPECT_FALSE(nine == serialized("s")); // s changed after the declaration

    // A submit writes the current state, without running the own handler.
    setHandler("g", "onG");
    kvsVariable("g").submit();
    settle();
    EXPECT_TRUE(g->value() == serialized("s"));
    EXPECT_EQ(global("calls"), "0");

    // A write from outside lands in the struct variable itself and runs the handler.
    *g = nine;
    settle();
    EXPECT_EQ(global("seen"), "9");
    EXPECT_EQ(global("calls"), "1");

    // An empty byte array leaves the struct alone but still runs the handler; so does a
    // change of the node's properties.
    *g = kstd::tArray<char>();
    settle();
    EXPECT_EQ(global("seen"), "9");
    EXPECT_EQ(global("calls"), "2");
    g->submitProperties();
    settle();
    EXPECT_EQ(global("calls"), "3");
}

TEST_F(cKVSGenericModelTest, SetObjectWritesNothingUntilSubmit) {
    run(std::string(Script) + "S s; S t; t.a = 4; GenericModel g(s); g.setObject(t);");
    tKVSGenericNode* const g = findNode<tKVSGenericNode>("g");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->value() == serialized("s"));
    kvsVariable("g").submit();
    EXPECT_TRUE(g->value() == serialized("t"));
}

TEST_F(cKVSGenericModelTest, BytesTravelUnchangedBothWays) {
    run("int calls = 0; void onG() { calls = calls + 1; } GenericModel g(1);");
    auto& g = static_cast<cKVSGenericObject&>(kvsVariable("g"));
    setHandler("g", "onG");
    kstd::tArray<char> raw;
    raw.append("\0\x01\xff", 3);
    const kstd::tSharedObject<ksl::cAbstractObject> bytes(
        new ksl::tBytesObject(interpreter.typeMgr(), raw));
    g.setObject(bytes);
    g.submit();
    EXPECT_TRUE(g.specificModel().value() == raw);
    settle();
    EXPECT_EQ(global("calls"), "1"); // a bytes submit reads nothing back but runs the handler

    kstd::tArray<char> other;
    other.append("xy", 2);
    g.specificModel() = other;
    EXPECT_TRUE(bytes->varData().mBytes == other);
}

TEST_F(cKVSGenericModelTest, FlatFormIsTheLow32BitsOfTheIndex) {
    run("GenericModel g(1);");
    cAbstractKVSObject& g = kvsVariable("g");
    findNode<tKVSGenericNode>("g")->properties().setCurrentIndex((std::uint64_t{1} << 32) + 5);
    ksa::cSerializeBinary out;
    g.type().flatSerialize(g, out, 0);
    kstd::tArray<char> bytes;
    out.swapData(bytes);
    ksa::cDeserializeBinary in(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    unsigned int index = 0;
    in.load(index);
    EXPECT_EQ(index, 5u);

    findNode<tKVSGenericNode>("g")->properties().setCurrentIndex(0);
    ksa::cDeserializeBinary again(kstd::tConstArrayRef<char>(bytes, 0, bytes.length()));
    g.type().flatDeserialize(g, again, 0);
    EXPECT_EQ(findNode<tKVSGenericNode>("g")->properties().currentIndex(), 5u);
}

TEST_F(cKVSGenericModelTest, RefusedConstructorCalls) {
    const char* const scripts[] = {
        "StringModel x(\"a\"); GenericModel g(x);",
        "GenericModel g(1, 2);",
        "int k = 0; GenericModel(5);",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_THAT(errorChain(script),
                    testing::HasSubstr(
                        "Invalid constructor parameters for creating an object of GenericModel!"));
    }
    EXPECT_EQ(createObjectError("GenericModel"),
              "Unable to create an object of cGenericModel without constructor!");
    run("GenericModel g(5); GenericModel h(g); bool t = false; if (g) { t = true; }");
    EXPECT_EQ(global("t"), "false");
    EXPECT_EQ(&kvsVariable("h").model(), &kvsVariable("g").model());
}

} // namespace
