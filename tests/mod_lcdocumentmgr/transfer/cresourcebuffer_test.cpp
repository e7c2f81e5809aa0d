// The buffer sender and the buffer fetcher against a device double that keeps its own copy
// of the buffer: requests, difference lists, fragments and the checks of outside data.
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebufferfetchsend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcebuffersend.h"
#include "transfertesthelpers.h"

#include "kov_core/std/cruntimeexception.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"

#include <gtest/gtest.h>

#include <random>

using kovtransfer::cPartReader;
using kovtransfer::cPartRecorder;
using kovtransfer::cReplyWriter;
using kovtransfer::tBytes;
using kovtransfer::text;

namespace {

/// The device's buffer request: Header and Meta with Offset, Size and VersionList.
tBytes request(const char* type, const char* identifier, std::uint32_t id, std::uint64_t offset,
               std::uint64_t size, const tVMMVersionList& list) {
    cReplyWriter w(cTransferHeader(type, identifier, "send", id, 0, "", "", ""));
    w.s.newLabel("Offset").store(offset);
    w.s.newLabel("Size").store(size);
    w.s.newLabel("VersionList");
    ksa::cContext c(w.s.newContext(nullptr));
    for (const cVMMVersionPair& p : list)
        p >> w.s;
    c.release();
    return w.finish(nullptr, tBytes());
}

void fill(cAbstractVM& vm, std::uint32_t at, std::uint32_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(rng());
    vm.setBlock(at, bytes.data(), n);
}

std::string window(cAbstractVM& vm, std::uint32_t at, std::uint32_t n) {
    std::string out(n, '\0');
    vm.getBlock(at, out.data(), n);
    return out;
}

std::string messageOf(const kstd::cAbstractException& e) {
    kstd::cAsciiString out;
    e.liMessage()->untranslated(out);
    return text(out);
}

class cResourceBufferSendTest : public ::testing::Test {
protected:
    cVMMPhysical host{static_cast<char>(0xFF)};
    cVMMPhysical device{static_cast<char>(0xFF)};
};

} // namespace

TEST_F(cResourceBufferSendTest, SendsTheDifferingPagesUntilTheDeviceCopyMatches) {
    fill(host, 0x1000, 300000, 1);
    cVMMLogical deviceWindow(device, 0x1000, 0x50000);
    tVMMVersionList deviceList;
    deviceWindow.createVersionList(deviceList, nullptr);
    cResourceBufferSend sender("buf", 5, request("ResourceBuffer", "buf", 5, 0x1000, 0x50000, deviceList),
                               host, 0x20000);
    cPartRecorder rec(sender);
    for (int guard = 0; guard < 50 && !sender.isFinished(); ++guard)
        sender.sendPart("d");
    ASSERT_GE(rec.parts.size(), 3u);
    unsigned int lastProgress = 0;
    for (std::size_t i = 0; i < rec.parts.size(); ++i) {
        SCOPED_TRACE(i);
        cPartReader r(rec.parts[i]);
        const bool last = i + 1 == rec.parts.size();
        EXPECT_EQ(r.meta<bool>("LastPart"), last);
        EXPECT_EQ(r.meta<unsigned char>("BufferUnInitializedValue"), 0xFF);
        EXPECT_GE(r.header.progress(), lastProgress);
        lastProgress = r.header.progress();
        const tBytes fragment = r.dataBlock("BufferData");
        EXPECT_LE(fragment.length(), 0x20000u);
        EXPECT_EQ(fragment.length() == 0, last);
        cVMMPatchStream::applyFragment(device, fragment, cVMMPatchStream::amApplyVersion);
    }
    EXPECT_EQ(lastProgress, 100u);
    EXPECT_EQ(window(device, 0x1000, 0x50000), window(host, 0x1000, 0x50000));
    EXPECT_EQ(sender.checksum(), bufferChecksum(deviceWindow));
}

