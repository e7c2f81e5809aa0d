// cAbstractIODevice: text lines read byte by byte from a stream (line ends, retained ends,
// timeouts) and written as text plus the caller's line end.
#include "iotesthelpers.h"
#include "kov_core/io/cabstractiodevice.h"
#include "kov_core/io/cioexceptions.h"
#include "kov_core/pi/csystime.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/std/cruntimeexception.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

using tByteArray = kio::cAbstractIODevice::tByteArray;

/// Reads from a fixed text, records writes; can wait for the clock before each read after
/// the first, and can refuse writes beyond a byte budget.
class cStreamDevice : public kio::cAbstractIODevice {
public:
    explicit cStreamDevice(std::string input) : mInput(std::move(input)) {}

    std::uint64_t read(void* buffer, std::uint64_t count) override {
        if (mWaitMs != 0 && mPos != 0) {
            const std::uint64_t start = kpi::cSysTime::utcTime().toMSec();
            while (kpi::cSysTime::utcTime().toMSec() < start + mWaitMs) {
            }
        }
        const std::uint64_t n = std::min<std::uint64_t>(count, mInput.size() - mPos);
        std::memcpy(buffer, mInput.data() + mPos, n);
        mPos += n;
        return n;
    }
    std::uint64_t write(const void* data, std::uint64_t count) override {
        const std::uint64_t n = std::min<std::uint64_t>(count, mWriteBudget);
        mWriteBudget -= n;
        output.append(static_cast<const char*>(data), n);
        return n;
    }

    std::string output;
    unsigned int mWaitMs = 0;
    std::uint64_t mWriteBudget = UINT64_MAX;

private:
    std::string mInput;
    std::size_t mPos = 0;
};

std::string str(const tByteArray& a) { return std::string(a.data(true), a.length()); }

tByteArray bytes(const char* text) { return tByteArray(text, std::strlen(text)); }

} // namespace

TEST(cAbstractIODeviceTest, LinesEndAtCrOrLfAndSkipEmptyLines) {
    cStreamDevice device("ab\r\n\r\ncd");
    tByteArray line;
    EXPECT_TRUE(device.readTextLine(line, 0));
    EXPECT_EQ(str(line), "ab");
    EXPECT_FALSE(device.readTextLine(line, 0)); // the data ended
    EXPECT_EQ(str(line), "cd");
    EXPECT_FALSE(device.readTextLine(line, 0));
    EXPECT_EQ(str(line), "");
}

TEST(cAbstractIODeviceTest, LinesWithGivenEndRemoveOrRetainIt) {
    const struct {
        const char* input;
        const char* end;
        bool retain;
        const char* first;
        const char* second;
    } rows[] = {
        {"ab\r\ncd", "\r\n", false, "ab", "cd"}, {"ab\r\ncd", "\r\n", true, "ab\r\n", "cd"},
        {"a\rb\r\n", "\r\n", false, "a\rb", ""}, // a lone CR is data
        {"abc", "", false, "abc", ""},           // an empty end never matches
        {"x--y--", "--", false, "x", "y"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.input);
        cStreamDevice device(r.input);
        tByteArray line;
        device.readTextLine(line, bytes(r.end), r.retain);
        EXPECT_EQ(str(line), r.first);
        device.readTextLine(line, bytes(r.end), r.retain, 60000);
        EXPECT_EQ(str(line), r.second);
    }
}

TEST(cAbstractIODeviceTest, TimedReadsThrowOnceTheTimeHasPassed) {
    {
        // A zero timeout is no exemption for the line-end form: the second byte comes late.
        cStreamDevice device("abc\n");
        device.mWaitMs = 2;
        tByteArray line;
        try {
            device.readTextLine(line, bytes("\n"), false, 0);
            FAIL() << "no timeout";
        } catch (const kstd::cRuntimeException& e) {
            EXPECT_EQ(kovtest::messageOf(e), "Timeout while i/o operation after 0 milliseconds!");
        }
    }
    {
        // For the CR/LF form 0 means no limit.
        cStreamDevice device("abc\n");
        device.mWaitMs = 2;
        tByteArray line;
        EXPECT_TRUE(device.readTextLine(line, 0));
        EXPECT_EQ(str(line), "abc");
    }
    {
        cStreamDevice device("abc\n");
        device.mWaitMs = 3;
        tByteArray line;
        EXPECT_THROW(device.readTextLine(line, 1), kstd::cRuntimeException);
    }
}

TEST(cAbstractIODeviceTest, WriteTextLineWritesTextThenLineEnd) {
    cStreamDevice device("");
    device.writeTextLine(kstd::cAsciiString("abc"), kstd::cAsciiString("\r\n"));
    const kstd::cConstCStringRef text("0123456789");
    device.writeTextLine(cStreamDevice::tConstByteRef(text, 2, 3), kstd::cAsciiString("|"));
    EXPECT_EQ(device.output, "abc\r\n234|");

    device.mWriteBudget = 4;
    try {
        device.writeTextLine(kstd::cAsciiString("abcdef"), kstd::cAsciiString("\n"));
        FAIL() << "short write not reported";
    } catch (const kstd::cRuntimeException& e) {
        EXPECT_EQ(kovtest::messageOf(e), "Unable to write 6 bytes!");
    }
}
