// cAbstractIOBlockDevice and its block cache over a memory device that counts its reads
// and writes: cache loads, coherence of cached and direct access, appends, truncation, and
// the count checks of loads and write-backs.
#include "iotesthelpers.h"
#include "kov_core/io/cabstractioblockdevice.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/coutofrangeexception.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using kovtest::cMemoryDevice;

std::string pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + i % 26);
    return s;
}

} // namespace

TEST(cAbstractIOBlockDeviceTest, ByteWalkReadsOncePerBlockEvenAfterALoadAtTheEnd) {
    cMemoryDevice device(pattern(200000));
    const auto& constDevice = device;
    EXPECT_EQ(constDevice.proxyAt(199999), pattern(200000)[199999]); // one-byte block at the end
    EXPECT_EQ(device.reads, 1u);
    device.reads = 0;
    std::string walked;
    for (unsigned int i = 0; i < 200000; ++i)
        walked += constDevice.proxyAt(i);
    EXPECT_EQ(walked, device.bytes);
    EXPECT_EQ(device.reads, 4u); // 65536-byte blocks, the last one shorter

    // A request larger than a block is loaded whole.
    const char* p = constDevice.proxyProvideData(1000, 100000);
    EXPECT_EQ(std::string(p, 100000), device.bytes.substr(1000, 100000));
}

TEST(cAbstractIOBlockDeviceTest, RequestsOutsideTheDeviceFail) {
    cMemoryDevice device("abc");
    const auto& constDevice = device;
    EXPECT_THROW((void)constDevice.proxyAt(3), kstd::cOutOfRangeException);
    EXPECT_THROW((void)constDevice.proxyProvideData(2, 2), kstd::cOutOfRangeException);
    char buffer[4];
    EXPECT_THROW(constDevice.proxyCopyPartTo(buffer, 1, 3), kstd::cOutOfRangeException);
}

TEST(cAbstractIOBlockDeviceTest, CachedAndDirectAccessSeeEachOther) {
    cMemoryDevice device("0123456789");
    const auto& constDevice = device;
    device.proxyAt(2) = 'X'; // dirty in the cache only
    EXPECT_EQ(device.bytes, "0123456789");
    EXPECT_EQ(constDevice.proxyAt(2), 'X'); // the cache sees its own write

    char direct[10];
    constDevice.proxyCopyPartTo(direct, 0, 10); // direct reads see dirty bytes
    EXPECT_EQ(std::string(direct, 10), "01X3456789");

    device.proxyAt(5) = 'Y';
    device.proxyPatchData(4, 3, "abc");     // direct write over the dirty byte
    EXPECT_EQ(constDevice.proxyAt(5), 'b'); // no stale cache byte
    device.flush();
    EXPECT_EQ(device.bytes, "01X3abc789"); // a later flush does not undo the direct write
}

TEST(cAbstractIOBlockDeviceTest, ShortLoadIsNeverServedAsContent) {
    cMemoryDevice device(pattern(1000));
    const auto& constDevice = device;
    device.readLimit = 10; // the device gives fewer bytes than it claims to hold
    EXPECT_EQ(constDevice.proxyAt(500), device.bytes[500]); // what did arrive is real
    try {
        (void)constDevice.proxyProvideData(600, 100);
        FAIL() << "short load served";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to read 400 bytes!");
    }
    device.readLimit = UINT64_MAX;
    EXPECT_EQ(std::string(constDevice.proxyProvideData(600, 100), 100),
              device.bytes.substr(600, 100));
}

TEST(cAbstractIOBlockDeviceTest, FailedWriteBackThrowsAndKeepsTheBytesDirty) {
    cMemoryDevice device("0123456789");
    device.proxyAt(1) = 'X'; // the block loaded from 1 holds 9 bytes
    device.writeLimit = 3;
    try {
        device.flush();
        FAIL() << "short write-back reported as success";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to write 9 bytes!");
    }
    device.writeLimit = UINT64_MAX;
    device.flush(); // still dirty: written now
    EXPECT_EQ(device.bytes, "0X23456789");
    const unsigned int writes = device.writes;
    device.flush();
    EXPECT_EQ(device.writes, writes); // clean now
}

TEST(cAbstractIOBlockDeviceTest, BulkTransfersRetryFiveTimes) {
    cMemoryDevice device(pattern(100));
    const auto& constDevice = device;
    char buffer[60];
    device.readLimit = 10;
    constDevice.proxyCopyPartTo(buffer, 0, 50); // five reads of ten
    EXPECT_EQ(std::string(buffer, 50), device.bytes.substr(0, 50));
    EXPECT_THROW(constDevice.proxyCopyPartTo(buffer, 0, 51), kstd::cRuntimeException);

    device.writeLimit = 2;
    device.proxyPatchData(0, 10, "ABCDEFGHIJ");
    EXPECT_EQ(device.bytes.substr(0, 10), "ABCDEFGHIJ");
    try {
        device.proxyPatchData(0, 11, "abcdefghijk");
        FAIL() << "short patch reported as success";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to write 11 bytes!");
    }
}

