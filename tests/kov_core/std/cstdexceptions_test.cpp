// The standard throw functions raise the named class with the checked fields and text; range
// errors and failed assertions write a stack trace to the debug output first.
#include "../debugcapture.h"
#include "../exceptiontext.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofboundsexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

using kovtest::exceptionText;
using kstd::cAbstractException;
using kstd::cSTDExceptions;

namespace {

using kovtest::cDebugCapture;

} // namespace

TEST(cSTDExceptionsTest, OutOfRangeCarriesFieldsAndPicksTextByType) {
    const struct {
        int type;
        const char* text;
    } rows[] = {
        {0, "Index out of range in tArray / insert. The index should be between 0 - 10 but is "
            "12!"},
        {1, "Value out of range in tArray / insert. The value should be between 0 and 10 but is "
            "12!"},
        {2, "Size is out of range in tArray / insert. The size must be a value 0 and 10 but is "
            "12!"},
        {3, "Index or size is out of range in tArray / insert. The value must be between 0 and "
            "10 but is 12!"},
        {4, "End-value is out of range in tArray / insert. The value must be between 0 and 10 "
            "but is 12!"},
        {7, "Index out of range in tArray / insert. The index should be between 0 - 10 but is "
            "12!"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        cDebugCapture capture;
        try {
            cSTDExceptions::throwOutOfRange(
                "tArray", "insert", static_cast<cSTDExceptions::OutOfRangeType>(r.type), 12, 0, 10);
            FAIL() << "no exception";
        } catch (const kstd::cOutOfRangeException& e) {
            EXPECT_EQ(e.outOfRangeType(), r.type);
            EXPECT_EQ(e.errornousValue(), 12);
            EXPECT_EQ(e.minValue(), 0);
            EXPECT_EQ(e.maxValue(), 10);
            EXPECT_EQ(e.container(), "tArray");
            EXPECT_EQ(e.operation(), "insert");
            EXPECT_EQ(exceptionText(e), r.text);
            EXPECT_EQ(e.typeName(), "cOutOfRangeException");
            EXPECT_EQ(e.type(), cAbstractException::Bug);
            EXPECT_STREQ(e.sourceFileName(), "unknown");
        }
        EXPECT_NE(capture.text().find("kstd::cSTDExceptions::throwOutOfRange"), std::string::npos)
            << capture.text();
    }

    // Null names are stored as "unknown"; numbers keep their sign and width.
    const kstd::cOutOfRangeException nulls(nullptr, nullptr, cSTDExceptions::Value, -5000000000, -1,
                                           1);
    EXPECT_EQ(nulls.container(), "unknown");
    EXPECT_EQ(nulls.operation(), "unknown");
    EXPECT_EQ(exceptionText(nulls), "Value out of range in unknown / unknown. The value should "
                                    "be between -1 and 1 but is -5000000000!");
    kstd::cOutOfRangeException assigned(nulls);
    const kstd::cOutOfRangeException other("tVector", "at", cSTDExceptions::Index, 3, 0, 2);
    assigned = other;
    EXPECT_EQ(assigned.container(), "tVector");
    EXPECT_EQ(assigned.errornousValue(), 3);
    EXPECT_EQ(exceptionText(assigned), exceptionText(other));
}

// The range message is built when first needed: every kind of copy made before that
// carries the same text as the original.
TEST(cSTDExceptionsTest, RangeMessageReachesCopiesMadeBeforeItIsRead) {
    const char* const text = "Index out of range in tVector / at. The index should be between "
                             "0 - 2 but is 3!";
    const auto fresh = [] {
        return kstd::cOutOfRangeException("tVector", "at", cSTDExceptions::Index, 3, 0, 2);
    };
    const struct {
        const char* name;
        std::function<std::string()> copyText;
    } rows[] = {
        {"sliced copy", [&] { return exceptionText(kstd::cBugException(fresh())); }},
        {"heap copy",
         [&] {
             const std::unique_ptr<cAbstractException> copy(fresh().createObject());
             return exceptionText(*copy);
         }},
        {"linked cause",
         [&] {
             kstd::cBugException chain;
             chain.link(fresh());
             return exceptionText(*chain.history());
         }},
        {"assigned to a bug",
         [&] {
             kstd::cBugException bug;
             bug = fresh();
             return exceptionText(bug);
         }},
        {"copy of a copy",
         [&] {
             const kstd::cOutOfRangeException first(fresh());
             const kstd::cOutOfRangeException second(first);
             return exceptionText(kstd::cBugException(second));
         }},
        {"moved",
         [&] {
             kstd::cOutOfRangeException first(fresh());
             const kstd::cOutOfRangeException moved(std::move(first));
             return exceptionText(moved);
         }},
        {"moved, then moved into a bug",
         [&] {
             kstd::cOutOfRangeException first(fresh());
             kstd::cOutOfRangeException moved(std::move(first));
             return exceptionText(kstd::cBugException(std::move(moved)));
         }},
        {"move-assigned",
         [&] {
             kstd::cOutOfRangeException assigned("tArray", "set", cSTDExceptions::Size, 9, 0, 1);
             assigned = fresh();
             return exceptionText(assigned);
         }},
        {"range errors in a copied chain",
         [&] {
             // Copying the history nests copies of range errors inside one another.
             kstd::cOutOfRangeException head("tArray", "set", cSTDExceptions::Size, 9, 0, 1);
             head.link(fresh());
             head.link(fresh());
             const std::unique_ptr<cAbstractException> copy(head.createObject());
             std::string texts = exceptionText(*copy->history());
             if (exceptionText(*copy->history()->history()) != texts ||
                 exceptionText(*copy).find("tArray / set") == std::string::npos)
                 texts = "chain differs";
             return texts;
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.copyText(), text);
    }
}

TEST(cSTDExceptionsTest, OutOfBoundsTextDependsOnGivenNames) {
    const struct {
        const char* container;
        const char* operation;
        const char* text;
    } rows[] = {
        {"tArray", "erase",
         "Out of bounds condition detected in \"tArray\" while executing \"erase\"!"},
        {"tArray", nullptr, "Out of bounds condition detected in \"tArray\"!"},
        {nullptr, "erase", "Out of bounds condition detected!"},
        {nullptr, nullptr, "Out of bounds condition detected!"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        try {
            cSTDExceptions::throwOutOfBounds(r.container, r.operation);
            FAIL() << "no exception";
        } catch (const kstd::cOutOfBoundsException& e) {
            EXPECT_EQ(exceptionText(e), r.text);
            EXPECT_EQ(e.container(), r.container ? r.container : "");
            EXPECT_EQ(e.operation(), r.operation ? r.operation : "");
            EXPECT_EQ(e.typeName(), "cOutOfBoundsException");
        }
    }
}

TEST(cSTDExceptionsTest, AssertionFailedWritesTraceAndHasNoSource) {
    const struct {
        const char* operation;
        const char* file;
        const char* text;
    } rows[] = {
        {nullptr, nullptr, "Assertion failed in file unknown file:7. (unknown)!"},
        {"i < n", "kov_core/std/tarray",
         "Assertion failed in file kov_core/std/tarray:7. (i < n)!"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        cDebugCapture capture;
        try {
            cSTDExceptions::throwAssertionFailed(r.operation, r.file, 7);
            FAIL() << "no exception";
        } catch (const kstd::cBugException& e) {
            EXPECT_EQ(exceptionText(e), r.text);
            EXPECT_EQ(e.typeName(), "cBugException");
            EXPECT_STREQ(e.sourceFileName(), "");
            EXPECT_EQ(e.sourceFileLine(), 0u);
        }
        EXPECT_NE(capture.text().find("kstd::cSTDExceptions::throwAssertionFailed"),
                  std::string::npos)
            << capture.text();
    }

    // The class's own function writes no trace.
    cDebugCapture capture;
    EXPECT_THROW(kstd::cBugException::throwAssertionFailed("x", "f", 1), kstd::cBugException);
    EXPECT_EQ(capture.text(), "");
}

TEST(cSTDExceptionsTest, MessagesFillPlaceholdersInOrder) {
    const struct {
        const char* text;
        const char* typeName;
        const char* file;
        std::function<void()> raise;
    } rows[] = {
        {"Bug (\"broken\") detected!", "cBugException", "where.cpp",
         [] { cSTDExceptions::throwCoreBug("broken", "where.cpp", 9); }},
        {"Bug (\"\") detected!", "cBugException", "",
         [] { cSTDExceptions::throwCoreBug(nullptr, nullptr, 0); }},
        {"The operation \"reserialize\" is not supported!", "cBugException", "",
         [] { cSTDExceptions::throwUnsupportedOperation("reserialize"); }},
        {"Unexpected end of input!", "cRuntimeException", "",
         [] { cSTDExceptions::throwUnexpectedEndOfInput(); }},
        {"Element could not be found in \"tList\" while operation \"find\"!", "cBugException", "",
         [] { cSTDExceptions::throwElementNotFound("tList", "find"); }},
        {"Element could not be found in \"unknown\" while operation \"unknown\"!", "cBugException",
         "", [] { cSTDExceptions::throwElementNotFound(nullptr, nullptr); }},
        {"Invalid base for a decimal. The base must be between 2 and 36 but is 40!",
         "cRuntimeException", "", [] { cSTDExceptions::throwInvalidDecimalBase(40, 2, 36); }},
        {"Invalid decimal number (\"12x\"). Character at index 2 not points to digit!",
         "cRuntimeException", "",
         [] { cSTDExceptions::throwInvalidDecimal(kucs::cString("12x"), 2); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        try {
            r.raise();
            FAIL() << "no exception";
        } catch (const cAbstractException& e) {
            EXPECT_EQ(exceptionText(e), r.text);
            EXPECT_EQ(e.typeName(), r.typeName);
            EXPECT_STREQ(e.sourceFileName(), r.file);
        }
    }
}

TEST(cSTDExceptionsTest, TextParseErrorCarriesItsValues) {
    kucs::cLIMessage message;
    message << "$KTR$Unexpected %t%"
            << "token";
    try {
        cSTDExceptions::throwTextParseError(message, "csv", kucs::cString("a.csv"), 3, 14);
        FAIL() << "no exception";
    } catch (const kstd::cTextParseException& e) {
        EXPECT_EQ(exceptionText(e), "Unexpected token");
        EXPECT_EQ(e.format(), "csv");
        EXPECT_EQ(e.fileName(), "a.csv");
        EXPECT_EQ(e.row(), 3u);
        EXPECT_EQ(e.column(), 14u);
    }
}

TEST(cSTDExceptionsTest, WrongAnyDereferenceLinksTheDetail) {
    try {
        cSTDExceptions::throwWrongAnyDereference("int", "cString");
        FAIL() << "no exception";
    } catch (const kstd::cTypeMissmatchException& e) {
        const kstd::tAutoPtr<cAbstractException> copy(e.createObject());
        const cAbstractException* const both[] = {&e, copy.get()};
        for (const cAbstractException* x : both) {
            const auto& m = dynamic_cast<const kstd::cTypeMissmatchException&>(*x);
            EXPECT_EQ(m.expectedType(), "int");
            EXPECT_EQ(m.assignedType(), "cString");
            EXPECT_EQ(exceptionText(m), "Type mismatch: Expecting type \"int\" but got object "
                                        "of type \"cString\"!");
            ASSERT_NE(m.history(), nullptr);
            EXPECT_EQ(m.history()->typeName(), "cRuntimeException");
            EXPECT_EQ(exceptionText(*m.history()),
                      "User requested object of wrong type (\"int\") from type cAny which "
                      "contains \"cString\"!");
            EXPECT_EQ(m.history()->history(), nullptr);
        }
    }
}