TEST_F(cResourceBufferSendTest, AMatchingVersionListSendsOneEmptyLastPart) {
    fill(host, 0, 5000, 2);
    cVMMLogical hostWindow(host, 0, 0x2000);
    tVMMVersionList list;
    hostWindow.createVersionList(list, nullptr);
    cResourceBufferSend sender("buf", 1, request("ResourceBuffer", "buf", 1, 0, 0x2000, list), host,
                               0x20000);
    cPartRecorder rec(sender);
    sender.sendPart("d");
    ASSERT_EQ(rec.parts.size(), 1u);
    cPartReader r(rec.parts[0]);
    EXPECT_TRUE(r.meta<bool>("LastPart"));
    EXPECT_EQ(r.dataBlock("BufferData").length(), 0u);
    EXPECT_EQ(r.header.progress(), 100u);
    EXPECT_TRUE(sender.isFinished());
    sender.sendPart("d");
    EXPECT_EQ(rec.parts.size(), 1u);
}

TEST_F(cResourceBufferSendTest, RefusesBadRequests) {
    const tVMMVersionList none;
    struct Case {
        const char* name;
        tBytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", tBytes(), "No request information about buffer \"buf\" available."},
        {"type", request("ResourceParam", "buf", 1, 0, 16, none),
         "Resource type mismatch. Received type: \"ResourceParam\". Expected type: "
         "\"ResourceBuffer\"."},
        {"identifier", request("ResourceBuffer", "other", 1, 0, 16, none),
         "Resource identifier mismatch. Received identifier: \"other\". Expected identifier: "
         "\"buf\"."},
        {"id", request("ResourceBuffer", "buf", 2, 0, 16, none),
         "Resource identifier mismatch. Received transferId: \"2\". Expected transferId: "
         "\"1\"."},
        {"size 0", request("ResourceBuffer", "buf", 1, 0, 0, none),
         "cResourceBufferSend Mode (muiOffset == 0) && (muiSize == 0) is not supported any "
         "more."},
        // Outside data is checked in 64 bits, not cut to the low halves.
        {"offset above 32 bits", request("ResourceBuffer", "buf", 1, 0x100000000ull, 16, none),
         "Buffer window of \"buf\" at offset 4294967296 with size 16 lies outside the buffer "
         "(4294967296 bytes)."},
        {"end past the space", request("ResourceBuffer", "buf", 1, 0xFFFFFFF0ull, 0x20, none),
         "Buffer window of \"buf\" at offset 4294967280 with size 32 lies outside the buffer "
         "(4294967296 bytes)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            cResourceBufferSend sender("buf", 1, c.bytes, host, 0x20000);
            FAIL() << "accepted";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(messageOf(e), c.message);
        }
    }
    // A request without Meta fails with the deserializer's error.
    cReplyWriter w(cTransferHeader("ResourceBuffer", "buf", "send", 1, 0, "", "", ""));
    EXPECT_THROW(cResourceBufferSend("buf", 1, w.finish(nullptr, tBytes()), host, 0x20000),
                 kstd::cAbstractException);
    // Offset 0 with size 16 is a window like any other.
    EXPECT_NO_THROW(
        cResourceBufferSend("buf", 1, request("ResourceBuffer", "buf", 1, 0, 16, none), host, 0x20000));
}

TEST_F(cResourceBufferSendTest, AWindowOfTheWholeSpaceSendsItsLastAddress) {
    // The window's size, 2^32, is no 32-bit count: the bytes up to 0xFFFFFFFF go all the same.
    struct cCase {
        const char* name;
        std::uint32_t first;
        std::uint32_t count;
    };
    const cCase cases[] = {
        {"0xFFFFFFFC .. 0xFFFFFFFF", 0xFFFFFFFCu, 4},
        {"0xFFFFFFFF alone", 0xFFFFFFFFu, 1},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        cVMMPhysical from{static_cast<char>(0xFF)};
        cVMMPhysical to{static_cast<char>(0xFF)};
        fill(from, 0x1000, 4, 5);
        fill(from, c.first, c.count, 6);
        tVMMVersionList none;
        cResourceBufferSend sender(
            "buf", 1, request("ResourceBuffer", "buf", 1, 0, 0x100000000ull, none), from, 0x20000);
        cPartRecorder rec(sender);
        for (int guard = 0; guard < 50 && !sender.isFinished(); ++guard)
            sender.sendPart("d");
        ASSERT_TRUE(sender.isFinished());
        for (const tBytes& part : rec.parts)
            cVMMPatchStream::applyFragment(to, cPartReader(part).dataBlock("BufferData"),
                                           cVMMPatchStream::amApplyVersion);
        EXPECT_EQ(window(to, c.first, c.count), window(from, c.first, c.count));
        EXPECT_EQ(window(to, 0x1000, 4), window(from, 0x1000, 4));
        std::uint32_t first = 0;
        std::uint32_t last = 0;
        ASSERT_TRUE(to.calcLimits(first, last));
        EXPECT_EQ(last, 0xFFFFFFFFu);
    }
}

