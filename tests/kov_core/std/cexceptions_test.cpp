// The exception base and its chain: construction, linking and lookup, copying with the
// out-of-memory rule, chain texts and messages, the debug dump and the KE hook, the chain
// record with its factory; and the fields and copies of the exception classes.
#include "../debugcapture.h"
#include "../exceptiontext.h"
#include "../replaystreams.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cunsupportedplatformexception.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cabstractexceptionfactory.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coserrorexception.h"
#include "kov_core/std/coutofboundsexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/ctextparseexception.h"
#include "kov_core/std/ctypemissmatchexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <utility>
#include <vector>

using kovtest::exceptionText;
using kstd::cAbstractException;
using kstd::cAsciiString;
using kstd::cBugException;
using kstd::cRuntimeException;
using kucs::cLIMessage;

namespace {

cLIMessage msg(const char* key) {
    cLIMessage m;
    m << key;
    return m;
}

std::string str(const kucs::cString& s) { return s.ascii('?').c_str(); }

/// An exception without message. A copy of one marked to fail throws while failures are
/// armed: std::bad_alloc (failure 1) or a cRuntimeException (failure 2).
class cPlainException : public cAbstractException {
public:
    static inline bool sArmed = false;

    explicit cPlainException(const char* what, int failure = 0)
        : cAbstractException(what, Runtime, nullptr, 0), mFailure(failure) {}

    [[nodiscard]] cAbstractException* createObject() const override {
        if (sArmed && mFailure == 1)
            throw std::bad_alloc();
        if (sArmed && mFailure == 2)
            throw cRuntimeException(msg("$KTR$copy failed"), nullptr, 0);
        return new cPlainException(*this);
    }
    [[nodiscard]] cAsciiString typeName() const override { return "cPlainException"; }

private:
    int mFailure;
};

/// Type names of the chain from e on.
std::vector<std::string> chainTypes(const cAbstractException& e) {
    std::vector<std::string> out;
    for (const cAbstractException* p = &e; p; p = p->history())
        out.push_back(p->typeName().c_str());
    return out;
}

/// Debug capture with KE unset meanwhile, so construction writes no dumps.
class cDebugCapture : public kovtest::cDebugCapture {
public:
    cDebugCapture() { unsetenv("KE"); }
    ~cDebugCapture() override { unsetenv("KE"); }
};

/// Knows the classes of the chains below; a default-constructed object of each.
class cTestFactory : public kstd::cAbstractExceptionFactory {
public:
    mutable int calls = 0;

    [[nodiscard]] kstd::tAutoPtr<cAbstractException>
    create(const cAsciiString& typeName) const override {
        ++calls;
        if (typeName == "cRuntimeException")
            return kstd::tAutoPtr<cAbstractException>(new cRuntimeException());
        if (typeName == "cBugException")
            return kstd::tAutoPtr<cAbstractException>(new cBugException());
        if (typeName == "cOutOfRangeException")
            return kstd::tAutoPtr<cAbstractException>(new kstd::cOutOfRangeException(
                nullptr, nullptr, kstd::cSTDExceptions::Index, 0, 0, 0));
        kstd::cSTDExceptions::throwElementNotFound("cTestFactory", typeName.c_str());
    }
};

/// A runtime exception "first", linked with a bug exception "second" and a size error.
cRuntimeException threeChain() {
    cRuntimeException head(msg("$KTR$first %n%") << 1, "head.cpp", 10);
    head.link(cBugException(msg("$KNTR$second"), "bug.cpp", 20));
    head.link(
        kstd::cOutOfRangeException("tArray", "insert", kstd::cSTDExceptions::Size, 12, 0, 10));
    return head;
}

} // namespace

