// Tests of the array type and array values: methods, indexing, assignment, operators,
// construction from type specifications and the declaration conversion.
#include "kov_sl/objects/carrayobject.h"
#include "kov_sl/types/cbitarray.h"
#include "kslvaluetest.h"

#include <vector>

using ksl::cArrayObject;
using ksl::cOperators;
using ksl::cTypeManager;
using ksltest::tHandle;

namespace {

class cBITArrayTest : public ksltest::cValueTest {
protected:
    cBITArrayTest() {
        typeMgr.notifyType(arrayType);
        env.global.addType(kstd::tAutoPtr<ksl::cAbstractType>(new ksltest::cTestIntType(intType)));
        env.global.addType(
            kstd::tAutoPtr<ksl::cAbstractType>(new ksltest::cTruncatingDoubleType(doubleType)));
    }

    /// A new array of int of the grade, named "a", with the values.
    tHandle intArray(std::initializer_list<std::int64_t> values, unsigned int grade = 1) {
        ksl::cTypeSpecification typeRef(ksltest::view("int"));
        typeRef.setArrayGrade(grade);
        tHandle array(typeRef.createObject(typeMgr, env.global, ksltest::view("a")));
        for (std::int64_t v : values)
            array->builtInArrayType().objects().push_back(num(v));
        return array;
    }
    static std::vector<std::int64_t> values(const tHandle& array) {
        std::vector<std::int64_t> out;
        for (const tHandle& element : array->builtInArrayType().objects())
            out.push_back(element->varData().miInteger);
        return out;
    }
    using tValues = std::vector<std::int64_t>;

