// The parameter and file senders: cutting into parts, the Meta fields, progress, the end
// and the errors after it.
#include "mod_lcdocumentmgr/hostjobctrl/cresourcefilesend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamsend.h"
#include "transfertesthelpers.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>

using kovtransfer::cPartReader;
using kovtransfer::cPartRecorder;
using kovtransfer::str;
using kovtransfer::tBytes;
using kovtransfer::text;

namespace {

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + (i >> 9));
    return s;
}

/// Sends every part until the sender reports the end.
void sendAll(cAbstractResourceSendObject& o) {
    for (int guard = 0; guard < 100 && !o.isFinished(); ++guard)
        o.sendPart("doc/1");
}

std::string messageOf(const kstd::cAbstractException& e) {
    kstd::cAsciiString out;
    e.liMessage()->untranslated(out);
    return text(out);
}

} // namespace

TEST(cResourceParamSendTest, CutsAParameterIntoBlockSizedParts) {
    const std::string value = pattern(300000);
    cResourceParamSend sender("p", 3, kovtransfer::bytesOf(value), 131072);
    cPartRecorder rec(sender);
    sendAll(sender);
    ASSERT_EQ(rec.parts.size(), 3u);
    EXPECT_EQ(rec.lastDocId, "doc/1");
    const unsigned int offsets[] = {0, 131072, 262144};
    const unsigned int sizes[] = {131072, 131072, 37856};
    const unsigned int progress[] = {0, 43, 87};
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        cPartReader r(rec.parts[i]);
        EXPECT_EQ(text(r.header.type()), "ResourceParam");
        EXPECT_EQ(text(r.header.identifier()), "p");
        EXPECT_EQ(text(r.header.transferType()), "send");
        EXPECT_EQ(r.header.id(), 3u);
        EXPECT_EQ(r.header.progress(), progress[i]);
        EXPECT_EQ(r.meta<unsigned int>("Length"), 300000u);
        EXPECT_EQ(r.meta<unsigned int>("Offset"), offsets[i]);
        EXPECT_EQ(r.meta<bool>("LastPart"), i == 2);
        const tBytes data = r.dataBlock("ParamData");
        EXPECT_EQ(data.length(), sizes[i]);
        joined += str(data);
    }
    EXPECT_EQ(joined, value);
    EXPECT_TRUE(sender.isFinished());
    EXPECT_EQ(sender.progress(), 100u);
}

TEST(cResourceParamSendTest, MetaContextOfAParameterPartHasLength96) {
    cResourceParamSend sender("p", 1, kovtransfer::bytesOf("abc"), 131072);
    cPartRecorder rec(sender);
    sender.sendPart("d");
    const std::string part = str(rec.parts.at(0));
    // label "Meta" (4 + 4 + 4 + 4 bytes), then id 12 and the length value.
    const std::size_t at = part.find("Meta");
    ASSERT_NE(at, std::string::npos);
    const std::size_t context = at + 4;
    ASSERT_EQ(part[context], 12);
    std::uint32_t length = 0;
    std::memcpy(&length, part.data() + context + 8, 4);
    EXPECT_EQ(length, 96u);
}

TEST(cResourceParamSendTest, PartCountFollowsTheSize) {
    struct Case {
        std::size_t size;
        std::size_t parts;
        unsigned int lastOffset;
        unsigned int lastSize;
    };
    const Case cases[] = {
        {131072, 1, 0, 131072}, // exactly one block
        {131073, 2, 131072, 1}, // one byte more: a second part of 1 byte
        {0, 1, 0, 0},           // empty: one part without data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        cResourceParamSend sender("p", 1, kovtransfer::bytesOf(pattern(c.size)), 131072);
        cPartRecorder rec(sender);
        EXPECT_FALSE(sender.isFinished());
        EXPECT_EQ(sender.progress(), 0u);
        sendAll(sender);
        ASSERT_EQ(rec.parts.size(), c.parts);
        cPartReader r(rec.parts.back());
        EXPECT_EQ(r.meta<unsigned int>("Offset"), c.lastOffset);
        EXPECT_EQ(r.dataBlock("ParamData").length(), c.lastSize);
        EXPECT_TRUE(r.meta<bool>("LastPart"));
        if (c.parts == 1) {
            EXPECT_EQ(r.header.progress(), 0u);
        }
        EXPECT_TRUE(sender.isFinished());
        EXPECT_EQ(sender.progress(), 100u);
    }
}

