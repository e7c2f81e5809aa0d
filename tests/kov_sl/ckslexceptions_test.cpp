// The error factory: syntax errors with line, column and linked detail, runtime errors with
// codes and bound values, internal errors, and the include-file wrapper.
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/functions/cbuiltinslotcallfunction.h"
#include "ksltestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using ksl::cKSLExceptions;
using ksltest::bound;
using ksltest::keyOf;

namespace {

const char* const cSyntaxPlaceholders = "%error%|%line%|%col%";

TEST(cSyntaxErrorExceptionTest, LineAndColumnFromBytePosition) {
    struct tCase {
        const char* text;
        unsigned int pos;
        unsigned int line;
        unsigned int column;
    };
    const tCase cases[] = {
        {"a\nb", 0, 1, 1},
        // The first character after the first line feed.
        {"a\nb", 2, 2, 1},
        // The line feed belongs to the line it ends.
        {"a\nb", 1, 1, 2},
        {"ab\ncd\nef", 7, 3, 2},
        {"\n\n\n", 3, 4, 1},
        {"abc", 2, 1, 3},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " @" << c.pos);
        const kstd::cAsciiString text(c.text);
        const ksl::cSyntaxErrorException e(c.pos, ksltest::view(text), 113);
        EXPECT_EQ(e.line(), c.line);
        EXPECT_EQ(e.column(), c.column);
        ASSERT_NE(e.liMessage(), nullptr);
        EXPECT_EQ(keyOf(*e.liMessage()), "Syntax Error #%error%: line %line% : column %col%!");
        EXPECT_EQ(bound(*e.liMessage(), cSyntaxPlaceholders),
                  "113|" + std::to_string(c.line) + "|" + std::to_string(c.column));
    }
}

/// The syntax error that fn throws, with its chain.
template <class F> ksl::cSyntaxErrorException catchSyntax(F fn) {
    try {
        fn();
    } catch (const ksl::cSyntaxErrorException& e) {
        return e;
    }
    ADD_FAILURE() << "no syntax error";
    return ksl::cSyntaxErrorException(0, kstd::tConstArrayRef<char>(), 0);
}

TEST(cKSLExceptionsTest, SyntaxErrorLinksItsDetail) {
    const kstd::cAsciiString text("a\nb");
    const ksl::cSyntaxErrorException e = catchSyntax(
        [&] { cKSLExceptions::throwSEUnexpectedKeyword(2, ksltest::view(text), "else"); });
    EXPECT_EQ(e.errorCode(), 105);
    EXPECT_EQ(e.typeName(), "ksl::cSyntaxErrorException");
    EXPECT_EQ(bound(*e.liMessage(), cSyntaxPlaceholders), "105|2|1");
    const kstd::cAbstractException* detail = e.history();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->typeName(), "cRuntimeException");
    EXPECT_EQ(keyOf(*detail), "\"%keyword%\" unexpected here!");
    EXPECT_EQ(bound(*detail->liMessage(), "%keyword%"), "else");
    EXPECT_EQ(detail->history(), nullptr);
}

TEST(cKSLExceptionsTest, SyntaxThrowersCarryCodeAndDetail) {
    const kstd::cAsciiString source("x = (1 + 2;\n");
    const auto text = ksltest::view(source);
    using T = cKSLExceptions;
    struct tCase {
        std::function<void()> fn;
        int code;
        const char* detailKey;
    };
    const tCase cases[] = {
        {[&] { T::throwSEExpectingBraceOpen(3, text); }, 100, "\"(\" expected!"},
        {[&] { T::throwSEExpressionNotClosed(3, text); }, 101,
         "Unclosed expression. \")\" expected!"},
        // No number in the text of 102.
        {[&] { T::throwSE401ExpectingBraceClose(3, text); }, 102, "\")\" expected!"},
        {[&] { T::throwSEExpectingSAfterStatement(3, text); }, 104,
         "\";\" expected after statement!"},
        // The texts of 106 and 112 carry numbers of their own; the codes stay 106 and 112.
        {[&] { T::throwSE405UnexpectedKeywordInExpression(3, text, "if"); }, 106,
         "405: \"%keyword%\" unexpected in expression!"},
        {[&] { T::throwSE404UnexpectedOperand(3, text); }, 112,
         "404: Unexpected operand without operation!"},
        {[&] { T::throwSE410ExpectingFunctionArgument(3, text); }, 107,
         "410: Expecting function argument!"},
        {[&] { T::throwSEInvalidArrayDefinition(text, 3); }, 120,
         "Arrays are dynamic so it's size must not be specified!"},
        {[&] { T::throwSETooManyIncludeRecursionLevels(3, text); }, 128,
         "Too many #include recursion levels."},
        {[&] { T::throwSEOnlyAssignmentAllowedInDeclaration(3, text, "x", "int"); }, 125,
         "Only assignment allowed in declaration! (Object \"%object\" of type \"%type%\".)"},
        {[&] { T::throwSENoDeclarationAllowedWithinSwitchCase(3, text); }, 130,
         "No variable declaration allowed in switch statement!"},
        {[&] { T::throwSEMultipleDefaultInSwitch(3, text); }, 134,
         "Multiple default cases in switch statement!"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.code);
        const ksl::cSyntaxErrorException e = catchSyntax(c.fn);
        EXPECT_EQ(e.errorCode(), c.code);
        EXPECT_EQ(bound(*e.liMessage(), cSyntaxPlaceholders), std::to_string(c.code) + "|1|4");
        ASSERT_NE(e.history(), nullptr);
        EXPECT_EQ(keyOf(*e.history()), c.detailKey);
    }
    const ksl::cSyntaxErrorException e =
        catchSyntax([&] { T::throwSEUnexpectedTokensAfterDeclaration(3, text, "x", "int"); });
    EXPECT_EQ(bound(*e.history()->liMessage(), "%object%|%type%"), "x|int");
}

