// The type manager: registered standard types, type-id texts, the common type of two
// operands, conversions towards and to a type; and the void type with its constructor.
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/types/cbitvoid.h"
#include "ksltestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ksl::cTypeManager;
using ksltest::cTestIntType;
using ksltest::makeInt;
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;

int codeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const ksl::cRuntimeErrorException& e) {
        return e.errorCode();
    }
    return 0;
}

class cTypeManagerTest : public testing::Test {
protected:
    ksltest::cEnvironment env;
    cTypeManager& typeMgr = env.typeMgr;
};

TEST_F(cTypeManagerTest, TypeStrTexts) {
    struct tCase {
        int id;
        const char* text;
    };
    const tCase cases[] = {
        {0, "undefined"}, {1, "void"},          {20, "bool"},           {30, "enum"},
        {40, "int"},      {50, "uint"},         {60, "double"},         {70, "bytes"},
        {80, "string"},   {90, "array of"},     {100, "struct { .. }"}, {110, "message"},
        {120, "custom"},  {7, "unknown / bug"}, {-1, "unknown / bug"},
    };
    for (const tCase& c : cases)
        EXPECT_EQ(cTypeManager::typeStr(static_cast<cTypeManager::Type>(c.id)), c.text) << c.id;
    EXPECT_TRUE(cTypeManager::isVoid(ksltest::view("void")));
    EXPECT_FALSE(cTypeManager::isVoid(ksltest::view("voi")));
}

TEST_F(cTypeManagerTest, RegisteredTypesLastOneWins) {
    struct tCase {
        std::function<void()> ask;
        const char* name;
    };
    const tCase cases[] = {
        {[&] { (void)typeMgr.boolType(); }, "bool"},
        {[&] { (void)typeMgr.intType(); }, "int"},
        {[&] { (void)typeMgr.uintType(); }, "uint"},
        {[&] { (void)typeMgr.doubleType(); }, "double"},
        {[&] { (void)typeMgr.stringType(); }, "string"},
        {[&] { (void)typeMgr.arrayType(); }, "array<>"},
        {[&] { (void)typeMgr.messageType(); }, "message"},
        {[&] { (void)typeMgr.bytesType(); }, "bytes"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.ask();
            ADD_FAILURE() << "no error";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), 1405);
            EXPECT_EQ(ksltest::bound(*e.liMessage(), "%type%"), c.name);
        }
    }
    cTestIntType first(typeMgr);
    cTestIntType second(typeMgr);
    second.setTypeId(cTypeManager::Int, kstd::cAsciiString("piInt64"));
    ksl::cBITVoid voidType;
    typeMgr.notifyType(first);
    typeMgr.notifyType(second);
    typeMgr.notifyType(voidType); // not remembered
    EXPECT_EQ(&typeMgr.intType(), &second);
    EXPECT_EQ(&typeMgr.globalScope(), &env.global);
    EXPECT_EQ(&typeMgr.globalIncludeSearchPaths(), &env.globalPaths);
    EXPECT_EQ(&typeMgr.localIncludeSearchPaths(), &env.localPaths);
}

