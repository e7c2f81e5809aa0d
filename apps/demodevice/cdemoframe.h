// The demo device's frame protocol: each frame is a 32-bit little-endian length followed by
// that many bytes of binary serialization: a header (kind, sequence number, row of the
// device interface table) and the row's arguments in table order.
#pragma once

#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/tarray.h"
#include "kov_core/std/tconstarrayref.h"

#include <cstdint>

namespace ksa {
class cAbstractDeserializer;
} // namespace ksa

using tDemoBytes = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;
using tDemoBytesView = kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>;

/// The rows of the device interface table that travel in frames: calls 1-14 go from the
/// host to the device, reports 21-24 from the device to the host.
enum class eDemoRow : std::uint32_t {
    DeviceInfo = 1,
    IOCTL = 2,
    ActionStart = 3,
    ActionCancel = 4,
    GetActionState = 5,
    DeviceState = 6,
    ResourceRequest = 7,
    ResourceCheck = 8,
    ResourceChanged = 9,
    ResourceSend = 10,
    ResourceFetch = 11,
    ResourceIOCTL = 12,
    PropertiesRequest = 13,
    PropertiesStore = 14,
    SendActionState = 21,
    SendMessage = 22,
    DeviceStateChanged = 23,
    ResourceRequestReport = 24, ///< the device asks for a resource (document, name, request)
};

/// What a frame carries. A call is answered by exactly one answer of the same sequence
/// number; a report is not answered.
enum class eDemoKind : std::uint32_t { Call = 0, Answer = 1, Report = 2 };

/// The largest payload a frame may announce; larger announcements end the stream.
inline constexpr std::uint32_t cDemoFrameLimit = 1U << 20;

/// The header every frame payload starts with.
struct cDemoHeader {
    eDemoKind kind = eDemoKind::Call;
    std::uint32_t seq = 0;
    eDemoRow row = eDemoRow::DeviceInfo;
};

/// Starts a payload in s (which must be empty): writes the header labels.
void demoWriteHeader(ksa::cSerializeBinary& s, const cDemoHeader& header);
/// Reads the header from the start of a payload. A call must name rows 1-14, a report rows
/// 21-24; otherwise, and when the header cannot be read, cDemoDeviceExceptions::throwBadFrame.
[[nodiscard]] cDemoHeader demoReadHeader(ksa::cAbstractDeserializer& d);
/// The frame of payload: the length prefix and the bytes. Payloads above cDemoFrameLimit
/// fail with cDemoDeviceExceptions::throwFrameTooLong.
[[nodiscard]] tDemoBytes demoFrame(const tDemoBytes& payload);
/// The payload length that the 4-byte length prefix at prefix announces; above
/// cDemoFrameLimit it fails with cDemoDeviceExceptions::throwFrameTooLong.
[[nodiscard]] std::uint32_t demoFrameLength(const char* prefix);

/// Writes one frame in place into a caller's array: the 4 bytes of the length prefix, then
/// the payload through out(), which writes into the array behind them. The array keeps its
/// pool, so a reused array makes no allocation per frame. Borrows the array.
class cDemoFrameWriter {
public:
    /// Empties frame (its pool kept) and writes the prefix's place and header.
    cDemoFrameWriter(tDemoBytes& frame, const cDemoHeader& header);
    cDemoFrameWriter(const cDemoFrameWriter&) = delete;
    cDemoFrameWriter& operator=(const cDemoFrameWriter&) = delete;

    /// Writes the payload behind the header.
    [[nodiscard]] ksa::cSerializeBinary& out() noexcept { return mOut; }
    /// Fills in the length prefix: the frame is complete, or, with following bytes, its
    /// head, which following more bytes sent behind it complete. A payload above
    /// cDemoFrameLimit fails with cDemoDeviceExceptions::throwFrameTooLong, a context left
    /// open with the serializer's error.
    void finish(std::uint32_t following = 0);
    /// The payload written so far, in the frame.
    [[nodiscard]] tDemoBytesView payload() const;

private:
    /// Empties frame for a new frame and gives the place of its payload.
    static ksa::cSerializeBinary::tByteRef start(tDemoBytes& frame);

    tDemoBytes& mFrame;
    ksa::cSerializeBinary mOut;
};

/// Splits a byte stream from the network into frame payloads. Holds at most one frame and
/// the bytes received with it: a length prefix above cDemoFrameLimit is refused before its
/// payload is buffered. Cost is linear in the bytes appended.
class cDemoFrameReader {
public:
    /// Appends received bytes; drops the payloads already taken.
    void append(const char* data, unsigned int size);
    /// Takes the next complete payload into payload (valid until the next append) and
    /// returns true; false when none is complete. A prefix above the limit throws
    /// cDemoDeviceExceptions::throwFrameTooLong, and the reader stays failed.
    bool next(tDemoBytesView& payload);
    /// Bytes received that no taken payload covers.
    [[nodiscard]] unsigned int pending() const noexcept { return mBuffer.size() - mPos; }

private:
    tDemoBytes mBuffer;
    unsigned int mPos = 0;
    bool mFailed = false;
};