TEST(cResourceParamSendTest, AFinishedSenderRefusesAnotherPart) {
    cResourceParamSend sender("p", 1, kovtransfer::bytesOf("xy"), 131072);
    sender.sendPart("d");
    try {
        sender.sendPart("d");
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(messageOf(e), "No parameter resource data part available. (#1) ");
    }
}

TEST(cResourceParamSendTest, BlockSizeZeroFindsNoPart) {
    cResourceParamSend sender("p", 1, kovtransfer::bytesOf("xy"), 0);
    EXPECT_THROW(sender.sendPart("d"), kstd::cRuntimeException);
}

TEST(cResourceParamSendTest, ACanceledSenderEmitsNothing) {
    cResourceParamSend sender("p", 1, kovtransfer::bytesOf(pattern(200000)), 131072);
    cPartRecorder rec(sender);
    sender.sendPart("d");
    sender.cancel();
    EXPECT_TRUE(sender.isCanceled());
    sender.sendPart("d");
    EXPECT_EQ(rec.parts.size(), 1u);
    EXPECT_FALSE(sender.isFinished());
}

TEST(cResourceParamSendTest, DefaultSenderOnlyNamesItsType) {
    cResourceParamSend sender;
    EXPECT_EQ(text(sender.type()), "ResourceParam");
    EXPECT_EQ(text(sender.identifier()), "");
}

TEST(cResourceFileSendTest, SendsNameChecksumAndSizeInEveryPart) {
    const std::string content = pattern(200000);
    kstd::tSharedObject<tBytes> bytes(new tBytes(kovtransfer::bytesOf(content)));
    cResourceFileSend sender("f", 4, bytes, kucs::cString("/db/chip/a.bin"), 131072);
    EXPECT_EQ(sender.fileCheckSum(), sender.checksum());
    cPartRecorder rec(sender);
    sendAll(sender);
    ASSERT_EQ(rec.parts.size(), 2u);
    std::string joined;
    for (std::size_t i = 0; i < 2; ++i) {
        cPartReader r(rec.parts[i]);
        EXPECT_EQ(text(r.header.type()), "ResourceFile");
        EXPECT_EQ(r.meta<std::uint64_t>("FileCheckSum"), sender.fileCheckSum());
        EXPECT_EQ(r.meta<unsigned int>("FileSize"), 200000u);
        EXPECT_EQ(r.meta<unsigned int>("Offset"), i * 131072u);
        EXPECT_EQ(r.meta<bool>("LastPart"), i == 1);
        kucs::cString name;
        {
            r.d.rewind();
            r.d.findLabel("Meta");
            ksa::cContext c(r.d.getContext(nullptr));
            r.d.findLabel("FileName").load(name);
            c.release();
        }
        EXPECT_TRUE(name == kucs::cString("/db/chip/a.bin"));
        joined += str(r.dataBlock("FileData"));
    }
    EXPECT_EQ(joined, content);
    try {
        sender.sendPart("d");
        FAIL() << "no error";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(messageOf(e), "No file resource data part available.");
    }
}

TEST(cResourceFileSendTest, AnEmptyFileGoesAsOneEmptyLastPart) {
    kstd::tSharedObject<tBytes> bytes(new tBytes);
    cResourceFileSend sender("f", 1, bytes, kucs::cString("e"), 131072);
    cPartRecorder rec(sender);
    sender.sendPart("d");
    ASSERT_EQ(rec.parts.size(), 1u);
    cPartReader r(rec.parts[0]);
    EXPECT_EQ(r.meta<unsigned int>("FileSize"), 0u);
    EXPECT_EQ(r.meta<unsigned int>("Offset"), 0u);
    EXPECT_TRUE(r.meta<bool>("LastPart"));
    EXPECT_EQ(r.dataBlock("FileData").length(), 0u);
    EXPECT_EQ(r.header.progress(), 0u);
    EXPECT_EQ(sender.progress(), 100u);
    EXPECT_TRUE(sender.isFinished());
}

TEST(cResourceFileSendTest, BlockSizeZeroFailsTheAssertion) {
    kstd::tSharedObject<tBytes> bytes(new tBytes(kovtransfer::bytesOf("abc")));
    try {
        cResourceFileSend sender("f", 1, bytes, kucs::cString("e"), 0);
        FAIL() << "no error";
    } catch (const kstd::cBugException& e) {
        EXPECT_NE(messageOf(e).find("muiDataBlockSize"), std::string::npos) << messageOf(e);
    }
}