TEST_F(cTypeManagerTest, CommonTypeOfTwoIntegers) {
    struct tCase {
        cTypeManager::Type leftId;
        std::uint64_t leftWidth;
        std::int64_t leftValue;
        cTypeManager::Type rightId;
        std::uint64_t rightWidth;
        cTypeManager::Type resultId;
        std::uint64_t resultWidth;
        bool leftReplaced;
    };
    const tCase cases[] = {
        // The signedness of the right operand wins, the width of the wider one.
        {cTypeManager::Int, 8, -1, cTypeManager::UInt, 64, cTypeManager::UInt, 64, true},
        {cTypeManager::UInt, 64, 5, cTypeManager::Int, 8, cTypeManager::Int, 64, true},
        {cTypeManager::Int, 64, 3, cTypeManager::Int, 64, cTypeManager::Int, 64, false},
        {cTypeManager::Int, 16, 3, cTypeManager::Int, 32, cTypeManager::Int, 32, true},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leftId << "/" << c.leftWidth << " with " << c.rightId
                                        << "/" << c.rightWidth);
        tHandle left = makeInt(typeMgr, c.leftValue, c.leftId, c.leftWidth);
        tHandle right = makeInt(typeMgr, 1, c.rightId, c.rightWidth);
        const tHandle oldLeft = left;
        const tHandle oldRight = right;
        typeMgr.convertToComplexest(left, right);
        EXPECT_EQ(left->typeId(), c.resultId);
        EXPECT_EQ(left->type().width(), c.resultWidth);
        EXPECT_EQ(left != oldLeft, c.leftReplaced);
        EXPECT_EQ(right, oldRight);
        // The converted object is new; the old one is unchanged.
        EXPECT_EQ(oldLeft->typeId(), c.leftId);
    }
}

TEST_F(cTypeManagerTest, CommonTypeLiftsTheLowerOperand) {
    tHandle integer = makeInt(typeMgr, 3);
    tHandle real(new ksltest::tTestDouble(typeMgr, 0.5));
    const tHandle oldReal = real;
    typeMgr.convertToComplexest(real, integer);
    EXPECT_EQ(real, oldReal);
    EXPECT_EQ(integer->typeId(), cTypeManager::Double);
    EXPECT_EQ(integer->varData().mdReal, 3.0);

    tHandle other = makeInt(typeMgr, 4);
    typeMgr.convertToComplexest(other, real);
    EXPECT_EQ(other->typeId(), cTypeManager::Double);

    // Two types of equal order that are not the same.
    tHandle a = makeInt(typeMgr, 1, cTypeManager::Custom);
    tHandle b = makeInt(typeMgr, 1, cTypeManager::Custom);
    static_cast<ksltest::tTestInt&>(*b).ownType().setCustomTypeId(2);
    EXPECT_EQ(codeOf([&] { typeMgr.convertToComplexest(a, b); }), 1400);
    // A type that cannot lift the other leaves both handles as they were.
    tHandle truth = makeInt(typeMgr, 1, cTypeManager::Bool);
    const tHandle oldTruth = truth;
    EXPECT_EQ(codeOf([&] { typeMgr.convertToComplexest(truth, real); }), 1403);
    EXPECT_EQ(truth, oldTruth);
}

TEST_F(cTypeManagerTest, ConvertObjectToExactlyAType) {
    const cTestIntType int8(typeMgr, cTypeManager::Int, 8);
    tHandle wide = makeInt(typeMgr, 300);
    EXPECT_TRUE(typeMgr.convertObject(wide, int8));
    EXPECT_EQ(wide->type().width(), 8u);
    EXPECT_EQ(wide->varData().miInteger, 44);

    tHandle same = makeInt(typeMgr, 1, cTypeManager::Int, 8);
    const tHandle oldSame = same;
    EXPECT_FALSE(typeMgr.convertObject(same, int8));
    EXPECT_EQ(same, oldSame);

    // Down the order: the object's own type converts.
    const ksltest::cTestDoubleType doubleType(typeMgr);
    tHandle real(new ksltest::tTestDouble(typeMgr, 2.0));
    const cTestIntType boolType(typeMgr, cTypeManager::Bool, 0);
    EXPECT_EQ(codeOf([&] { typeMgr.convertObject(real, boolType); }), 1401);
    EXPECT_EQ(real->typeId(), cTypeManager::Double);
    tHandle integer = makeInt(typeMgr, 2);
    EXPECT_TRUE(typeMgr.convertObject(integer, doubleType));
    EXPECT_EQ(integer->typeId(), cTypeManager::Double);

    // An enum value of equal order goes through the target's createFromOther.
    cTestIntType enumTarget(typeMgr, cTypeManager::Enum);
    enumTarget.setTypeId(cTypeManager::Enum, kstd::cAsciiString("Colour"));
    tHandle enumValue = makeInt(typeMgr, 2, cTypeManager::Enum);
    EXPECT_TRUE(typeMgr.convertObject(enumValue, enumTarget));
    EXPECT_EQ(enumValue->type().name(), "Colour");
    EXPECT_EQ(enumValue->varData().miInteger, 2);
    // Other kinds of equal order are refused.
    cTestIntType otherDouble(typeMgr, cTypeManager::Double, 0);
    otherDouble.setCustomTypeId(9);
    EXPECT_EQ(codeOf([&] { typeMgr.convertObject(real, otherDouble); }), 1400);

    tHandle empty;
    EXPECT_ANY_THROW(typeMgr.convertObject(empty, int8));
}

