// Component locations: the running process's location, the text form and what survives
// it, the stored form with and without labels, and the remote location of exceptions.
#include "../exceptiontext.h"
#include "../replaystreams.h"
#include "kov_core/kcs/ccomponentlocation.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using kcs::cComponentAddr;
using kcs::cComponentLocation;
using kovtest::exceptionText;
using Texts = std::vector<std::string>;

namespace {

cComponentLocation alpha(const char* localId = "") {
    return cComponentLocation(cComponentAddr(1, 7), "alpha", localId, 1234);
}

} // namespace

TEST(cComponentLocationTest, DefaultIsTheRunningProcess) {
    cComponentLocation here;
    EXPECT_EQ(here.hostName(), kpi::cPlatform::hostname());
    EXPECT_EQ(here.pid(), kpi::cPlatform::pid());
    EXPECT_EQ(here.localId(), "");
    EXPECT_FALSE(here.address().valid());

    cComponentLocation there = alpha("x");
    there.provide();
    EXPECT_EQ(there.address(), cComponentAddr(1, 7));
    EXPECT_EQ(there.hostName(), kpi::cPlatform::hostname());
    EXPECT_EQ(there.localId(), "");
}

TEST(cComponentLocationTest, TextFormPrintsAndParsesBack) {
    const struct Row {
        cComponentLocation location;
        const char* text;
        cComponentLocation parsed;
    } rows[] = {
        {alpha(), "1:7-1234@alpha", alpha()},
        {alpha("x"), "1:7-1234@alpha:x", alpha("x")},
        // Separators inside the host name cut it.
        {cComponentLocation(cComponentAddr(1, 7), "my-host", "", 1234), "1:7-1234@my-host",
         cComponentLocation(cComponentAddr(1, 7), "my", "", 1234)},
        {cComponentLocation(cComponentAddr(2, 3), "", "", 0), "2:3-0@",
         cComponentLocation(cComponentAddr(2, 3), "", "", 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.location.toString(), row.text);
        const cComponentLocation parsed{kstd::cAsciiString(row.text)};
        EXPECT_EQ(parsed, row.parsed) << parsed.toString().c_str();
    }
    // Without "@" there is no host name; blanks separate as well.
    EXPECT_EQ(cComponentLocation(kstd::cAsciiString(" 1:7 - 99 ")),
              cComponentLocation(cComponentAddr(1, 7), "", "", 99));
}

TEST(cComponentLocationTest, MalformedTextKeepsTheLocation) {
    const struct Row {
        const char* text;
        const char* error; // start of the error's text
    } rows[] = {
        {"7-1234@alpha", "Malformed component address (\"7\")!"},
        {"1:7-12a4@alpha", "Invalid decimal number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        cComponentLocation location = alpha("x");
        try {
            location.fromString(row.text);
            FAIL() << "no exception";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(exceptionText(e).rfind(row.error, 0), 0u) << exceptionText(e);
        }
        EXPECT_EQ(location, alpha("x"));
    }
}

TEST(cComponentLocationTest, StoredFormWithAndWithoutLabels) {
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels" : "no labels");
        kovtest::cItemWriter items;
        items.setPreferNoLabels(!labels);
        const cComponentLocation stored = alpha("x");
        EXPECT_EQ(&(stored >> items), &stored);
        EXPECT_EQ(items.strs(),
                  labels ? (Texts{"label:LocalAddress", "open:ModuleAddress", "label:ID", "u32:7",
                                  "label:Queue", "u32:1", "close", "label:HostName", "ascii:alpha",
                                  "label:LocalID", "ascii:x", "label:PID", "u32:1234"})
                         : (Texts{"u32:7", "u32:1", "ascii:alpha", "ascii:x", "u32:1234"}));

        ksa::cSerializeBinary writer;
        writer.setPreferNoLabels(!labels);
        alpha("x") >> writer;
        ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(writer.data(), 0));
        reader.setPreferNoLabels(!labels);
        cComponentLocation loaded(cComponentAddr(), "", "", 0);
        loaded << reader;
        EXPECT_EQ(loaded, alpha("x"));
    }
}

TEST(cComponentLocationTest, FailedLoadKeepsTheLocation) {
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels" : "no labels");
        ksa::cSerializeBinary writer;
        writer.setPreferNoLabels(!labels);
        alpha("x") >> writer;
        ksa::cSerializeBinary::tByteArray all;
        writer.swapData(all);
        for (unsigned int cut = 0; cut < all.size(); cut += 4) {
            ksa::cSerializeBinary::tByteArray bytes(all);
            bytes.setSize(cut);
            ksa::cDeserializeBinary reader(ksa::cDeserializeBinary::tConstByteRef(bytes, 0));
            reader.setPreferNoLabels(!labels);
            cComponentLocation location(cComponentAddr(5, 6), "beta", "", 9);
            EXPECT_THROW(location << reader, kstd::cAbstractException) << cut;
            EXPECT_EQ(location, cComponentLocation(cComponentAddr(5, 6), "beta", "", 9));
        }
    }
}

TEST(cAbstractExceptionTest, RemoteLocationIsOwnedAndCopied) {
    kstd::cRuntimeException e(kucs::cLIMessage() << "$KTR$remote", nullptr, 0);
    EXPECT_FALSE(e.isRemote());
    EXPECT_THROW((void)e.remoteLocation(), kstd::cBugException);

    e.setRemoteInfo(alpha());
    e.setRemoteInfo(alpha("x")); // replaces the first one
    ASSERT_TRUE(e.isRemote());
    EXPECT_EQ(e.remoteLocation(), alpha("x"));

    const kstd::cRuntimeException copy(e);
    ASSERT_TRUE(copy.isRemote());
    EXPECT_EQ(copy.remoteLocation(), alpha("x"));
    EXPECT_NE(&copy.remoteLocation(), &e.remoteLocation());
    const std::unique_ptr<kstd::cAbstractException> heap(e.createObject());
    EXPECT_TRUE(heap->isRemote());

    // Assignment and swap leave each side its own location.
    kstd::cRuntimeException local(kucs::cLIMessage() << "$KTR$local", nullptr, 0);
    local.swap(e);
    EXPECT_EQ(exceptionText(e), "local");
    EXPECT_TRUE(e.isRemote());
    EXPECT_FALSE(local.isRemote());
    local = e;
    EXPECT_EQ(exceptionText(local), "local");
    EXPECT_FALSE(local.isRemote());
}
