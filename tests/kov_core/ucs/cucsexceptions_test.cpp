// cUCSExceptions: the wrappers raise a runtime error with their message and the cause linked
// behind it.
#include "kov_core/ucs/cucsexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using kucs::cUCSExceptions;

TEST(cUCSExceptionsTest, WrappersLinkTheCauseBehindTheirMessage) {
    kucs::cLIMessage causeMessage;
    causeMessage << "$KTR$low level";
    const kstd::cBugException cause(causeMessage, "cause.cpp", 7);
    const kucs::cString file("dir/de.loc");
    const struct {
        const char* expected;
        std::function<void()> raise;
    } rows[] = {
        {"Unicode decode error!", [&] { cUCSExceptions::throwUCSDecodeError(cause); }},
        {"Unicode encoding error!", [&] { cUCSExceptions::throwUSCEncodeError(cause); }},
        {"Unable to read translation file (dir/de.loc)!",
         [&] { cUCSExceptions::throwUnableToReadTranslationFile(cause, file); }},
        {"Unable to parse translation file (dir/de.loc) line 12!",
         [&] { cUCSExceptions::throwUnableToParseTranslationFile(cause, file, 12); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expected);
        try {
            r.raise();
            FAIL() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            kstd::cAsciiString text;
            ASSERT_NE(e.liMessage(), nullptr);
            e.liMessage()->untranslated(text);
            EXPECT_EQ(text, r.expected);
            ASSERT_NE(e.history(), nullptr);
            EXPECT_EQ(e.history()->typeName(), "cBugException");
            EXPECT_EQ(e.history()->sourceFileLine(), 7u);
            EXPECT_EQ(e.history()->history(), nullptr);
        }
    }
}
