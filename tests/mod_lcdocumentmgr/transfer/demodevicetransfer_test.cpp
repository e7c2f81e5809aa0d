// The demo device against the host's senders: the device requests a parameter, a file and a
// 1 MiB buffer window of a document double, reassembles them with its own reader and
// reports CRCs, which must equal the host's checksums of the same resources.
#include "demodevice/cdemodispatch.h"
#include "demodevice/plugin/cdemoprogunit.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/cserializebinary.h"
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcefilesend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamsend.h"
#include "transfertesthelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using kovtransfer::tBytes;
using kovtransfer::text;

namespace {

/// The document double: a parameter, a file and a buffer, registered by name.
struct cDocumentDouble {
    cDocumentDouble() {
        std::mt19937 rng(11);
        auto fill = [&](std::size_t n) {
            tBytes b;
            for (std::size_t i = 0; i < n; ++i)
                b.append(static_cast<char>(rng()));
            return b;
        };
        param = fill(300000);
        file = kstd::tSharedObject<tBytes>(new tBytes(fill(200001)));
        const tBytes image = fill(1u << 20);
        buffer.setBlock(0x10000, image.data(), image.length());
        buffer.setBlock(0x10000 + 0x80000, "gap", 3); // rewritten page inside the window
    }
    tBytes param;
    kstd::tSharedObject<tBytes> file;
    cVMMPhysical buffer{static_cast<char>(0xFF)};
};

/// The host side of the device interface: answers each resource request with the sender of
/// the document double's resource, driven part by part later (as the resource control's
/// work would), and keeps the device's message texts.
class cTransferHost : public kovtransfer::cHostSide {
public:
    explicit cTransferHost(cDocumentDouble& doc) : mDoc(doc) {}

    /// Sends every part of every queued request through sigResourceSend; the host's
    /// checksums go into checksums by name.
    void pump() {
        while (!mPending.empty()) {
            std::unique_ptr<cAbstractResourceSendObject> sender = std::move(mPending.front());
            mPending.erase(mPending.begin());
            kovtransfer::cPartRecorder parts(*sender);
            while (!sender->isFinished()) {
                sender->sendPart(mDocId);
                sigResourceSend(mDocId, sender->identifier(), parts.parts.back());
            }
            checksums.push_back(text(sender->identifier()) + " " +
                                std::to_string(sender->checksum()));
        }
    }

    std::vector<std::string> messages;
    std::vector<std::string> checksums;

    void edHandleResourceRequest(const kstd::cAsciiString& sDocId, const kstd::cAsciiString& name,
                                 const cByteArray& ba) override {
        mDocId = sDocId;
        const std::string n = text(name);
        if (n == "param")
            mPending.push_back(std::make_unique<cResourceParamSend>(name, 1, mDoc.param, 0x20000));
        else if (n == "file")
            mPending.push_back(std::make_unique<cResourceFileSend>(
                name, 2, mDoc.file, kucs::cString("/db/demo/file.bin"), 0x20000));
        else
            mPending.push_back(
                std::make_unique<cResourceBufferSend>(name, 3, ba, mDoc.buffer, 0x20000));
    }
    void edHandleReceiveMessage(const kstd::cAsciiString&, const cByteArray& record) override {
        messages.push_back(kovtransfer::messageText(record));
    }

private:
    cDocumentDouble& mDoc;
    kstd::cAsciiString mDocId;
    std::vector<std::unique_ptr<cAbstractResourceSendObject>> mPending;
};

/// The control data of a device request.
cByteArray requestData(const char* type, const char* name, unsigned int id,
                       unsigned int offset = 0, unsigned int size = 0) {
    ksa::cSerializeBinary s;
    s.store(kstd::cAsciiString("doc/1"));
    s.store(kstd::cAsciiString(type));
    s.store(kstd::cAsciiString(name));
    s.store(id);
    if (offset != 0 || size != 0) {
        s.store(offset);
        s.store(size);
    }
    cByteArray out;
    s.swapData(out);
    return out;
}

} // namespace

TEST(cDemoDeviceTransferTest, DeviceReassemblesParameterFileAndBufferWithTheHostsCrcs) {
    cDocumentDouble doc;
    cTransferHost host(doc);
    cDemoProgUnit device(kstd::cAsciiString(), 1000);
    host.connect(device);

    const std::uint64_t requestResource = 258;
    cByteArray param = requestData("ResourceParam", "param", 1);
    cByteArray file = requestData("ResourceFile", "file", 2);
    cByteArray buffer = requestData("ResourceBuffer", "buffer", 3, 0x10000, 1u << 20);
    for (cByteArray* data : {&param, &file, &buffer}) {
        ASSERT_EQ(host.edIOCTL(requestResource, *data), 0);
        host.pump();
    }
    ASSERT_EQ(host.checksums.size(), 3u);
    std::vector<std::string> expected;
    for (const std::string& c : host.checksums) {
        const std::size_t blank = c.find(' ');
        expected.push_back("Resource " + c.substr(0, blank) + " received, CRC " +
                           c.substr(blank + 1) + ".");
    }
    EXPECT_EQ(host.messages, expected);

    // The window's bytes themselves arrived, and a second request finds the copy up to date.
    cVMMLogical window(doc.buffer, 0x10000, 1u << 20);
    EXPECT_EQ(host.checksums[2], "buffer " + std::to_string(bufferChecksum(window)));
    cByteArray again = requestData("ResourceBuffer", "buffer", 3, 0x10000, 1u << 20);
    ASSERT_EQ(host.edIOCTL(requestResource, again), 0);
    host.pump();
    EXPECT_EQ(host.messages.back(), expected.back());
}

namespace {

/// Keeps the frames a report writer sends, and the resource requests delivered back.
class cFrameLoop : public cDemoReportWriter {
public:
    std::vector<tDemoBytes> frames;
    std::vector<std::string> requests;

    void reportActionState(const kstd::cAsciiString&, std::uint64_t) override {}
    void reportMessage(const kstd::cAsciiString&, const tDemoBytes&) override {}
    void reportDeviceState(std::uint64_t, const kucs::cLIMessage&, std::uint32_t) override {}
    void reportResourceRequest(const kstd::cAsciiString& docId, const kstd::cAsciiString& name,
                               const tDemoBytes& request) override {
        if (mWriting) {
            cDemoReportWriter::reportResourceRequest(docId, name, request);
            return;
        }
        requests.push_back(text(docId) + " " + text(name) + " " + kovtransfer::str(request));
    }
    void write(const char* doc, const char* name, const char* bytes) {
        mWriting = true;
        reportResourceRequest(doc, name, kovtransfer::bytesOf(bytes));
        mWriting = false;
    }

protected:
    void send(const tDemoBytes& frame) override { frames.push_back(frame); }

private:
    bool mWriting = false;
};

} // namespace

TEST(cDemoDeviceTransferTest, AResourceRequestTravelsAsReportRow24) {
    cFrameLoop loop;
    loop.write("doc/1", "buffer", "request bytes");
    ASSERT_EQ(loop.frames.size(), 1u);
    cDemoFrameReader reader;
    reader.append(loop.frames[0].data(), loop.frames[0].length());
    tDemoBytesView payload;
    ASSERT_TRUE(reader.next(payload));
    ksa::cDeserializeBinary d{payload};
    const cDemoHeader header = demoReadHeader(d);
    EXPECT_EQ(header.row, eDemoRow::ResourceRequestReport);
    demoDeliverReport(loop, header, d);
    EXPECT_EQ(loop.requests, std::vector<std::string>{"doc/1 buffer request bytes"});
}
