// cPosixFileImpl: the stream modes of the open modes, the block-device link (swapBD), and
// a failing last write-back that still closes the file.
#include "iotesthelpers.h"
#include "kov_core/io/cfs.h"
#include "kov_core/pi/platform/dependend/native_posix/cposixfileimpl.h"
#include "kov_core/std/cruntimeexception.h"

#include <gtest/gtest.h>
#include <string>

using kpi::cPosixFileImpl;

TEST(cPosixFileImplTest, OpenModesMapToStreamModes) {
    const struct {
        int open;
        int create;
        int write;
        const char* mode;
    } rows[] = {
        {0, 0, 0, "rb"},  {0, 1, 1, "rb"},  {0, 2, 1, "rb"},  // reading ignores the rest
        {1, 0, 0, "ab"},  {2, 2, 0, "a+b"}, {1, 7, 0, "a+b"}, // append
        {2, 0, 1, "wb"},  {1, 2, 1, "w+b"}, {2, 2, 9, "w+b"}, // start empty
        {1, 1, 0, "abx"}, {2, 1, 1, "wbx"},                   // exclusive: O_EXCL
        {3, 2, 1, "b"},   {-1, 0, 0, "b"},                    // no such open mode
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        EXPECT_EQ(cPosixFileImpl::modeString(static_cast<kio::OpenMode>(r.open),
                                             static_cast<kio::CreateMode>(r.create),
                                             static_cast<kio::WriteMode>(r.write)),
                  r.mode);
    }
}

TEST(cPosixFileImplTest, SwapBDExchangesTheDevicesWorkedFor) {
    kio::cFs& fs = kpi::system().fileSystem;
    kovtest::cMemoryDevice a("aaaa");
    kovtest::cMemoryDevice b("bbbb");
    cPosixFileImpl forA(fs, a);
    cPosixFileImpl forB(fs, b);
    a.proxyAt(0) = 'A';
    b.proxyAt(0) = 'B';
    forA.swapBD(forB);
    forB.flush(); // now works for a
    EXPECT_EQ(a.bytes, "Aaaa");
    EXPECT_EQ(b.bytes, "bbbb");
    forA.flush();
    EXPECT_EQ(b.bytes, "Bbbb");
}

TEST(cPosixFileImplTest, FailingLastWriteBackStillClosesTheFile) {
    const kovtest::cTempDir dir;
    kovtest::writeFile(dir.path("f"), "0123456789");
    kovtest::cMemoryDevice device("0123456789");
    {
        cPosixFileImpl impl(kpi::system().fileSystem, device);
        impl.open(dir.str("f"), kio::OpenWrite, kio::CreateUpdate, kio::WriteAppend, true);
        device.proxyAt(4) = 'X';
        device.writeLimit = 0;
        try {
            impl.close();
            FAIL() << "lost write-back reported as success";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::messageOf(e), "Unable to write 6 bytes!");
        }
        EXPECT_THROW((void)impl.pos(), kstd::cRuntimeException); // the stream is closed

        // Still dirty: the destructor's write-back fails again and is reported.
        const kovtest::cDebugCapture capture;
        {
            cPosixFileImpl doomed(kpi::system().fileSystem, device);
            doomed.open(dir.str("f"), kio::OpenRead, kio::CreateNone, kio::WriteAppend, true);
        }
        EXPECT_NE(capture.text().find("Unable to write 6 bytes!"), std::string::npos)
            << capture.text();
        device.writeLimit = UINT64_MAX;
        device.flush();
    }
    EXPECT_EQ(device.bytes, "0123X56789");
}
