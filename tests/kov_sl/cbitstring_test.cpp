// Tests of the string type: operators, the repeat and append forms, methods, conversions
// from and to bytes, the ASCII serialization mark and the constructor.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_sl/types/cbitbytes.h"
#include "kov_sl/types/cbitstring.h"
#include "kslvaluetest.h"

#include <string>

using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

namespace {

class cBITStringTest : public ksltest::cValueTest {
protected:
    cBITStringTest() {
        typeMgr.notifyType(stringType);
        typeMgr.notifyType(bytesType);
    }

    tHandle str(const char* text) {
        return tHandle(new ksl::tStringObject(typeMgr, kucs::cString(text)));
    }
    tHandle bytes(const std::string& content) {
        kstd::tArray<char> array;
        array.append(content.data(), static_cast<unsigned int>(content.size()));
        return tHandle(new ksl::tBytesObject(typeMgr, array));
    }
    static std::string text(const tHandle& object) {
        const kstd::cAsciiString ascii = object->varData().mText.ascii('?');
        return std::string(ascii.c_str(), ascii.length());
    }

    ksl::cBITString stringType{typeMgr};
    ksl::cBITBytes bytesType{typeMgr};
};

TEST_F(cBITStringTest, TypeFlagsAndTruth) {
    EXPECT_EQ(stringType.typeId(), cTypeManager::String);
    EXPECT_EQ(stringType.name(), "string");
    ASSERT_NE(stringType.hasScope(), nullptr);
    EXPECT_EQ(stringType.hasScope()->debugName(), "tBITStringScope");
    EXPECT_EQ(str("x")->type().hasScope(), stringType.hasScope());
    EXPECT_EQ(stringType.operationFlags(ksltest::opRow(cOperators::opMultiplyAndAssign)),
              0x28000000u);
    const auto& plus = ksltest::opRow(cOperators::opAddition);
    EXPECT_EQ(stringType.operationFlags(plus), plus.miFlags);
    EXPECT_FALSE(str("")->isTrue());
    EXPECT_TRUE(str(" ")->isTrue());
}

TEST_F(cBITStringTest, MethodsLengthAndAt) {
    const tHandle s = str("abc");
    EXPECT_EQ(call(s, "length", {})->varData().miInteger, 3);
    EXPECT_EQ(call(str(""), "length", {})->varData().miInteger, 0);
    EXPECT_EQ(call(s, "at", {ksltest::makeInt(typeMgr, 1)})->varData().miInteger, 98);
    EXPECT_EQ(call(s, "at", {dbl(2.5)})->varData().miInteger, 99);
    EXPECT_EQ(ksltest::codeOf([&] { call(s, "at", {num(3)}); }), 0);
    EXPECT_EQ(text(s), "abc");
}

TEST_F(cBITStringTest, MethodToIntAndToDouble) {
    EXPECT_EQ(call(str("ff"), "toInt", {num(16)})->varData().miInteger, 255);
    EXPECT_EQ(call(str("0x1F"), "toInt", {})->varData().miInteger, 31);
    EXPECT_EQ(call(str("-42"), "toInt", {})->varData().miInteger, -42);
    // Bad bases: 1, and a double (its integer word is 0).
    EXPECT_EQ(ksltest::codeOf([&] { call(str("12"), "toInt", {num(1)}); }), 0);
    EXPECT_EQ(ksltest::codeOf([&] { call(str("12"), "toInt", {dbl(16.0)}); }), 0);
    EXPECT_EQ(ksltest::codeOf([&] { call(str("1x"), "toInt", {}); }), 0);
    const tHandle d = call(str("2.5"), "toDouble", {});
    EXPECT_EQ(d->typeId(), cTypeManager::Double);
    EXPECT_DOUBLE_EQ(d->varData().mdReal, 2.5);
    EXPECT_EQ(ksltest::codeOf([&] { call(str("1"), "toInt", {num(1), num(2)}); }), 1003);
}

TEST_F(cBITStringTest, AppendStringsAndCharacterCodes) {
    tHandle s = str("x");
    apply(cOperators::opIncrementAndAssign, s, str("yz"));
    EXPECT_EQ(text(s), "xyz");
    apply(cOperators::opIncrementAndAssign, s, num(65));
    apply(cOperators::opIncrementAndAssign, s, num(321)); // low 8 bits: 65
    apply(cOperators::opIncrementAndAssign, s, num(0));
    apply(cOperators::opIncrementAndAssign, s, num(66, cTypeManager::UInt));
    EXPECT_EQ(text(s), "xyzAAB");
    apply(cOperators::opIncrementAndAssign, s, bytes("\xc3\xbc")); // bytes: converted
    EXPECT_EQ(s->varData().mText.length(), 7u);
    EXPECT_EQ(s->varData().mText.at(6), 0xFCu);
    EXPECT_EQ(ksltest::codeOf([&] { apply(cOperators::opIncrementAndAssign, s, dbl(1.0)); }), 1403);
}

TEST_F(cBITStringTest, RepeatAssign) {
    tHandle s = str("ab");
    apply(cOperators::opMultiplyAndAssign, s, num(2));
    EXPECT_EQ(text(s), "ababab");
    s = str("ab");
    apply(cOperators::opMultiplyAndAssign, s, num(0));
    EXPECT_EQ(text(s), "ab");
    apply(cOperators::opMultiplyAndAssign, s, dbl(2.0));
    EXPECT_EQ(text(s), "ab");
    apply(cOperators::opMultiplyAndAssign, s, num(1, cTypeManager::UInt));
    EXPECT_EQ(text(s), "abab");
}

TEST_F(cBITStringTest, RepeatRefusesNegativeAndHugeCounts) {
    tHandle s = str("ab");
    for (const tHandle& count : {num(-1), num(-1, cTypeManager::UInt), num(0x7FFFFFFF)})
        EXPECT_EQ(ksltest::keyOfThrown([&] { apply(cOperators::opMultiplyAndAssign, s, count); }),
                  "Invalid repeat count %count% for \"%var%\"!");
    EXPECT_EQ(text(s), "ab");
    // An empty text stays empty whatever the count, but a negative one is refused.
    tHandle empty = str("");
    apply(cOperators::opMultiplyAndAssign, empty, num(0x7FFFFFFF));
    EXPECT_EQ(text(empty), "");
    EXPECT_NE(ksltest::keyOfThrown([&] { apply(cOperators::opMultiplyAndAssign, empty, num(-3)); }),
              "");
}

TEST_F(cBITStringTest, AssignmentKeepsMarkAndRefusesNumbers) {
    tHandle s = str("old");
    s->varData().miInteger = 1;
    apply(cOperators::opAssignment, s, str("new"));
    EXPECT_EQ(text(s), "new");
    EXPECT_EQ(s->varData().miInteger, 1);
    for (const tHandle& number : {num(5), num(5, cTypeManager::UInt), dbl(1.5)})
        EXPECT_EQ(ksltest::codeOf([&] { apply(cOperators::opAssignment, s, number); }), 1403);
    EXPECT_EQ(text(s), "new");
    apply(cOperators::opAssignment, s, bytes("ok"));
    EXPECT_EQ(text(s), "ok");
}

TEST_F(cBITStringTest, ValueOperators) {
    const tHandle a = str("ab");
    const tHandle sum = apply(cOperators::opAddition, a, str("cd"));
    EXPECT_EQ(text(sum), "abcd");
    EXPECT_EQ(text(a), "ab");
    EXPECT_TRUE(sum->isIndexName());
    const tHandle equal = apply(cOperators::opComparisonEqualTo, a, str("ab"));
    EXPECT_EQ(equal->typeId(), cTypeManager::Int);
    EXPECT_EQ(equal->varData().miInteger, 1);
    EXPECT_EQ(apply(cOperators::opComparisonNotEqualTo, a, str("ab"))->varData().miInteger, 0);
    EXPECT_EQ(apply(cOperators::opComparisonNotEqualTo, a, str("aB"))->varData().miInteger, 1);
    EXPECT_EQ(apply(cOperators::opTernaryConditional, a, str("x")).get(), a.get());
    for (cOperators::KnownOperator id : {cOperators::opComparisonLessThan,
                                         cOperators::opSubtraction, cOperators::opMultiplication})
        EXPECT_EQ(ksltest::keyOfThrown([&] { apply(id, a, str("ab")); }), invalidOperator) << id;
    for (cOperators::KnownOperator id : {cOperators::opBitwiseAND, cOperators::opDecrementAndAssign,
                                         cOperators::opBitwiseShiftRightAndAssign})
        EXPECT_EQ(ksltest::codeOf([&] { apply(id, a, str("ab")); }), 1200) << id;
    tHandle operand = str("x");
    EXPECT_EQ(ksltest::codeOf([&] {
                  stringType.applyRDefinedOperators(ksltest::opRow(cOperators::opUnaryMinus),
                                                    operand, operand);
              }),
              1200);
}

TEST_F(cBITStringTest, ConversionsOnlyWithBytes) {
    tHandle b = bytes("gr\xc3\xbcn");
    tHandle converted = b;
    EXPECT_TRUE(typeMgr.convertObject(converted, stringType));
    EXPECT_EQ(converted->typeId(), cTypeManager::String);
    EXPECT_EQ(converted->varData().mText.length(), 4u);
    EXPECT_EQ(converted->varData().mText.at(2), 0xFCu);
    EXPECT_TRUE(typeMgr.convertObject(converted, bytesType));
    EXPECT_EQ(std::string(converted->varData().mBytes.data(), 5), "gr\xc3\xbcn");
    // a + 5: the int is lifted with the string type's createFromOther, which refuses it.
    tHandle a = str("a");
    tHandle five = num(5);
    EXPECT_EQ(ksltest::codeOf([&] { typeMgr.convertToComplexest(a, five); }), 1403);
    EXPECT_EQ(ksltest::codeOf([&] { (void)stringType.convertToOther(typeMgr, *a, intType); }),
              1401);
    // a + bytes: the bytes become a string.
    tHandle c = bytes("c");
    typeMgr.convertToComplexest(a, c);
    EXPECT_EQ(text(apply(cOperators::opAddition, a, c)), "ac");
    // bytes = string: the string's UTF-8 bytes.
    tHandle target = bytes("old");
    tHandle source = str("");
    source->varData().mText.append(0xFCu);
    apply(cOperators::opAssignment, target, source);
    EXPECT_EQ(std::string(target->varData().mBytes.data(), target->varData().mBytes.length()),
              "\xc3\xbc");
}

TEST_F(cBITStringTest, AsciiMarkInSerialization) {
    tHandle s = str("gr");
    s->varData().mText.append(0xFCu);
    s->varData().mText.append(static_cast<unsigned int>('n'));
    const tHandle copy = call(s, "serializeAsAsciiString", {});
    EXPECT_EQ(s->varData().miInteger, 1);
    EXPECT_EQ(copy->varData().miInteger, 1);
    EXPECT_NE(copy.get(), s.get());

    ksa::cSerializeBinary out;
    stringType.flatSerialize(*s, out, 0);
    kstd::tArray<char> data;
    data.appendProxy(out.data());
    {
        ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(data, 0));
        kstd::cAsciiString ascii;
        in.load(ascii);
        EXPECT_EQ(std::string(ascii.c_str(), ascii.length()), "gr?n");
    }
    tHandle marked = str("");
    marked->varData().miInteger = 1;
    ksa::cDeserializeBinary in(ksa::cDeserializeBinary::tConstByteRef(data, 0));
    stringType.flatDeserialize(*marked, in, 0);
    EXPECT_EQ(text(marked), "gr?n");
    EXPECT_EQ(marked->varData().miInteger, 0);