TEST(cAbstractExceptionTest, ConstructionCutsTextsAndKeepsFields) {
    const std::string longFile(70, 'f');
    const std::string longWhat(300, 'w');
    const cPlainException cut(longWhat.c_str());
    EXPECT_EQ(std::string(cut.what()), std::string(255, 'w'));
    const cRuntimeException e(msg("m"), longFile.c_str(), 3);
    EXPECT_EQ(std::string(e.sourceFileName()), std::string(60, 'f'));
    EXPECT_EQ(e.sourceFileLine(), 3u);
    EXPECT_STREQ(e.what(), "runtime");
    EXPECT_EQ(e.type(), cAbstractException::Runtime);
    EXPECT_EQ(e.history(), nullptr);
    EXPECT_FALSE(e.outOfMemoryCondition());
    // Code addresses above 32 bits are not kept, so no frame is ever captured here.
    EXPECT_EQ(e.backtrace(), nullptr);

    const cPlainException nulls(nullptr);
    EXPECT_STREQ(nulls.what(), "");
    EXPECT_STREQ(nulls.sourceFileName(), "");

    const cRuntimeException runtimeDefault;
    EXPECT_STREQ(runtimeDefault.what(), "runtime");
    EXPECT_STREQ(runtimeDefault.sourceFileName(), "unknown");
    EXPECT_EQ(runtimeDefault.sourceFileLine(), 0u);
    EXPECT_EQ(runtimeDefault.liMessage()->key(), "");
    const cBugException bugDefault;
    EXPECT_STREQ(bugDefault.what(), "bug");
    EXPECT_EQ(bugDefault.type(), cAbstractException::Bug);
    EXPECT_EQ(bugDefault.typeName(), "cBugException");
    EXPECT_EQ(cPlainException("x").liMessage(), nullptr);
    EXPECT_EQ(bugDefault.dialog(), nullptr);
}

TEST(cAbstractExceptionTest, LinkAppendsCopiesOfWholeChains) {
    cRuntimeException head(msg("head"), nullptr, 0);
    cBugException cause(msg("cause"), nullptr, 0);
    cause.link(cPlainException("inner"));
    head.link(cause);
    head.link(cause);
    EXPECT_EQ(chainTypes(head),
              (std::vector<std::string>{"cRuntimeException", "cBugException", "cPlainException",
                                        "cBugException", "cPlainException"}));
    // The cause itself is unchanged and not shared.
    EXPECT_EQ(chainTypes(cause), (std::vector<std::string>{"cBugException", "cPlainException"}));
    EXPECT_NE(head.history(), &cause);
    EXPECT_EQ(exceptionText(*head.history()), "cause");

    EXPECT_EQ(head.has("cRuntimeException"), &head);
    EXPECT_EQ(head.has("cPlainException"), head.history()->history());
    EXPECT_EQ(head.has("cOutOfRangeException"), nullptr);
}

TEST(cAbstractExceptionTest, LinkTakesOverTheChainOfACauseThatGoes) {
    cRuntimeException head(msg("head"), nullptr, 0);
    cBugException cause(msg("cause"), nullptr, 0);
    cause.link(cPlainException("inner"));
    const cAbstractException* const inner = cause.history();
    head.link(std::move(cause));
    EXPECT_EQ(chainTypes(head), (std::vector<std::string>{"cRuntimeException", "cBugException",
                                                          "cPlainException"}));
    EXPECT_EQ(exceptionText(*head.history()), "cause");
    EXPECT_EQ(head.history()->history(), inner) << "the rest of the chain moved, uncopied";
    EXPECT_EQ(cause.history(), nullptr);
    // A temporary without history is appended as a copy.
    head.link(cBugException(msg("last"), nullptr, 0));
    EXPECT_EQ(chainTypes(head), (std::vector<std::string>{"cRuntimeException", "cBugException",
                                                          "cPlainException", "cBugException"}));
}

TEST(cAbstractExceptionTest, LinkTakesOverAnOwnedChain) {
    cRuntimeException head(msg("head"), nullptr, 0);
    head.link(cPlainException("first"));
    kstd::tAutoPtr<cAbstractException> cause(new cBugException(msg("cause"), nullptr, 0));
    cause->link(cPlainException("inner"));
    const cAbstractException* const taken = cause.get();
    head.link(cause);
    EXPECT_EQ(cause.get(), nullptr);
    EXPECT_EQ(head.history()->history(), taken) << "appended behind the last element, uncopied";
    EXPECT_EQ(chainTypes(head), (std::vector<std::string>{"cRuntimeException", "cPlainException",
                                                          "cBugException", "cPlainException"}));
    head.link(kstd::tAutoPtr<cAbstractException>());
    EXPECT_EQ(chainTypes(head).size(), 4u);
}