namespace {

/// Device side of a buffer fetch: answers each request with the next fragment of the pages
/// of its window that differ from the host's list, at most the announced block size.
class cFetchDevice : public krmi::cConnectable {
public:
    cFetchDevice(cAbstractResourceSendObject& fetcher, cVMMPhysical& buffer) : mBuffer(buffer) {
        fetcher.sigResourceFetch.connect(krmi::slotCall(*this, &cFetchDevice::sltFetch), 1);
    }
    std::vector<bool> initParts;
    unsigned char unInitialized = 0xFF;
    bool lastAtOnce = false;
    std::uint32_t progressAtOnce = 0;

private:
    piVoid sltFetch(const kstd::cAsciiString&, const kstd::cAsciiString& id, tBytes& b) {
        cPartReader r(b);
        const bool init = r.meta<bool>("InitPart");
        initParts.push_back(init);
        if (init) {
            mBlock = r.meta<unsigned int>("DataBlockSize");
            const unsigned int offset = r.meta<unsigned int>("Offset");
            const unsigned int size = r.meta<unsigned int>("Size");
            tVMMVersionList hostList;
            r.d.rewind();
            r.d.findLabel("Meta");
            ksa::cContext meta(r.d.getContext(nullptr));
            r.d.findLabel("SenderVersionList");
            ksa::cContext list(r.d.getContext(nullptr));
            while (!r.d.eoc()) {
                cVMMVersionPair p;
                p << r.d;
                hostList.insert(hostList.end(), p);
            }
            list.release();
            meta.release();
            mWindow = std::make_unique<cVMMLogical>(mBuffer, offset, size);
            tVMMVersionList own;
            mWindow->createVersionList(own, nullptr);
            cAbstractVM::createDiff(own, hostList, mDiff);
            mStream = std::make_unique<cVMMPatchStream>(*mWindow, mDiff);
        } else {
            EXPECT_FALSE(r.hasMeta("SenderVersionList"));
        }
        tBytes fragment;
        const bool wrote = mStream->getNextFragment(fragment, mBlock);
        const bool last = lastAtOnce || !wrote;
        cReplyWriter w(cTransferHeader("ResourceBuffer", text(id).c_str(), "fetchsend",
                                       r.header.id(),
                                       lastAtOnce ? progressAtOnce : mStream->progress(), "",
                                       "", ""));
        w.s.newLabel("LastPart").store(last);
        w.s.newLabel("BufferUnInitializedValue").store(unInitialized);
        b = w.finish("BufferData", fragment);
        return {};
    }

    cVMMPhysical& mBuffer;
    std::unique_ptr<cVMMLogical> mWindow;
    tVMMVersionList mDiff;
    std::unique_ptr<cVMMPatchStream> mStream;
    std::uint32_t mBlock = 0;
};

} // namespace

TEST_F(cResourceBufferSendTest, FetchBringsTheHostWindowUpToTheDevicesCopy) {
    fill(device, 0x10000, 400000, 3);
    fill(host, 0x10000, 1000, 4); // stale bytes the fetch replaces
    cResourceBufferFetchSend fetcher("buf", 0x10000, 0x70000, 9, host, 0x20000);
    cFetchDevice dev(fetcher, device);
    for (int guard = 0; guard < 50 && !fetcher.isFinished(); ++guard)
        fetcher.sendPart("d");
    ASSERT_TRUE(fetcher.isFinished());
    ASSERT_GE(dev.initParts.size(), 3u);
    EXPECT_TRUE(dev.initParts[0]);
    for (std::size_t i = 1; i < dev.initParts.size(); ++i)
        EXPECT_FALSE(dev.initParts[i]);
    EXPECT_EQ(window(host, 0x10000, 0x70000), window(device, 0x10000, 0x70000));
    EXPECT_EQ(fetcher.progress(), 100u);
    cVMMLogical deviceWindow(device, 0x10000, 0x70000);
    EXPECT_EQ(fetcher.checksum(), bufferChecksum(deviceWindow));
}

