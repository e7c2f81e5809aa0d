// cIOExceptions: each throw function raises its exception type with its message and values;
// the wrappers put the cause and its history behind the new message.
#include "iotesthelpers.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <functional>
#include <gtest/gtest.h>

using kio::cIOExceptions;

TEST(cIOExceptionsTest, EachFunctionThrowsItsTypeAndMessage) {
    const kucs::cString file("d/x.bin");
    const struct {
        const char* expected;
        const char* type;
        std::function<void()> raise;
    } rows[] = {
        {"Invalid path \"d/x.bin\"!", "cRuntimeException",
         [&] { cIOExceptions::throwRelativePathUnderrun(file); }},
        {"Timeout while i/o operation after 250 milliseconds!", "cRuntimeException",
         [] { cIOExceptions::throwIOTimeout(250); }},
        {"Unable to write 5000000000 bytes!", "cRuntimeException",
         [] { cIOExceptions::throwUnableToWrite(5000000000ull); }},
        {"Unable to read 17 bytes!", "cRuntimeException",
         [] { cIOExceptions::throwUnableToRead(17); }},
        {"Unable to read odd amount of data (7 bytes but element size is 2)!", "cRuntimeException",
         [] { cIOExceptions::throwUnableToReadOddAmountOfData(7, 2); }},
        {"The symbolic link \"d/x.bin\" belongs to another user in a folder that all users may "
         "write to; it is not followed!",
         "cRuntimeException", [&] { cIOExceptions::throwLinkOfOtherUserInSharedFolder(file); }},
        {"The symbolic link \"d/x.bin\" and the file it leads to belong to different users; it "
         "is not followed!",
         "cRuntimeException", [&] { cIOExceptions::throwLinkOwnerDiffersFromTarget(file); }},
        {"End of file \"d/x.bin\" reached!", "cBugException",
         [&] { cIOExceptions::throwEndOfFile(file); }},
        {"Bind / unbind not supported for filesystem implementation!", "cBugException",
         [] { cIOExceptions::throwBindNotSupported(); }},
        {"Not implemented: cAbstractIOBlockDevice::setSize()", "cBugException",
         [] { cIOExceptions::throwSetSizeNotImplemented(); }},
        {"Insertion anywhere in the middle of file is not supported yet - sorry!", "cBugException",
         [] { cIOExceptions::throwInsertionNotSupported(); }},
        {"Data remove anywhere in the middle of file is not supported yet - sorry!",
         "cBugException", [] { cIOExceptions::throwRemoveNotSupported(); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expected);
        try {
            r.raise();
            FAIL() << "no exception";
        } catch (const kstd::cAbstractException& e) {
            EXPECT_EQ(kovtest::messageOf(e), r.expected);
            EXPECT_EQ(kovtest::chainTypes(e), r.type);
            EXPECT_EQ(e.sourceFileLine(), 0u);
        }
    }
}

TEST(cIOExceptionsTest, WrappersLinkTheCauseWithItsHistory) {
    kucs::cLIMessage first;
    first << "$KTR$low level";
    kstd::cBugException cause(first, "cause.cpp", 7);
    kucs::cLIMessage second;
    second << "$KTR$lower level";
    cause.link(kstd::cRuntimeException(second, nullptr, 0));
    const kucs::cString file("/p/f.txt");
    const struct {
        const char* expected;
        std::function<void()> raise;
    } rows[] = {
        {"Unable to open file \"/p/f.txt\"!",
         [&] { cIOExceptions::throwUnableOpenFile(cause, file); }},
        {"Unable to write to file \"/p/f.txt\"!",
         [&] { cIOExceptions::throwUnableWriteFile(cause, file); }},
        {"Unable to read from file \"/p/f.txt\"!",
         [&] { cIOExceptions::throwUnableReadFile(cause, file); }},
        {"Unable to remove file \"/p/f.txt\"!",
         [&] { cIOExceptions::throwUnableRemoveFile(cause, file); }},
        // Its own text, not the remove-file one.
        {"Unable to create path /p/f.txt!",
         [&] { cIOExceptions::throwUnableCreatePath(cause, file); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.expected);
        try {
            r.raise();
            FAIL() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::messageOf(e), r.expected);
            EXPECT_EQ(kovtest::chainTypes(e), "cRuntimeException cBugException cRuntimeException");
            EXPECT_EQ(kovtest::messageOf(*e.history()), "low level");
            EXPECT_EQ(e.history()->sourceFileLine(), 7u);
            EXPECT_EQ(kovtest::messageOf(*e.history()->history()), "lower level");
        }
    }
    EXPECT_EQ(kovtest::chainTypes(cause), "cBugException cRuntimeException"); // left as it was
}