// Moves take the chain, the remote location and the fields; the source keeps neither chain
// nor location. Move assignment exchanges, as the copy assignment keeps the own location.
TEST(cAbstractExceptionTest, MovesTakeTheChainUncopied) {
    cRuntimeException original = threeChain();
    original.setRemoteInfo(kcs::cComponentLocation());
    const cAbstractException* const history = original.history();
    const cRuntimeException moved(std::move(original));
    EXPECT_EQ(moved.history(), history);
    EXPECT_EQ(chainTypes(moved), (std::vector<std::string>{"cRuntimeException", "cBugException",
                                                           "cOutOfRangeException"}));
    EXPECT_EQ(exceptionText(moved), "first 1");
    EXPECT_STREQ(moved.sourceFileName(), "head.cpp");
    EXPECT_EQ(moved.sourceFileLine(), 10u);
    EXPECT_TRUE(moved.isRemote());
    EXPECT_EQ(original.history(), nullptr);
    EXPECT_FALSE(original.isRemote());

    cRuntimeException assigned(msg("old"), "old.cpp", 3);
    assigned.link(cPlainException("old cause"));
    cRuntimeException source = threeChain();
    const cAbstractException* const sourceHistory = source.history();
    assigned = std::move(source);
    EXPECT_EQ(assigned.history(), sourceHistory);
    EXPECT_EQ(exceptionText(assigned), "first 1");
    EXPECT_EQ(assigned.sourceFileLine(), 10u);

    // Subclasses move their own fields.
    kstd::cTextParseException parse(msg("parse"), "XML", kucs::cString("a.xml"), 4, 7);
    parse.link(cPlainException("cause"));
    const cAbstractException* const cause = parse.history();
    const kstd::cTextParseException parseMoved(std::move(parse));
    EXPECT_EQ(parseMoved.history(), cause);
    EXPECT_EQ(exceptionText(parseMoved), "parse");
    EXPECT_EQ(str(parseMoved.fileName()), "a.xml");
    EXPECT_EQ(parseMoved.format(), "XML");
    EXPECT_EQ(parseMoved.row(), 4u);
    EXPECT_EQ(parseMoved.column(), 7u);
}

TEST(cAbstractExceptionTest, CopiesCarryTheirOwnChain) {
    const cRuntimeException original = threeChain();
    const cRuntimeException copy(original);
    EXPECT_EQ(chainTypes(copy), chainTypes(original));
    EXPECT_NE(copy.history(), original.history());
    EXPECT_EQ(exceptionText(copy), "first 1");
    EXPECT_STREQ(copy.sourceFileName(), "head.cpp");

    cRuntimeException assigned(msg("old"), nullptr, 0);
    assigned.link(cPlainException("old cause"));
    assigned = original;
    EXPECT_EQ(chainTypes(assigned), chainTypes(original));
    EXPECT_EQ(exceptionText(assigned), "first 1");
    EXPECT_EQ(assigned.sourceFileLine(), 10u);

    cRuntimeException& alias = assigned;
    assigned = alias;
    EXPECT_EQ(chainTypes(assigned), chainTypes(original));

    // The base assignment from an element of the own chain copies it before dropping it.
    cRuntimeException head = threeChain();
    static_cast<cAbstractException&>(head) = *head.history();
    EXPECT_EQ(chainTypes(head),
              (std::vector<std::string>{"cRuntimeException", "cOutOfRangeException"}));
    EXPECT_STREQ(head.sourceFileName(), "bug.cpp");
    EXPECT_EQ(head.type(), cAbstractException::Bug);
}