    ksl::cBITArray arrayType{typeMgr};
};

TEST_F(cBITArrayTest, TypeAndMethodScope) {
    EXPECT_EQ(arrayType.typeId(), cTypeManager::Array);
    EXPECT_EQ(arrayType.name(), "array<>");
    EXPECT_TRUE(arrayType.isComplexType());
    ASSERT_NE(arrayType.hasScope(), nullptr);
    EXPECT_EQ(arrayType.hasScope()->debugName(), "tBITArrayScope");
    const tHandle a = intArray({});
    EXPECT_EQ(a->type().hasScope(), arrayType.hasScope());
    EXPECT_FALSE(a->isTrue());
    EXPECT_EQ(a->toString(), "Array");
}

TEST_F(cBITArrayTest, SpecificationBuildsLevels) {
    ksl::cTypeSpecification typeRef(ksltest::view("int"));
    typeRef.setArrayGrade(2);
    typeRef.setConst(true);
    const tHandle outer(typeRef.createObject(typeMgr, env.global, ksltest::view("m")));
    unsigned int dimension = 0;
    EXPECT_EQ(outer->builtInArrayType().arrayInfo(dimension).typeId(), cTypeManager::Int);
    EXPECT_EQ(dimension, 2u);
    EXPECT_EQ(outer->type().name(), "array<array<int>>");
    EXPECT_EQ(std::string(outer->nameView()), "m");
    EXPECT_TRUE(outer->isConst());
    const tHandle inner = outer->builtInArrayType().managedTypeObject();
    EXPECT_EQ(inner->type().name(), "array<int>");
    EXPECT_TRUE(inner->isIndexName());
    EXPECT_FALSE(inner->isConst());
    inner->builtInArrayType().arrayInfo(dimension);
    EXPECT_EQ(dimension, 1u);
    // Grade 0: the element itself with the flags.
    ksl::cTypeSpecification plain(ksltest::view("int"));
    plain.setStatic(true);
    const tHandle x(plain.createObject(typeMgr, env.global, ksltest::view("x")));
    EXPECT_EQ(x->typeId(), cTypeManager::Int);
    EXPECT_TRUE(x->isStatic());
    ksl::cTypeSpecification unknown(ksltest::view("nope"));
    EXPECT_EQ(ksltest::codeOf(
                  [&] { (void)unknown.createObject(typeMgr, env.global, ksltest::view("y")); }),
              1404);
}

TEST_F(cBITArrayTest, AppendCopiesArguments) {
    tHandle a = intArray({});
    const tHandle one = ksltest::makeInt(typeMgr, 1, cTypeManager::Int, 64, "v");
    EXPECT_EQ(call(a, "append", {one, num(2), num(3, cTypeManager::UInt)}).get(), nullptr);
    EXPECT_EQ(values(a), (tValues{1, 2, 3}));
    one->varData().miInteger = 9;
    EXPECT_EQ(values(a), (tValues{1, 2, 3}));
    EXPECT_TRUE(a->builtInArrayType().objects()[0]->isIndexName());
    EXPECT_EQ(a->builtInArrayType().objects()[2]->typeId(), cTypeManager::Int); // converted
    const tHandle size = call(a, "size", {});
    EXPECT_EQ(size->typeId(), cTypeManager::UInt);
    EXPECT_EQ(size->varData().miInteger, 3);
}

TEST_F(cBITArrayTest, Insert) {
    tHandle a = intArray({1, 2});
    call(a, "insert", {num(0), num(7)});
    EXPECT_EQ(values(a), (tValues{7, 1, 2}));
    a = intArray({1, 2});
    call(a, "insert", {num(2), num(8), num(9)});
    EXPECT_EQ(values(a), (tValues{1, 2, 8, 9}));
    a = intArray({1, 2});
    EXPECT_EQ(ksltest::codeOf([&] { call(a, "insert", {num(3), num(0)}); }), 0);
    EXPECT_EQ(ksltest::codeOf([&] { call(a, "insert", {num(-1), num(0)}); }), 0);
    EXPECT_EQ(values(a), (tValues{1, 2}));
    call(a, "insert", {dbl(1.9), num(5)}); // a double index is truncated
    EXPECT_EQ(values(a), (tValues{1, 5, 2}));
    EXPECT_EQ(ksltest::codeOf([&] { call(a, "insert", {num(1)}); }), 1002);
}

TEST_F(cBITArrayTest, Remove) {
    tHandle a = intArray({1, 2, 3});
    call(a, "remove", {num(1)});
    EXPECT_EQ(values(a), (tValues{1, 3}));
    EXPECT_EQ(ksltest::codeOf([&] { call(a, "remove", {num(2)}); }), 0);
    EXPECT_EQ(values(a), (tValues{1, 3}));
    a = intArray({1, 2, 3});
    call(a, "remove", {dbl(1.5)}); // element 1, not element 0
    EXPECT_EQ(values(a), (tValues{1, 3}));
    call(a, "remove", {num(0, cTypeManager::UInt)});
    EXPECT_EQ(values(a), (tValues{3}));
}

TEST_F(cBITArrayTest, SetSizeEmptyClear) {
    tHandle a = intArray({5, 6, 7});
    call(a, "setSize", {num(2)});
    EXPECT_EQ(values(a), (tValues{0, 0}));
    call(a, "setSize", {dbl(3.2)});
    EXPECT_EQ(values(a), (tValues{0, 0, 0}));
    const tHandle empty = call(a, "empty", {});
    EXPECT_EQ(empty->typeId(), cTypeManager::Bool);
    EXPECT_EQ(empty->varData().miBool, 0u);
    call(a, "clear", {});
    EXPECT_EQ(call(a, "size", {})->varData().miInteger, 0);
    EXPECT_EQ(call(a, "empty", {})->varData().miBool, 1u);
    EXPECT_EQ(ksltest::codeOf([&] { call(a, "size", {num(1)}); }), 1003);
    tHandle b = intArray({1});
    arrayType.destruct(b);
    EXPECT_TRUE(values(b).empty());
}

TEST_F(cBITArrayTest, Indexing) {
    tHandle a = intArray({1, 2, 3});
    tHandle index = num(1);
    tHandle element = a->getIndexed(index);
    EXPECT_EQ(element.get(), a->builtInArrayType().objects()[1].get());
    tHandle bad = num(3);
    EXPECT_EQ(ksltest::codeOf([&] { (void)a->getIndexed(bad); }), 1410);
    bad = num(-1);
    EXPECT_EQ(ksltest::codeOf([&] { (void)a->getIndexed(bad); }), 1410);
    bad = dbl(0.0);
    EXPECT_EQ(ksltest::codeOf([&] { (void)a->getIndexed(bad); }), 1409);
    tHandle e = intArray({});
    index = num(0);
    EXPECT_EQ(ksltest::codeOf([&] { (void)e->getIndexed(index); }), 1411);
    EXPECT_EQ(ksltest::codeOf([&] { (void)a->varData(); }), 0);
}

TEST_F(cBITArrayTest, AssignmentAndCopiesAreIndependent) {
    tHandle left = intArray({9});
    const tHandle right = intArray({1, 2});
    const tHandle result = apply(cOperators::opAssignment, left, right);
    EXPECT_EQ(result.get(), left.get());
    EXPECT_EQ(values(left), (tValues{1, 2}));
    left->builtInArrayType().objects()[0]->varData().miInteger = 5;
    EXPECT_EQ(values(right), (tValues{1, 2}));

    const tHandle copy(right->createCopy());
    copy->builtInArrayType().objects()[1]->varData().miInteger = 7;
    EXPECT_EQ(values(right), (tValues{1, 2}));
    EXPECT_EQ(copy->type().name(), "array<int>");
}

TEST_F(cBITArrayTest, OtherOperatorsRefused) {
    tHandle a = intArray({1});
    for (cOperators::KnownOperator id : {cOperators::opComparisonEqualTo, cOperators::opAddition,
                                         cOperators::opIncrementAndAssign})
        EXPECT_EQ(ksltest::codeOf([&] { apply(id, a, intArray({1})); }), 1200) << id;
    EXPECT_EQ(apply(cOperators::opTernaryConditional, a, intArray({})).get(), a.get());
    EXPECT_EQ(ksltest::codeOf([&] {
                  arrayType.applyRDefinedOperators(ksltest::opRow(cOperators::opUnaryMinus), a, a);
              }),
              1200);
    EXPECT_EQ(ksltest::codeOf([&] {
                  arrayType.applyLDefinedOperators(ksltest::opRow(cOperators::opPostIncrement), a,
                                                   a);
              }),
              1200);
    EXPECT_EQ(ksltest::codeOf([&] { (void)arrayType.createFromOther(typeMgr, *num(1)); }), 1403);
}

TEST_F(cBITArrayTest, Constructor) {
    kstd::tAutoPtr<ksl::cAbstractFunction> ctor = arrayType.userConstructor(typeMgr, env.global);
    EXPECT_EQ(ctor->name(), "array<>");
    EXPECT_TRUE(ctor->isConstructor());
    ksl::cTypeSpecification typeRef(ksltest::view("int"));
    typeRef.setArrayGrade(1);
    ksl::cExpressionCompiler::cRPNItem templateItem;
    templateItem.mpOperand = ksltest::makeInt(typeMgr, 4, cTypeManager::Int, 64, "b");
    ksl::cExpressionCompiler::cRPNItem frame;
    frame.mpObjectSpec = kstd::tSharedObject<ksl::cObjectSpecification>(
        new ksl::cObjectSpecification(ksltest::view("b"), typeRef));
    ksl::cExpressionCompiler::cRPNItem arg;
    arg.mpOperand = intArray({1, 2});
    stack.push(templateItem);
    stack.push(frame);
    stack.push(arg);
    const tHandle made(ctor->exec(env.global, tHandle(), 1, stack));
    EXPECT_EQ(stack.size(), 2u);
    EXPECT_EQ(std::string(made->nameView()), "b");
    EXPECT_EQ(values(made), (tValues{1, 2}));
    EXPECT_EQ(made->type().name(), "array<int>");
    made->builtInArrayType().setSize(1);
    EXPECT_EQ(values(made), (tValues{4})); // the template

    stack.clear();
    stack.push(frame);
    EXPECT_EQ(ctor->exec(env.global, made, 0, stack).get(), nullptr);
    EXPECT_TRUE(values(made).empty());
}

TEST_F(cBITArrayTest, DeclarationConversion) {
    ksl::cTypeSpecification typeRef(ksltest::view("int"));
    typeRef.setArrayGrade(1);
    tHandle a = intArray({1});
    EXPECT_FALSE(typeMgr.convertObject(env.global, a, typeRef));
    tHandle deep = intArray({}, 2);
    EXPECT_EQ(ksltest::codeOf([&] { typeMgr.convertObject(env.global, deep, typeRef); }), 1416);
    ksl::cTypeSpecification doubles(ksltest::view("double"));
    doubles.setArrayGrade(1);
    EXPECT_EQ(ksltest::codeOf([&] { typeMgr.convertObject(env.global, a, doubles); }), 1416);
    tHandle n = num(1);
    EXPECT_EQ(ksltest::codeOf([&] { typeMgr.convertObject(env.global, n, typeRef); }), 1401);

    ksl::cTypeSpecification constInt(ksltest::view("int"));
    constInt.setConst(true);
    tHandle d = dbl(2.7);
    EXPECT_TRUE(typeMgr.convertObject(env.global, d, constInt));
    EXPECT_EQ(d->typeId(), cTypeManager::Int);
    EXPECT_EQ(d->varData().miInteger, 2);
    EXPECT_TRUE(d->isConst());
}

TEST_F(cBITArrayTest, CreateObjectIsNoArrayObject) {
    const tHandle plain(arrayType.createObject(typeMgr, env.global, ksltest::view("p")));
    EXPECT_EQ(plain->typeId(), cTypeManager::Array);
    EXPECT_EQ(ksltest::codeOf([&] { (void)plain->isTrue(); }), 0);
    EXPECT_EQ(ksltest::codeOf([&] { call(plain, "size", {}); }), 0);
}

} // namespace