TEST_F(cResourceBufferSendTest, FetchEndsOnTheFirstLastPartWithTheDevicesProgress) {
    fill(device, 0, 300000, 5);
    cResourceBufferFetchSend fetcher("buf", 0, 0x50000, 1, host, 0x20000);
    cFetchDevice dev(fetcher, device);
    dev.lastAtOnce = true;
    dev.progressAtOnce = 30;
    fetcher.sendPart("d");
    EXPECT_TRUE(fetcher.isFinished());
    EXPECT_EQ(fetcher.progress(), 30u);
    fetcher.sendPart("d");
    EXPECT_EQ(dev.initParts.size(), 1u);
}

TEST_F(cResourceBufferSendTest, FetchRefusesAnotherUninitialisedValueAndAppliesNothing) {
    fill(device, 0, 5000, 6);
    cResourceBufferFetchSend fetcher("buf", 0, 0x2000, 1, host, 0x20000);
    cFetchDevice dev(fetcher, device);
    dev.unInitialized = 0x00;
    try {
        fetcher.sendPart("d");
        FAIL() << "accepted";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(messageOf(e), "Buffer uninitialized value mismatch. Received value: \"0\". "
                                "Expected value: \"255\".");
    }
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    EXPECT_FALSE(host.calcLimits(first, last));
    EXPECT_FALSE(fetcher.isFinished());
}

TEST_F(cResourceBufferSendTest, FetchRefusesAFragmentOutsideTheWindow) {
    // The device answers for a wider window than the host asked for.
    fill(device, 0, 0x8000, 7);
    cResourceBufferFetchSend fetcher("buf", 0, 0x1000, 1, host, 0x20000);
    cPartRecorder rec(fetcher);
    cVMMLogical wide(device, 0, 0x8000);
    tVMMVersionList all;
    wide.createVersionList(all, nullptr);
    cVMMPatchStream stream(wide, all);
    tBytes fragment;
    stream.getNextFragment(fragment, 0x20000);
    cReplyWriter w(cTransferHeader("ResourceBuffer", "buf", "fetchsend", 1, 100, "", "", ""));
    w.s.newLabel("BufferUnInitializedValue").store(static_cast<unsigned char>(0xFF));
    w.s.newLabel("LastPart").store(true);
    rec.replies.push_back(w.finish("BufferData", fragment));
    EXPECT_THROW(fetcher.sendPart("d"), kstd::cRuntimeException);
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    EXPECT_FALSE(host.calcLimits(first, last));
}

TEST_F(cResourceBufferSendTest, FetchRefusesAReplyOfAnotherResource) {
    cResourceBufferFetchSend fetcher("buf", 0, 0x1000, 1, host, 0x20000);
    cPartRecorder rec(fetcher);
    cReplyWriter w(cTransferHeader("ResourceBuffer", "other", "fetchsend", 1, 100, "", "", ""));
    w.s.newLabel("BufferUnInitializedValue").store(static_cast<unsigned char>(0xFF));
    w.s.newLabel("LastPart").store(true);
    rec.replies.push_back(w.finish("BufferData", tBytes()));
    EXPECT_THROW(fetcher.sendPart("d"), kstd::cRuntimeException);
    // A reply left unchanged by the slot is the request itself: its labels are missing.
    EXPECT_THROW(fetcher.sendPart("d"), kstd::cAbstractException);
    fetcher.cancel();
    EXPECT_TRUE(fetcher.isCanceled());
    fetcher.sendPart("d");
    EXPECT_EQ(rec.requests.size(), 2u);
}