TEST(cAbstractExceptionTest, FailedHistoryCopyIsLeftOut) {
    const struct {
        int failure;
        bool outOfMemory;
    } rows[] = {{1, true}, {2, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.failure);
        cRuntimeException head(msg("head"), nullptr, 0);
        head.link(cPlainException("fails", r.failure));
        cRuntimeException assigned(msg("target"), nullptr, 0);
        assigned.link(cPlainException("old"));

        cPlainException::sArmed = true;
        const cRuntimeException copy(head);
        assigned = head;
        cPlainException::sArmed = false;

        EXPECT_EQ(copy.history(), nullptr);
        EXPECT_EQ(copy.outOfMemoryCondition(), r.outOfMemory);
        EXPECT_EQ(copy.hasOutOfMemoryCondition(), r.outOfMemory);
        EXPECT_EQ(copy.liMessage()->key(), "head");
        EXPECT_EQ(assigned.history(), nullptr);
        EXPECT_EQ(assigned.outOfMemoryCondition(), r.outOfMemory);
        ASSERT_NE(head.history(), nullptr);
        EXPECT_FALSE(head.hasOutOfMemoryCondition());
    }
}

TEST(cAbstractExceptionTest, ChainTextFollowsFlags) {
    const cRuntimeException chain = threeChain();
    const std::string range =
        "Size is out of range in tArray / insert. The size must be a value 0 and 10 but is 12!";
    const struct {
        unsigned int flags;
        const char* separator;
        std::string expected;
    } rows[] = {
        {0, "\n", "first 1"},
        {4, "\n", "first 1"},
        {1, "", "first 1second" + range},
        {1, " | ", "first 1 | second | " + range},
        {5, "\n", "first 1\n second\n  " + range},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.flags);
        kucs::cString out("old text");
        chain.createMessage(out, kucs::cString(r.separator), r.flags, nullptr);
        EXPECT_EQ(str(out), r.expected);
    }

    // The static form appends; an exception without message gives its what text.
    kucs::cString out("> ");
    cAbstractException::createMessage(cPlainException("plain what"), out, 0, nullptr);
    cAbstractException::createMessage(chain, out, 0, nullptr);
    EXPECT_EQ(str(out), "> plain whatfirst 1");
}

TEST(cAbstractExceptionTest, CreateMessageTranslatesThroughAGivenLocale) {
    const cRuntimeException e(cLIMessage() << "$KTR$Open %f%" << "a.bin", nullptr, 0);
    kucs::cLILocale german(nullptr);
    german.translator().addTranslation("Open %f%", "Oeffne %f%");
    kucs::cString out;
    e.createMessage(out, kucs::cString(), 0, &german);
    EXPECT_EQ(str(out), "Oeffne a.bin");
    e.createMessage(out, kucs::cString(), 0, nullptr);
    EXPECT_EQ(str(out), "Open a.bin");
}

TEST(cAbstractExceptionTest, ToMessageStandsForTheChain) {
    const cRuntimeException chain = threeChain();
    const cLIMessage own = chain.toMessage();
    EXPECT_EQ(own.key(), "first %n%");
    kucs::cString out;
    own.translate(kucs::cString("%n%. erst"), out);
    EXPECT_EQ(str(out), "1. erst");

    const cLIMessage what = cPlainException("plain what").toMessage();
    EXPECT_EQ(what.key(), "%s%");
    EXPECT_EQ(exceptionText(cPlainException("plain what")), "plain what");

    // An out-of-memory flag on the third element stands for the whole chain.
    cRuntimeException second(msg("second"), nullptr, 0);
    second.link(cPlainException("fails", 1));
    cPlainException::sArmed = true;
    const cRuntimeException third(second);
    cPlainException::sArmed = false;
    cRuntimeException head(msg("head"), nullptr, 0);
    head.link(cBugException(msg("middle"), nullptr, 0));
    head.link(third);
    EXPECT_FALSE(head.outOfMemoryCondition());
    EXPECT_TRUE(head.hasOutOfMemoryCondition());
    EXPECT_EQ(head.toMessage().key(), "Out of memory!");
    EXPECT_EQ(exceptionText(head), "Out of memory!");
}