TEST(cKSLExceptionsTest, InFunctionKeepsTheCauseAtTheEndOfTheChain) {
    const kstd::cAsciiString text("f();");
    kucs::cLIMessage causeMessage;
    causeMessage << "$KTR$inner";
    const kstd::cRuntimeException cause(causeMessage, nullptr, 0);
    const ksl::cSyntaxErrorException e =
        catchSyntax([&] { cKSLExceptions::throwSEInFunction(0, ksltest::view(text), "f", cause); });
    EXPECT_EQ(e.errorCode(), 119);
    ASSERT_NE(e.history(), nullptr);
    EXPECT_EQ(keyOf(*e.history()), "In function \"%funcName%\"!");
    EXPECT_EQ(bound(*e.history()->liMessage(), "%funcName%"), "f");
    ASSERT_NE(e.history()->history(), nullptr);
    EXPECT_EQ(keyOf(*e.history()->history()), "inner");
}

TEST(cKSLExceptionsTest, ErrorInIncludeFileIsAPlainExceptionWithoutCode) {
    const kstd::cAsciiString outer("#include \"a\"\n#include \"b\"");
    const kstd::cAsciiString inner("x");
    try {
        try {
            cKSLExceptions::throwSEStatementExpected(0, ksltest::view(inner));
        } catch (const kstd::cAbstractException& e) {
            cKSLExceptions::throwSWInIncludeFile(15, ksltest::view(outer), "b", "", e);
        }
        FAIL() << "nothing thrown";
    } catch (const ksl::cSyntaxErrorException&) {
        FAIL() << "a coded syntax error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(e.typeName(), "cRuntimeException");
        EXPECT_EQ(keyOf(e), "In include file \"%name%\" included at %line%:%col%.");
        EXPECT_EQ(bound(*e.liMessage(), "%name%|%line%|%col%"), "b|2|3");
        const kstd::cAbstractException* innerError = e.history();
        ASSERT_NE(innerError, nullptr);
        EXPECT_EQ(innerError->typeName(), "ksl::cSyntaxErrorException");
        EXPECT_EQ(bound(*innerError->liMessage(), cSyntaxPlaceholders), "114|1|1");
    }
}

class cRuntimeErrorTest : public testing::Test {
protected:
    /// Runs fn and checks the runtime error's code, key and bound values.
    static void expectRuntime(const std::function<void()>& fn, int code, const char* key,
                              const char* placeholders, const char* values) {
        try {
            fn();
            ADD_FAILURE() << "nothing thrown";
        } catch (const ksl::cRuntimeErrorException& e) {
            EXPECT_EQ(e.errorCode(), code);
            EXPECT_EQ(e.typeName(), "ksl::cRuntimeErrorException");
            EXPECT_EQ(keyOf(e), key);
            if (placeholders) {
                EXPECT_EQ(bound(*e.liMessage(), placeholders), values);
            }
        }
    }

    ksltest::cEnvironment env;
};

