// Provider resources: a provider module found through the document, loaded whole and sent
// in parts without a transfer header, one module at a time.
#include "jobctrltesthelpers.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "mod_lcdocumentmgr/hostjobctrl/ccrc16.h"
#include "mod_lcdocumentmgr/hostjobctrl/chostjobctrl.h"
#include "mod_lcdocumentmgr/hostjobctrl/sharedresourcehandler/cresourceprovidermodulesend.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kovjob;

namespace {

/// The fields of one provider-module part.
struct cModulePart {
    explicit cModulePart(const cByteArray& part) {
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(part, 0)};
        EXPECT_FALSE(d.tryFindLabel("Header"));
        d.rewind();
        d.findLabel("Meta");
        {
            ksa::cContext meta(d.getContext(nullptr));
            kstd::cAsciiString t, id;
            kucs::cString name;
            d.findLabel("type").load(t);
            d.findLabel("identifier").load(id);
            name << d.findLabel("FileName");
            d.findLabel("FileCrc16").load(crc);
            d.findLabel("FileSize").load(size);
            d.findLabel("Offset").load(offset);
            d.findLabel("LastPart").load(last);
            type = text(t);
            identifier = text(id);
            fileName = text(name);
            meta.release();
        }
        d.rewind();
        d.findLabel("FileData");
        ksa::cContext data(d.getContext(nullptr));
        cByteArray block;
        d.findLabel("Data").loadBlock(block);
        bytes = text(block);
        data.release();
    }
    std::string type, identifier, fileName, bytes;
    std::uint64_t crc = 0;
    unsigned int size = 0, offset = 0;
    bool last = false;
};

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 31 + (i >> 8));
    return s;
}

class cProviderResourceCtrlTest : public cJobCtrlTest {
protected:
    void request(const char* name) {
        device.sigResourceRequest("id/document0", name, cByteArray());
    }
};

} // namespace

TEST_F(cProviderResourceCtrlTest, ModuleOf300000BytesGoesOutInThreeParts) {
    const std::string content = pattern(300000);
    addFile(doc, "algo", content, 1);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    request("algo");
    rounds(3);
    ASSERT_EQ(device.parts.size(), 3u);
    const unsigned int offsets[] = {0, 131072, 262144};
    const std::size_t sizes[] = {131072, 131072, 37856};
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const cModulePart p(device.parts[i]);
        EXPECT_EQ(p.type, "ResourceProviderModule");
        EXPECT_EQ(p.identifier, "algo");
        EXPECT_EQ(p.fileName, "algo.bin");
        EXPECT_EQ(p.crc, cCrc16().update(content.data(), content.size()));
        EXPECT_EQ(p.size, 300000u);
        EXPECT_EQ(p.offset, offsets[i]);
        EXPECT_EQ(p.bytes.size(), sizes[i]);
        EXPECT_EQ(p.last, i == 2);
        joined += p.bytes;
    }
    EXPECT_EQ(joined, content);
    EXPECT_EQ(device.partDocIds[0], "id/document0");
    EXPECT_EQ(consumer.count("debug|Transmission completed: \"algo\""), 1u);
    EXPECT_EQ(consumer.entries.back(), "debug|Transmission completed: \"algo\"");
    rounds(1);
    EXPECT_FALSE(job.providerResourceCtrl().work().isStarted());
    EXPECT_EQ(calls(), ""); // provider modules call no script function
}

TEST_F(cProviderResourceCtrlTest, SmallModulesGoOutAsOnePart) {
    const struct {
        const char* content;
        std::uint64_t crc;
    } cases[] = {{"", 0}, {"123456789", 0xBB3D}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        device.parts.clear();
        addFile(doc, "m", c.content, 1);
        cHostJobCtrl job(unitNode, app.componentMgr(), doc);
        request("m");
        rounds(2);
        ASSERT_EQ(device.parts.size(), 1u);
        const cModulePart p(device.parts[0]);
        EXPECT_EQ(p.bytes, c.content);
        EXPECT_EQ(p.offset, 0u);
        EXPECT_TRUE(p.last);
        EXPECT_EQ(p.crc, c.crc);
    }
}

TEST_F(cProviderResourceCtrlTest, SecondRequestReplacesTheFirstWithoutLogEntry) {
    addFile(doc, "one", pattern(300000), 1);
    addFile(doc, "two", pattern(20), 1);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    request("one");
    rounds(1);
    request("two");
    rounds(3);
    ASSERT_EQ(device.parts.size(), 2u);
    const cModulePart second(device.parts[1]);
    EXPECT_EQ(second.identifier, "two");
    EXPECT_EQ(second.offset, 0u);
    EXPECT_EQ(consumer.count("debug|Transmission canceled: \"one\""), 0u);
    EXPECT_EQ(consumer.count("debug|Transmission completed: \"one\""), 0u);
}

TEST_F(cProviderResourceCtrlTest, OtherKindsStartTheWorkThatStopsWithoutSending) {
    addParam(doc, "param", 3);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    job.docResourceCtrl().work().stop();
    job.docResourceCtrl().detachAllSignals(); // only the provider control listens
    request("param");
    EXPECT_TRUE(job.providerResourceCtrl().work().isStarted());
    rounds(1);
    EXPECT_FALSE(job.providerResourceCtrl().work().isStarted());
    EXPECT_TRUE(device.parts.empty());
}

TEST_F(cProviderResourceCtrlTest, MissingFileAndCancelEndTheTransfer) {
    addFile(doc, "gone", "x", 1);
    doc.files["gone"] = dir.path("nowhere.bin");
    addFile(doc, "big", pattern(300000), 1);
    cHostJobCtrl job(unitNode, app.componentMgr(), doc);
    job.docResourceCtrl().detachAllSignals();
    request("gone");
    EXPECT_EQ(calls(), "E:Unable to open file \"" + dir.path("nowhere.bin") + "\"!;");
    request("big");
    rounds(1);
    job.cancel();
    rounds(2);
    EXPECT_EQ(device.parts.size(), 1u);
    EXPECT_EQ(consumer.count("debug|Transmission canceled: \"big\""), 1u);
    job.cancel(); // nothing runs: nothing happens
}

TEST(cResourceProviderModuleSendTest, TypeAndChecksumWithoutTransfer) {
    EXPECT_STREQ(cResourceProviderModuleSend::type(), "ResourceProviderModule");
    cResourceProviderModuleSend empty;
    EXPECT_EQ(empty.checksum(), 0u);
    EXPECT_FALSE(empty.isFinished());
    EXPECT_EQ(empty.progress(), 0u);
}