TEST(cAbstractExceptionTest, DumpWritesOneLinePerElement) {
    cRuntimeException chain = threeChain();
    chain.link(cPlainException("no message"));
    cDebugCapture capture;
    chain.dump();
    const std::string expected[] = {
        "[cRuntimeException (runtime)]: first 1",
        "[cBugException (bug)]: second",
        "[cOutOfRangeException (bug)]: Size is out of range in tArray / insert.",
        "[cPlainException (runtime)]: no message",
    };
    std::size_t at = 0;
    for (const std::string& line : expected) {
        const std::size_t found = capture.text().find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << capture.text();
        at = found + line.size();
    }
}

TEST(cAbstractExceptionTest, KeDumpWritesAStackTraceOnConstructionOnly) {
    cDebugCapture capture;
    { const cPlainException quiet("quiet"); }
    setenv("KE", "break", 1);
    { const cPlainException stillQuiet("quiet"); }
    EXPECT_EQ(capture.text(), "");

    setenv("KE", "dump", 1);
    const cPlainException loud("loud");
    const std::string trace = capture.text();
    // A whole trace, one frame per line from the construction down to the program's start.
    // No frame above it is named: inlining and tail calls of an optimized build remove them.
    EXPECT_GE(std::count(trace.begin(), trace.end(), '\n'), 5) << trace;
    EXPECT_NE(trace.find("__libc_start_main"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("loud"), std::string::npos);
    const cPlainException copy(loud);
    EXPECT_EQ(capture.text(), trace);
}

TEST(cAbstractExceptionTest, LocalExceptionHasNoRemoteLocation) {
    const cRuntimeException e;
    EXPECT_FALSE(e.isRemote());
    cDebugCapture capture;
    try {
        (void)e.remoteLocation();
        FAIL() << "no exception";
    } catch (const cBugException& bug) {
        EXPECT_NE(exceptionText(bug).find("(mpRemoteLocation != 0)!"), std::string::npos);
    }
}

TEST(cAbstractExceptionTest, ChainRecordRebuildsTypesKindsAndMessages) {
    const cRuntimeException chain = threeChain();
    kovtest::cItemWriter writer;
    {
        cDebugCapture capture;
        chain.storeRecursive(writer);
        EXPECT_NE(capture.text().find("cAbstractException::storeRecursive"), std::string::npos);
    }
    // Outside the message contexts the record is: a bool per element, its type name, type
    // and out-of-memory flag, and a final false.
    std::vector<std::string> outer;
    int depth = 0;
    for (const kovtest::cItem& item : writer.items) {
        if (item.kind == "open")
            ++depth;
        else if (item.kind == "close")
            --depth;
        else if (depth == 0)
            outer.push_back(item.str());
    }
    const std::vector<std::string> expected = {
        "bool:1", "ascii:cRuntimeException",    "u32:1", "bool:0", //
        "bool:1", "ascii:cBugException",        "u32:0", "bool:0", //
        "bool:1", "ascii:cOutOfRangeException", "u32:0", "bool:0", //
        "bool:0"};
    EXPECT_EQ(outer, expected);

    cTestFactory factory;
    kovtest::cItemReader reader(writer.items);
    const kstd::tAutoPtr<cAbstractException> rebuilt =
        cAbstractException::createFromStream(reader, factory);
    EXPECT_EQ(reader.remaining(), 0u);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(chainTypes(*rebuilt), chainTypes(chain));
    const cAbstractException* a = rebuilt.get();
    for (const cAbstractException* b = &chain; b; b = b->history(), a = a->history()) {
        SCOPED_TRACE(b->typeName().c_str());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->type(), b->type());
        EXPECT_EQ(exceptionText(*a), exceptionText(*b));
    }
    // The untranslatable second message stays untranslatable.
    kucs::cString out;
    rebuilt->history()->liMessage()->translate(kucs::cString("other"), out);
    EXPECT_EQ(str(out), "second");
    // Source location and range fields are not part of the record.
    EXPECT_STREQ(rebuilt->sourceFileName(), "unknown");
    const auto* range =
        dynamic_cast<const kstd::cOutOfRangeException*>(rebuilt->history()->history());
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->errornousValue(), 0);
    EXPECT_EQ(range->maxValue(), 0);
    EXPECT_EQ(range->container(), "unknown");
    EXPECT_EQ(range->operation(), "unknown");
}