TEST_F(cRuntimeErrorTest, CodesKeysAndBoundValues) {
    using T = cKSLExceptions;
    const auto x = ksltest::makeInt(env.typeMgr, 5, ksl::cTypeManager::Int, 64, "x");
    const auto tmp = ksltest::makeInt(env.typeMgr, -7);
    const auto u = ksltest::makeInt(env.typeMgr, 1, ksl::cTypeManager::UInt, 64, "u");
    const kstd::cAsciiString f("f");
    ksl::cBuiltInSlotCallFunction fn(env.global, env.typeMgr, "f", "int a, int b", 2, 3);
    const ksl::cOperators::cOperatorDesc& plus = ksl::cOperators::gOperators[29];
    const kstd::cAsciiString name("name");
    struct tCase {
        std::function<void()> fn;
        int code;
        const char* key;
        const char* placeholders;
        const char* values;
    };
    const tCase cases[] = {
        {[&] { T::throwREUnknownFunction(ksltest::view(f)); }, 1000,
         "Runtime Error 1000: Function \"%functionName%\" not found!", "%functionName%", "f"},
        {[&] { T::throwRETooFewArguments(fn, 1); }, 1002,
         "Runtime Error 1002: Too few arguments (%numArgsGiven%) to call function \"%function%\"! "
         "(%numRequiredArgs% argument(s) required.)",
         "%numArgsGiven%|%function%|%numRequiredArgs%", "1|f(int a, int b)|2"},
        {[&] { T::throwRETooManyArguments(fn, 4); }, 1003,
         "Runtime Error 1003: Too many arguments (%numArgsGiven%) to call \"%function%\"! (Only "
         "%numRequiredArgs% argument(s) required.)",
         "%numArgsGiven%|%function%|%numRequiredArgs%", "4|f(int a, int b)|3"},
        // An unnamed object is "temporary" here ...
        {[&] { T::throwREOperatorNotImplemented(plus, *tmp); }, 1200,
         "Runtime Error 1200: Operator \"%op%\" not implemented for \"%var%\" of type "
         "\"%varType%\"!",
         "%op%|%var%|%varType%", "Addition|temporary|int"},
        // ... and "temp" in the object description; 1203 and 1204 share the text.
        {[&] { T::throwREOpRVConstViolation(plus, *tmp); }, 1203,
         "Runtime Error 1203: Operation \"%op%\" would violate constness of \"%n%\"!", "%op%|%n%",
         "Addition|temp:int = -7"},
        {[&] { T::throwREOpLVConstViolation(plus, *x); }, 1204,
         "Runtime Error 1204: Operation \"%op%\" would violate constness of \"%n%\"!", "%op%|%n%",
         "Addition|x:int = 5"},
        {[&] { T::throwREUncaughtException(*x); }, 1502,
         "Runtime Error 1502: Uncaught exception of \"%s%\"!", "%s%", "x:int = 5"},
        {[&] { T::throwRETwoOperandsNeeded(ksl::cOperators::opLogicalOR); }, 1201,
         "Runtime Error 1201: Two operands needed to perform operation \"%op%\"!", "%op%",
         "Logical OR"},
        {[&] { T::throwREDuplicatedObjectName(*x, u->type()); }, 1301,
         "Runtime Error 1301: Unable to create a new object named \"%object%:%newType%\". There "
         "already exists an object of type \"%type%\" with the same name!",
         "%object%|%newType%|%type%", "x|uint|int"},
        {[&] { T::throwREUnableToCreateVoidObject(ksltest::view(name)); }, 1302,
         "Runtime Error 1302: Objects of Void are not possible!", nullptr, nullptr},
        {[&] { T::throwRETypeConversionError(x->type(), u->type()); }, 1400,
         "Runtime Error 1400: Type %sFrom% is not convertable to / from %sTo%!", "%sFrom%|%sTo%",
         "int|uint"},
        {[&] { T::throwRETypeConversionError(x->type(), ksl::cTypeManager::Array); }, 1401,
         "Runtime Error 1401: Type %sFrom% is not convertable to %sTo%!", "%sFrom%|%sTo%",
         "int|array of"},
        {[&] { T::throwRETypeConversionError(ksl::cTypeManager::Struct, ksl::cTypeManager::Void); },
         1402, "Runtime Error 1402: Type %sFrom% is not convertable to %sTo%!", "%sFrom%|%sTo%",
         "struct { .. }|void"},
        {[&] { T::throwRECreateFromOtherError(*u, x->type()); }, 1403,
         "Runtime Error 1403: Unable to create %thisType% from %otherType%!",
         "%thisType%|%otherType%", "int|uint"},
        {[&] { T::throwREUnknownType(ksltest::view(name), ksltest::view(f)); }, 1404,
         "Runtime Error 1404: Unknown type \"%type%\" for \"%varname%\"!", "%type%|%varname%",
         "name|f"},
        // Negative indexes keep their sign; the maximum is size - 1.
        {[&] { T::throwREArrayIndexOutOfRange(*x, -1, 3); }, 1410,
         "Runtime Error 1410: Array index (%errIdx%) for object \"%objectName%\" is out of "
         "range! Maximum allowed index is %max%.",
         "%errIdx%|%objectName%|%max%", "-1|x|2"},
        {[&] { T::throwREArrayIndexOutOfRange(*x, 5, 1); }, 1410,
         "Runtime Error 1410: Array index (%errIdx%) for object \"%objectName%\" is out of "
         "range! Maximum allowed index is %max%.",
         "%errIdx%|%objectName%|%max%", "5|x|0"},
        {[&] { T::throwREArrayIndexOutOfRange(*x, 0, 0); }, 1411,
         "Runtime Error 1411: Array index (%errIdx%) for object \"%objectName%\" is out of range "
         "because the array is empty!",
         "%errIdx%|%objectName%", "0|x"},
        {[&] { T::throwREDuplicatedTypeName(name, nullptr); }, 1418,
         "Runtime Error 1418: Type \"%name\" is already defined!", "%name%", "name"},
        {[&] { T::throwREReferenceTypeMissmatch(u->type(), *x); }, 1419,
         "Runtime Error 1419: Object \"%name%\" is of wrong type \"%isType%\" but must be of "
         "type \"expected\" when passing as reference!",
         "%name%|%isType%", "x|int"},
        {[&] { T::throwREUnexpectedBreak(); }, 1500,
         "Runtime Error 1500: Unexpected keyword \"break\"!", nullptr, nullptr},
        {[&] { T::throwREDivisionByZero(); }, 1600, "Runtime Error 1600: Division by zero!",
         nullptr, nullptr},
        {[&] { T::throwUnableToRestore(name); }, 1602,
         "Runtime Error 1602: Unable to restore object \"%name%\"! Object not found in stream!",
         "%name%", "name"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.key);
        expectRuntime(c.fn, c.code, c.key, c.placeholders, c.values);
    }
}

