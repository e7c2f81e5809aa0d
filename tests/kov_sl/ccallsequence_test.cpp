// Call sequences: the items of a plain call, a call on an object and a call on this, and
// copies that keep working after the original is gone.
#include "compilertestsupport.h"
#include "kov_sl/core/ccallsequence.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using cCallSequence = ksl::cExpressionCompiler::cCallSequence;
using ksltest::render;

using cCallSequenceTest = ksltest::cCompilerTest;

TEST_F(cCallSequenceTest, BuildsPlainObjectAndThisCalls) {
    cCallSequence plain(kstd::cAsciiString("f"), ksltest::tHandle());
    EXPECT_EQ(render(plain.compileAndRequrnSequence()), "f(frame) f(call)");
    plain.addArgument(makeInt(1));
    plain.addArgument(makeInt(2));
    EXPECT_EQ(render(plain.compileAndRequrnSequence()), "f(frame) 1 2 f(call)");
    EXPECT_EQ(plain.functionName(), "f");

    cCallSequence onObject(kstd::cAsciiString("g"), makeInt(7, "o"));
    onObject.addArgument(makeInt(3));
    EXPECT_EQ(render(onObject.compileAndRequrnSequence()), "7 . g(frame) 3 g(call)");

    cCallSequence onThis(ksltest::view("Point"), cCallSequence::FixThisLater);
    EXPECT_EQ(render(onThis.compileAndRequrnSequence()), "this . Point(frame) Point(call)");
    EXPECT_TRUE(onThis.functionName().empty());

    for (const ksltest::tSequence* s :
         {&plain.compileAndRequrnSequence(), &onThis.compileAndRequrnSequence()})
        for (unsigned int i = 0; i < s->size(); ++i)
            EXPECT_EQ(s->rat(i).miPosition, 0u);
}

TEST_F(cCallSequenceTest, CopiesViewTheirOwnName) {
    auto original =
        std::make_unique<cCallSequence>(kstd::cAsciiString("handler"), ksltest::tHandle());
    original->addArgument(makeInt(1));
    (void)original->compileAndRequrnSequence();
    const cCallSequence copy(*original);
    cCallSequence assigned(kstd::cAsciiString("x"), ksltest::tHandle());
    assigned = *original;
    original.reset(); // the copies' names must not view the original's text
    cCallSequence copyOfCopy(copy);
    EXPECT_EQ(render(copyOfCopy.compileAndRequrnSequence()), "handler(frame) 1 handler(call)");
    EXPECT_EQ(render(assigned.compileAndRequrnSequence()), "handler(frame) 1 handler(call)");
}

} // namespace