    // Unmarked: the Unicode text round-trips.
    tHandle plain = str("");
    plain->varData().mText.append(0x20ACu);
    ksa::cSerializeBinary out2;
    stringType.flatSerialize(*plain, out2, 0);
    kstd::tArray<char> data2;
    data2.appendProxy(out2.data());
    tHandle back = str("x");
    ksa::cDeserializeBinary in2(ksa::cDeserializeBinary::tConstByteRef(data2, 0));
    stringType.flatDeserialize(*back, in2, 0);
    EXPECT_EQ(back->varData().mText, plain->varData().mText);
}

TEST_F(cBITStringTest, ConstructorConvertsItsArgument) {
    env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cBITString(stringType)));
    kstd::tAutoPtr<ksl::cAbstractFunction> ctor = stringType.userConstructor(typeMgr, env.global);
    EXPECT_EQ(ctor->name(), "string");
    EXPECT_EQ(ctor->paramDesc(), "string");
    ksl::cExpressionCompiler::cRPNItem frame;
    frame.mpObjectSpec =
        kstd::tSharedObject<ksl::cObjectSpecification>(new ksl::cObjectSpecification(
            ksltest::view("s"), ksl::cTypeSpecification(ksltest::view("string"))));
    ksl::cExpressionCompiler::cRPNItem arg;
    arg.mpOperand = bytes("hi");
    stack.push(frame);
    stack.push(arg);
    const tHandle made(ctor->exec(env.global, tHandle(), 1, stack));
    EXPECT_EQ(made->typeId(), cTypeManager::String);
    EXPECT_EQ(text(made), "hi");
    EXPECT_EQ(std::string(made->nameView()), "s");
    stack.clear();
    stack.push(frame);
    arg.mpOperand = num(1);
    stack.push(arg);
    EXPECT_EQ(ksltest::codeOf([&] { (void)ctor->exec(env.global, made, 1, stack); }), 1403);
    EXPECT_EQ(text(made), "hi");
}

TEST_F(cBITStringTest, DestructClearsTextAndMark) {
    tHandle s = str("abc");
    s->varData().miInteger = 1;
    stringType.destruct(s);
    EXPECT_EQ(text(s), "");
    EXPECT_EQ(s->varData().miInteger, 0);
}

} // namespace