TEST(cAbstractIOBlockDeviceTest, InsertionOnlyAtTheEnd) {
    cMemoryDevice device("abcd");
    device.proxyInsert(4, "xy", 2);
    EXPECT_EQ(device.bytes, "abcdxy");
    device.proxyInsertDefaultObjects(6, 70000); // more than one zero block
    EXPECT_EQ(device.bytes.size(), 70006u);
    EXPECT_EQ(device.bytes.find_first_not_of('\0', 6), std::string::npos);

    device.bytes = "abcd";
    device.touchSize();
    EXPECT_THROW(device.proxyInsert(3, "xy", 2), kstd::cBugException);
    try {
        device.proxyInsertDefaultObjects(1, 2); // would overwrite "bc"
        FAIL() << "insertion in the middle accepted";
    } catch (const kstd::cBugException& e) {
        EXPECT_EQ(kovtest::messageOf(e),
                  "Insertion anywhere in the middle of file is not supported yet - sorry!");
    }
    EXPECT_EQ(device.bytes, "abcd");

    device.writeLimit = 1;
    EXPECT_THROW(device.proxyInsert(4, "xy", 2), kstd::cRuntimeException);
}

TEST(cAbstractIOBlockDeviceTest, EraseTruncatesOnlyAtTheEndAndTraces) {
    cMemoryDevice device("abcdef");
    {
        const kovtest::cDebugCapture capture;
        device.proxyErase(4, 2);
        EXPECT_NE(capture.text().find("AIOB-Erase at 4 / 2 => truncate at 6 / size: 6"),
                  std::string::npos)
            << capture.text();
    }
    EXPECT_EQ(device.bytes, "abcd");
    EXPECT_EQ(device.proxyLength(), 4u);

    const kovtest::cDebugCapture capture;
    EXPECT_THROW(device.proxyErase(0, 1), kstd::cBugException);
    EXPECT_NE(capture.text().find("AIOB-Erase at 0 / 1"), std::string::npos);
    EXPECT_THROW(device.proxyErase(5, 0xFFFFFFFFu), kstd::cBugException); // no 32-bit wrap
    EXPECT_EQ(device.bytes, "abcd");
}

TEST(cAbstractIOBlockDeviceTest, SizeIsRememberedUntilTouchedAndKeepsThePosition) {
    cMemoryDevice device("abcdef");
    device.position = 2;
    EXPECT_EQ(device.size(false), 6u);
    EXPECT_EQ(device.position, 2u);
    device.bytes += "gh";
    EXPECT_EQ(device.size(false), 6u); // remembered
    EXPECT_EQ(device.size(true), 8u);
    device.bytes += "ij";
    device.touchSize();
    const unsigned int seeks = device.seeks;
    EXPECT_EQ(device.size(false), 10u);
    EXPECT_GT(device.seeks, seeks);
    EXPECT_EQ(device.position, 2u);
    EXPECT_EQ(device.bytesLeft(), 8u);
    EXPECT_FALSE(device.eof());
    device.position = 10;
    EXPECT_TRUE(device.eof());
    device.position = 12;
    EXPECT_EQ(device.bytesLeft(), 0u);

    EXPECT_THROW(device.setSize(3), kstd::cBugException);
    EXPECT_THROW(device.proxySetSize(3), kstd::cBugException);
}

TEST(cAbstractIOBlockDeviceTest, CopiesAndSwapsCarryTheCacheButNotTheLink) {
    cMemoryDevice a("0123456789");
    a.setPreferredBlockSize(7);
    a.proxyAt(0) = 'A';
    cMemoryDevice b(a); // the memory device copies its bytes; dirty bytes were written first
    EXPECT_EQ(a.bytes, "A123456789");
    EXPECT_EQ(b.bytes, "A123456789");
    EXPECT_EQ(b.proxyPreferredBlockSize(), 7u);
    b.proxyAt(1) = 'B';
    b.flush();
    EXPECT_EQ(b.bytes, "AB23456789");
    EXPECT_EQ(a.bytes, "A123456789");

    cMemoryDevice c("xyz");
    c.swap(a); // caches swap, each stays linked to its own device
    EXPECT_EQ(c.proxyPreferredBlockSize(), 7u);
    EXPECT_EQ(a.proxyPreferredBlockSize(), 65536u);
    a.touchSize();
    EXPECT_EQ(static_cast<const cMemoryDevice&>(a).proxyAt(2), '2');
}