TEST(cAbstractExceptionTest, ChainRecordEdgeCases) {
    cDebugCapture capture;
    {
        SCOPED_TRACE("empty record");
        cTestFactory factory;
        kovtest::cItemWriter writer;
        writer.store(false);
        kovtest::cItemReader reader(writer.items);
        EXPECT_FALSE(cAbstractException::createFromStream(reader, factory));
        EXPECT_EQ(factory.calls, 0);
    }
    {
        SCOPED_TRACE("unknown type name");
        cRuntimeException head(msg("head"), nullptr, 0);
        head.link(cPlainException("unknown to the factory"));
        kovtest::cItemWriter writer;
        head.storeRecursive(writer);
        cTestFactory factory;
        kovtest::cItemReader reader(writer.items);
        EXPECT_THROW((void)cAbstractException::createFromStream(reader, factory), cBugException);
        EXPECT_EQ(factory.calls, 2);
    }
    {
        SCOPED_TRACE("truncated record");
        const cRuntimeException chain = threeChain();
        kovtest::cItemWriter writer;
        chain.storeRecursive(writer);
        writer.items.pop_back();
        cTestFactory factory;
        kovtest::cItemReader reader(writer.items);
        EXPECT_THROW((void)cAbstractException::createFromStream(reader, factory),
                     cRuntimeException);
    }
    {
        SCOPED_TRACE("out-of-memory flag");
        cRuntimeException second(msg("second"), nullptr, 0);
        second.link(cPlainException("fails", 1));
        cPlainException::sArmed = true;
        const cRuntimeException flagged(second);
        cPlainException::sArmed = false;
        cBugException head(msg("head"), nullptr, 0);
        head.link(flagged);
        kovtest::cItemWriter writer;
        head.storeRecursive(writer);
        cTestFactory factory;
        kovtest::cItemReader reader(writer.items);
        const kstd::tAutoPtr<cAbstractException> rebuilt =
            cAbstractException::createFromStream(reader, factory);
        ASSERT_TRUE(rebuilt);
        EXPECT_FALSE(rebuilt->outOfMemoryCondition());
        EXPECT_TRUE(rebuilt->history()->outOfMemoryCondition());
        EXPECT_EQ(rebuilt->toMessage().key(), "Out of memory!");
    }
}

TEST(cExceptionClassesTest, TypeNamesAndKinds) {
    const kstd::cOSErrorException osError;
    const kstd::cTextParseException parse(msg("p"), "csv", 1, 2);
    const kstd::cOutOfBoundsException bounds;
    const kstd::cOutOfRangeException range("c", "o", kstd::cSTDExceptions::Index, 1, 0, 0);
    const kstd::cTypeErrorException typeError("int");
    const kstd::cTypeMissmatchException missmatch("a", "b");
    const kpi::cUnsupportedPlatformException platform("mutex implementation");
    const struct {
        const cAbstractException* e;
        const char* typeName;
        const char* what;
        cAbstractException::Type type;
    } rows[] = {
        {&osError, "cOSErrorException", "runtime", cAbstractException::Runtime},
        {&parse, "cTextParseException", "runtime", cAbstractException::Runtime},
        {&bounds, "cOutOfBoundsException", "bug", cAbstractException::Bug},
        {&range, "cOutOfRangeException", "bug", cAbstractException::Bug},
        {&typeError, "cTypeErrorException", "bug", cAbstractException::Bug},
        {&missmatch, "cTypeMissmatchException", "bug", cAbstractException::Bug},
        {&platform, "cUnsupportedPlatformException", "bug", cAbstractException::Bug},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typeName);
        EXPECT_EQ(r.e->typeName(), r.typeName);
        EXPECT_STREQ(r.e->what(), r.what);
        EXPECT_EQ(r.e->type(), r.type);
        const kstd::tAutoPtr<cAbstractException> copy(r.e->createObject());
        EXPECT_EQ(copy->typeName(), r.typeName);
        EXPECT_EQ(exceptionText(*copy), exceptionText(*r.e));
    }
    EXPECT_EQ(exceptionText(platform),
              "Operation (\"mutex implementation\") not supported for this platform!");
    EXPECT_EQ(exceptionText(typeError), "Type error while deserializing of int!");
    EXPECT_STREQ(parse.sourceFileName(), "");
    EXPECT_STREQ(osError.sourceFileName(), "unknown");
}