TEST(cKSLExceptionsTest, InternalErrorsArePlainRuntimeExceptions) {
    struct tCase {
        std::function<void()> fn;
        const char* key;
    };
    const tCase cases[] = {
        {[] { cKSLExceptions::throwIEInvalidOperator(ksl::cOperators::gOperators[0]); },
         "Internal error: Invalid operator!"},
        {[] { cKSLExceptions::throwIENoCurrentStatement(); },
         "Internal Error: No current statament!"},
        {[] { cKSLExceptions::throwIECorruptStackWhileFunctionCall(); },
         "Internal Error: Corrupt stack after calling a function! Check parameter handling if "
         "it's a built-in function!"},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.key);
        try {
            c.fn();
            ADD_FAILURE() << "nothing thrown";
        } catch (const ksl::cRuntimeErrorException&) {
            ADD_FAILURE() << "internal errors carry no code";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(e.typeName(), "cRuntimeException");
            EXPECT_EQ(keyOf(e), c.key);
        }
    }
}

TEST(cKSLExceptionsTest, CopiesKeepCodeAndMessage) {
    const kstd::cAsciiString text("ab\nc");
    const ksl::cSyntaxErrorException syntax(3, ksltest::view(text), 131);
    const std::unique_ptr<kstd::cAbstractException> copy(syntax.createObject());
    const auto* syntaxCopy = dynamic_cast<const ksl::cSyntaxErrorException*>(copy.get());
    ASSERT_NE(syntaxCopy, nullptr);
    EXPECT_EQ(syntaxCopy->errorCode(), 131);
    EXPECT_EQ(bound(*syntaxCopy->liMessage(), cSyntaxPlaceholders), "131|2|1");

    kucs::cLIMessage message;
    message << "$KTR$Runtime Error 1601: Timeout while executing statement!";
    const ksl::cRuntimeErrorException runtime(message, 1601);
    const std::unique_ptr<kstd::cAbstractException> runtimeCopy(runtime.createObject());
    const auto* typed = dynamic_cast<const ksl::cRuntimeErrorException*>(runtimeCopy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->errorCode(), 1601);
    EXPECT_EQ(keyOf(*typed), "Runtime Error 1601: Timeout while executing statement!");
}

} // namespace