TEST_F(cTypeManagerTest, ConvertTowardsATypeKeepsTheLargerWidth) {
    const cTestIntType uint8(typeMgr, cTypeManager::UInt, 8);
    tHandle value = makeInt(typeMgr, -1, cTypeManager::Int, 32);
    EXPECT_TRUE(typeMgr.convertToComplexest(value, uint8));
    EXPECT_EQ(value->typeId(), cTypeManager::UInt);
    EXPECT_EQ(value->type().width(), 32u);
    EXPECT_EQ(value->varData().miInteger, 0xFFFFFFFF);
    const ksltest::cTestDoubleType doubleType(typeMgr);
    tHandle integer = makeInt(typeMgr, 5);
    EXPECT_TRUE(typeMgr.convertToComplexest(integer, doubleType));
    EXPECT_EQ(integer->typeId(), cTypeManager::Double);
    EXPECT_FALSE(typeMgr.convertToComplexest(integer, integer->type()));
}

TEST_F(cTypeManagerTest, VoidRefusesEverything) {
    ksl::cBITVoid voidType;
    EXPECT_EQ(voidType.typeId(), cTypeManager::Void);
    EXPECT_EQ(voidType.name(), "void");
    EXPECT_FALSE(voidType.isComplexType());
    EXPECT_EQ(codeOf([&] { (void)voidType.createObject(typeMgr, env.global, ksltest::view("v")); }),
              1302);
    tHandle value(new ksl::tGenericObject<ksl::cBITVoid, int>(typeMgr, 0));
    tHandle other = value;
    EXPECT_EQ(codeOf([&] {
                  voidType.applyLDefinedOperators(ksl::cOperators::gOperators[10], value, value);
              }),
              1406);
    EXPECT_ANY_THROW(
        voidType.applyRLDefinedOperators(ksl::cOperators::gOperators[29], value, other));
    EXPECT_EQ(codeOf([&] { (void)voidType.createFromOther(typeMgr, *makeInt(typeMgr, 1)); }), 1403);

    auto constructor = voidType.userConstructor(typeMgr, env.global);
    ASSERT_TRUE(constructor);
    EXPECT_TRUE(constructor->isConstructor());
    EXPECT_EQ(constructor->fullName(), "void::void()");
    EXPECT_EQ(constructor->maxNumParameters(), 0u);
    ksl::cExpressionCompiler::cCalcStack stack;
    stack.push(ksl::cExpressionCompiler::cRPNItem());
    EXPECT_EQ(codeOf([&] { (void)constructor->exec(env.global, tHandle(), 0, stack); }), 1302);

    // Registered like the interpreter does: constructor first, then the type.
    env.global.addFunction(constructor);
    env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksl::cBITVoid()));
    EXPECT_TRUE(env.global.tryFindFunction(ksltest::view("void"), 7));
    EXPECT_EQ(codeOf([&] {
                  std::unique_ptr<ksl::cAbstractObject> object(env.global.tryCreateObject(
                      typeMgr, env.global, ksltest::view("void"), ksltest::view("v")));
              }),
              1302);
}

} // namespace
