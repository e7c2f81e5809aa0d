// The calculation stack: its fixed capacity, addressing from top and bottom, and the
// release of handles when items are popped.
#include "kov_core/std/cbugexception.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/ctypespecification.h"
#include "ksltestsupport.h"

#include <gtest/gtest.h>

namespace {

using cCalcStack = ksl::cExpressionCompiler::cCalcStack;
using cRPNItem = ksl::cExpressionCompiler::cRPNItem;

class cCalcStackTest : public testing::Test {
protected:
    cRPNItem operand(std::int64_t value) {
        cRPNItem item;
        item.mpOperand = ksltest::makeInt(env.typeMgr, value);
        return item;
    }

    ksltest::cEnvironment env;
    cCalcStack stack;
};

TEST_F(cCalcStackTest, HoldsNinetyNineItemsAndRefusesTheHundredth) {
    for (int i = 0; i < 99; ++i)
        stack.push(operand(i));
    EXPECT_EQ(stack.size(), 99u);
    try {
        stack.push(operand(99));
        FAIL() << "the 100th push was accepted";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(ksltest::bound(*e.liMessage(), "%operation%|%file%"),
                  "mi < (NumPlaces-1)|cexpressioncompiler");
    }
    EXPECT_EQ(stack.size(), 99u);
    EXPECT_EQ(stack.top().object()->varData().miInteger, 98);
}

TEST_F(cCalcStackTest, AddressesFromTopAndBottom) {
    for (int i = 0; i < 5; ++i)
        stack.push(operand(i));
    EXPECT_EQ(&stack.at(0), &stack.top());
    EXPECT_EQ(stack.at(4).object()->varData().miInteger, 0);
    EXPECT_EQ(stack.rat(0).object()->varData().miInteger, 0);
    EXPECT_EQ(stack.rat(4).object()->varData().miInteger, 4);
    // Arguments of a call with three of them: the first at at(2), the last at at(0).
    EXPECT_EQ(stack.at(2).object()->varData().miInteger, 2);
    EXPECT_THROW((void)stack.at(5), kstd::cBugException);
    EXPECT_THROW((void)stack.rat(5), kstd::cBugException);
}

TEST_F(cCalcStackTest, PopsReleaseHandlesAtOnce) {
    const auto watched = ksltest::makeInt(env.typeMgr, 42);
    cRPNItem item;
    item.mpOperand = watched;
    for (int i = 0; i < 97; ++i)
        stack.push(operand(i));
    stack.push(item);
    EXPECT_EQ(watched.refCount(), 3u); // watched, item, the stack
    stack.pop();
    EXPECT_EQ(stack.size(), 97u);
    EXPECT_EQ(watched.refCount(), 2u);

    stack.push(item);
    stack.push(operand(7));
    stack.pop(2); // releases the lowest of the two at once
    EXPECT_EQ(watched.refCount(), 2u);
    EXPECT_EQ(stack.size(), 97u);

    stack.clear();
    EXPECT_TRUE(stack.empty());
    stack.push(item);
    EXPECT_EQ(stack.rat(0).object(), watched);
    // pop(0) only releases the place above the top.
    stack.push(operand(1));
    stack.pop();
    stack.pop(0);
    EXPECT_EQ(stack.size(), 1u);
    EXPECT_THROW(stack.pop(2), kstd::cBugException);
}

TEST_F(cCalcStackTest, EmptyStackRefusesTopAndPop) {
    EXPECT_EQ(stack.size(), 0u);
    EXPECT_TRUE(stack.empty());
    EXPECT_THROW((void)stack.top(), kstd::cBugException);
    EXPECT_THROW(stack.pop(), kstd::cBugException);
}

TEST_F(cCalcStackTest, CopiesShareTheHandles) {
    stack.push(operand(3));
    const cCalcStack copy(stack);
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(copy.top().object(), stack.top().object());
    cCalcStack assigned;
    assigned = copy;
    EXPECT_EQ(assigned.at(0).object(), stack.top().object());
}

} // namespace

namespace {

TEST(cObjectSpecificationTest, OwnsTheObjectNameAndViewsTheTypeName) {
    const kstd::cAsciiString text("const int x");
    ksl::cTypeSpecification typeSpec(kstd::tConstArrayRef<char>(text, 6, 3));
    typeSpec.setConst(true);
    typeSpec.setArrayGrade(2);
    kstd::cAsciiString objectName("x");
    const ksl::cObjectSpecification typeRef(ksltest::view(objectName), typeSpec);
    objectName = "changed";
    EXPECT_EQ(kstd::cAsciiString(kstd::tConstArrayRef<char>(typeRef.name(), 0, typeRef.name().length())),
              "x");
    EXPECT_EQ(kstd::cAsciiString(typeRef.typeSpec().name()), "int");
    EXPECT_TRUE(typeRef.typeSpec().isConst());
    EXPECT_EQ(typeRef.typeSpec().arrayGrade(), 2u);

    const ksl::cObjectSpecification temporary(kstd::tConstArrayRef<char>(text, 6, 3),
                                              ksl::cObjectSpecification::NonConstTemporaryObject);
    EXPECT_TRUE(temporary.name().empty());
    EXPECT_FALSE(temporary.typeSpec().isConst());
    EXPECT_EQ(temporary.typeSpec().arrayGrade(), 0u);
    EXPECT_FALSE(temporary.typeSpec().isEmpty());
    EXPECT_TRUE(ksl::cTypeSpecification().isEmpty());
}

} // namespace
