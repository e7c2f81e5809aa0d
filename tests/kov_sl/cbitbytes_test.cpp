// Tests of the bytes type: operators, methods, conversions, constructor and serialization.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_sl/types/cbitbytes.h"
#include "kslvaluetest.h"

#include <string>

using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

namespace {

class cBITBytesTest : public ksltest::cValueTest {
protected:
    cBITBytesTest() { typeMgr.notifyType(bytesType); }

    tHandle bytes(const std::string& content) {
        kstd::tArray<char> array;
        array.append(content.data(), static_cast<unsigned int>(content.size()));
        return tHandle(new ksl::tBytesObject(typeMgr, array));
    }
    static std::string content(const tHandle& object) {
        const kstd::tArray<char>& array = object->varData().mBytes;
        return std::string(array.data(true), array.length());
    }

    ksl::cBITBytes bytesType{typeMgr};
};

TEST_F(cBITBytesTest, TypeAndMethods) {
    EXPECT_EQ(bytesType.typeId(), cTypeManager::Bytes);
    EXPECT_EQ(bytesType.name(), "bytes");
    EXPECT_FALSE(bytesType.isComplexType());
    ASSERT_NE(bytesType.hasScope(), nullptr);
    EXPECT_EQ(bytesType.hasScope()->debugName(), "tBITBytesScope");
    // Values made after registration share the registered type's methods.
    const tHandle value = bytes("x");
    EXPECT_EQ(value->type().hasScope(), bytesType.hasScope());
    EXPECT_EQ(value->type(), bytesType);
}

TEST_F(cBITBytesTest, EmptyIsFalseAndTrueAfterAppend) {
    tHandle b(bytesType.createObject(typeMgr, env.global, ksltest::view("b")));
    EXPECT_EQ(std::string(b->nameView()), "b");
    EXPECT_FALSE(b->isTrue());
    EXPECT_EQ(call(b, "length", {})->varData().miInteger, 0);
    apply(cOperators::opIncrementAndAssign, b, bytes("A"));
    EXPECT_TRUE(b->isTrue());
}

TEST_F(cBITBytesTest, AppendString) {
    tHandle b = bytes("");
    ksltest::cTestIntType text(typeMgr, cTypeManager::String); // stand-in string value
    auto* s = new ksltest::tTestInt(typeMgr, 0);
    s->ownType() = text;
    s->varData().mText = kucs::cString("AB");
    s->varData().mText.append(0xFCu); // u with diaeresis: no ASCII
    const tHandle result = apply(cOperators::opIncrementAndAssign, b, tHandle(s));
    EXPECT_EQ(result.get(), b.get());
    EXPECT_EQ(content(b), std::string("AB?"));
    EXPECT_EQ(call(b, "at", {num(0)})->varData().miInteger, 65);
    EXPECT_EQ(call(b, "at", {num(1)})->varData().miInteger, 66);
}

TEST_F(cBITBytesTest, AppendRefusesNumbers) {
    tHandle b = bytes("ab");
    EXPECT_EQ(ksltest::keyOfThrown([&] { apply(cOperators::opIncrementAndAssign, b, num(1)); }),
              "Unsupported type for bytes!");
    EXPECT_EQ(content(b), "ab");
}

TEST_F(cBITBytesTest, AppendGrowsGeometrically) {
    tHandle b = bytes("");
    const tHandle one = bytes("z");
    unsigned int reallocations = 0;
    const char* pool = nullptr;
    for (int i = 0; i < 100000; ++i) {
        apply(cOperators::opIncrementAndAssign, b, one);
        const char* now = b->varData().mBytes.data(true);
        if (now != pool) {
            ++reallocations;
            pool = now;
        }
    }
    EXPECT_EQ(b->varData().mBytes.length(), 100000u);
    EXPECT_LT(reallocations, 40u);
}

TEST_F(cBITBytesTest, AssignmentNeverLeavesAnEmptyHolder) {
    tHandle b = bytes("keep");
    apply(cOperators::opAssignment, b, bytes("new"));
    EXPECT_EQ(content(b), "new");
    // A number cannot be made into bytes: runtime error, left value unchanged.
    EXPECT_EQ(ksltest::codeOf([&] { apply(cOperators::opAssignment, b, num(5)); }), 1403);
    EXPECT_EQ(
        ksltest::codeOf([&] { apply(cOperators::opAssignment, b, num(5, cTypeManager::UInt)); }),
        1403);
    EXPECT_EQ(content(b), "new");
}

TEST_F(cBITBytesTest, ValueOperatorsLeaveOperandsUnchanged) {
    const tHandle a = bytes("ab");
    const tHandle c = bytes("cd");
    const tHandle sum = apply(cOperators::opAddition, a, c);
    EXPECT_EQ(content(sum), "abcd");
    EXPECT_NE(sum.get(), a.get());
    EXPECT_EQ(content(a), "ab");
    EXPECT_EQ(content(c), "cd");

    const tHandle equal = apply(cOperators::opComparisonEqualTo, a, bytes("ab"));
    EXPECT_EQ(equal->typeId(), cTypeManager::Int);
    EXPECT_EQ(equal->varData().miInteger, 1);
    EXPECT_EQ(apply(cOperators::opComparisonNotEqualTo, a, bytes("ab"))->varData().miInteger, 0);
    EXPECT_EQ(apply(cOperators::opComparisonEqualTo, a, bytes("a"))->varData().miInteger, 0);
    EXPECT_EQ(apply(cOperators::opTernaryConditional, a, c).get(), a.get());
}

TEST_F(cBITBytesTest, RefusedOperators) {
    const tHandle a = bytes("ab");
    EXPECT_EQ(ksltest::keyOfThrown([&] { apply(cOperators::opSubtraction, a, bytes("x")); }),
              invalidOperator);
    EXPECT_EQ(ksltest::keyOfThrown([&] { apply(cOperators::opMultiplyAndAssign, a, num(2)); }),
              invalidOperator);
    for (cOperators::KnownOperator id : {cOperators::opDecrementAndAssign, cOperators::opBitwiseAND,
                                         cOperators::opBitwiseShiftRightAndAssign})
        EXPECT_EQ(ksltest::codeOf([&] { apply(id, a, bytes("x")); }), 1200) << id;
    tHandle operand = a;
    EXPECT_EQ(ksltest::codeOf([&] {
                  bytesType.applyLDefinedOperators(ksltest::opRow(cOperators::opPostIncrement),
                                                   operand, operand);
              }),
              1200);
    EXPECT_EQ(ksltest::codeOf([&] {
                  bytesType.applyRDefinedOperators(ksltest::opRow(cOperators::opUnaryMinus),
                                                   operand, operand);
              }),
              1200);
    EXPECT_EQ(ksltest::codeOf([&] { (void)bytesType.createFromOther(typeMgr, *num(1)); }), 1403);
    EXPECT_EQ(ksltest::codeOf([&] { (void)bytesType.convertToOther(typeMgr, *a, intType); }), 1401);
}

TEST_F(cBITBytesTest, Methods) {
    tHandle b = bytes(std::string("\x01\xff", 2));
    EXPECT_EQ(call(b, "length", {})->varData().miInteger, 2);
    EXPECT_EQ(call(b, "at", {num(1)})->varData().miInteger, -1);
    EXPECT_EQ(call(b, "at", {dbl(1.7)})->varData().miInteger, -1);    // index converted to int
    EXPECT_EQ(ksltest::codeOf([&] { call(b, "at", {num(2)}); }), 0);  // range error
    EXPECT_EQ(ksltest::codeOf([&] { call(b, "at", {num(-1)}); }), 0); // taken unsigned
    EXPECT_EQ(ksltest::codeOf([&] { call(b, "length", {num(1)}); }), 1003);
    EXPECT_EQ(ksltest::codeOf([&] { call(b, "at", {}); }), 1002);

    const tHandle copy(b->createCopy());
    EXPECT_EQ(call(b, "clear", {}).get(), nullptr);
    EXPECT_EQ(content(b), "");
    EXPECT_EQ(content(copy), std::string("\x01\xff", 2));
}

TEST_F(cBITBytesTest, ConstructorFirstAndRepeated) {
    env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cBITBytes(bytesType)));
    kstd::tAutoPtr<ksl::cAbstractFunction> ctor = bytesType.userConstructor(typeMgr, env.global);
    EXPECT_EQ(ctor->name(), "bytes");
    EXPECT_EQ(ctor->paramDesc(), "bytes");
    EXPECT_TRUE(ctor->isConstructor());
    EXPECT_EQ(ctor->maxNumParameters(), 1u);

    ksl::cTypeSpecification typeRef(ksltest::view("bytes"));
    ksl::cExpressionCompiler::cRPNItem frame;
    frame.mpObjectSpec = kstd::tSharedObject<ksl::cObjectSpecification>(
        new ksl::cObjectSpecification(ksltest::view("b"), typeRef));
    ksl::cExpressionCompiler::cRPNItem arg;
    arg.mpOperand = bytes("xy");
    stack.push(frame);
    stack.push(arg);
    const tHandle made(ctor->exec(env.global, tHandle(), 1, stack));
    EXPECT_EQ(stack.size(), 1u); // the call frame stays
    stack.clear();
    EXPECT_EQ(std::string(made->nameView()), "b");
    EXPECT_EQ(content(made), "xy");

    stack.push(frame);
    EXPECT_EQ(ctor->exec(env.global, made, 0, stack).get(), nullptr);
    stack.clear();
    EXPECT_EQ(content(made), "");

    made->setStatic(true);
    stack.push(frame);
    stack.push(arg);
    (void)ctor->exec(env.global, made, 1, stack);
    EXPECT_EQ(content(made), "");
}

TEST_F(cBITBytesTest, DestructAndSerialization) {
    tHandle b = bytes(std::string("a\0b", 3));
    ksa::cSerializeBinary out;
    bytesType.flatSerialize(*b, out, 0);
    tHandle read = bytes("old");
    kstd::tArray<char> data;
    data.appendProxy(out.data());
    ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(data, 0));
    bytesType.flatDeserialize(*read, in, 0);
    EXPECT_EQ(content(read), std::string("a\0b", 3));
    bytesType.destruct(b);
    EXPECT_EQ(content(b), "");
}

} // namespace