TEST(cExceptionClassesTest, OSErrorLinksTheSystemText) {
    const kstd::cOSErrorException plain("open", ENOENT);
    EXPECT_EQ(exceptionText(plain), "OS-Error while trying operation \"open\"!");
    EXPECT_EQ(plain.operation(), "open");
    EXPECT_EQ(plain.osErrorCode(), ENOENT);
    ASSERT_NE(plain.history(), nullptr);
    EXPECT_EQ(plain.history()->typeName(), "cRuntimeException");
    EXPECT_EQ(exceptionText(*plain.history()), "Error: \"No such file or directory\"!");

    // The common errors have messages of their own (so that a language has their texts),
    // which render in English as the generic one does.
    for (int code = 1; code < 140; ++code) {
        const kstd::cOSErrorException error("open", code);
        EXPECT_EQ(exceptionText(*error.history()),
                  "Error: \"" + std::string(kpi::cPlatform::osFileIOErrorString(code).c_str()) +
                      "\"!")
            << code;
    }

    const kstd::cOSErrorException withFile("unlink", 987654, kucs::cString("a.txt"));
    EXPECT_EQ(exceptionText(withFile),
              "OS-Error while trying operation \"unlink\" on file \"a.txt\"!");
    EXPECT_EQ(exceptionText(*withFile.history()), "Error: \"Unable to get error string!\"!");

    const kstd::cOSErrorException empty;
    EXPECT_EQ(empty.history(), nullptr);
    EXPECT_EQ(empty.osErrorCode(), 0);
    EXPECT_EQ(empty.operation(), "");

    kstd::cOSErrorException assigned(withFile);
    assigned = plain;
    EXPECT_EQ(assigned.operation(), "open");
    EXPECT_EQ(exceptionText(assigned), exceptionText(plain));
    EXPECT_EQ(chainTypes(assigned), chainTypes(plain));
}

TEST(cExceptionClassesTest, TypeMissmatchReplacesTheTypeErrorText) {
    kstd::cTypeMissmatchException e("cString", "int");
    EXPECT_EQ(exceptionText(e),
              "Type mismatch: Expecting type \"int\" but got object of type \"cString\"!");
    EXPECT_EQ(e.assignedType(), "cString");
    EXPECT_EQ(e.expectedType(), "int");
    EXPECT_EQ(e.kstd::cTypeErrorException::type(), "cString");

    const kstd::cTypeMissmatchException other("a", "b");
    e = other;
    EXPECT_EQ(e.assignedType(), "a");
    EXPECT_EQ(e.expectedType(), "b");
    EXPECT_EQ(exceptionText(e), exceptionText(other));
}

TEST(cExceptionClassesTest, TextParseKeepsItsFields) {
    const kstd::cTextParseException e(msg("$KTR$Bad %x%") << "token", "locale",
                                      kucs::cString("de.loc"), 4, 9);
    EXPECT_EQ(exceptionText(e), "Bad token");
    EXPECT_EQ(e.format(), "locale");
    EXPECT_EQ(str(e.fileName()), "de.loc");
    EXPECT_EQ(e.row(), 4u);
    EXPECT_EQ(e.column(), 9u);
    kstd::cTextParseException copy(msg("other"), "x", 0, 0);
    copy = e;
    EXPECT_EQ(str(copy.fileName()), "de.loc");
    EXPECT_EQ(copy.column(), 9u);
    EXPECT_EQ(exceptionText(copy), "Bad token");
}
