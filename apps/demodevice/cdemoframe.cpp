// The frame protocol of the demo device: header, frame building and the bounded reader.
#include "demodevice/cdemoframe.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cabstractexception.h"

namespace {

bool isCall(std::uint32_t row) { return row >= 1 && row <= 14; }
bool isReport(std::uint32_t row) { return row >= 21 && row <= 24; }

} // namespace

void demoWriteHeader(ksa::cSerializeBinary& s, const cDemoHeader& header) {
    s.newLabel("Kind").store(static_cast<unsigned int>(header.kind));
    s.newLabel("Seq").store(static_cast<unsigned int>(header.seq));
    s.newLabel("Row").store(static_cast<unsigned int>(header.row));
}

cDemoHeader demoReadHeader(ksa::cAbstractDeserializer& d) {
    unsigned int kind = 0;
    unsigned int seq = 0;
    unsigned int row = 0;
    try {
        d.findLabel("Kind").load(kind);
        d.findLabel("Seq").load(seq);
        d.findLabel("Row").load(row);
    } catch (const kstd::cAbstractException& e) {
        cDemoDeviceExceptions::throwBadFrame("no readable header", &e);
    }
    const bool known = (kind == static_cast<unsigned int>(eDemoKind::Call) && isCall(row)) ||
                       (kind == static_cast<unsigned int>(eDemoKind::Answer) && isCall(row)) ||
                       (kind == static_cast<unsigned int>(eDemoKind::Report) && isReport(row));
    if (!known)
        cDemoDeviceExceptions::throwBadFrame("unknown kind or row");
    return {static_cast<eDemoKind>(kind), seq, static_cast<eDemoRow>(row)};
}

tDemoBytes demoFrame(const tDemoBytes& payload) {
    if (payload.size() > cDemoFrameLimit)
        cDemoDeviceExceptions::throwFrameTooLong(payload.size(), cDemoFrameLimit);
    tDemoBytes frame;
    frame.appendElements(4);
    ksa::le::putU32(frame.data(), payload.size());
    if (payload.size() != 0)
        frame.append(payload.data(), payload.size());
    return frame;
}

std::uint32_t demoFrameLength(const char* prefix) {
    const std::uint32_t length = ksa::le::getU32(prefix);
    if (length > cDemoFrameLimit)
        cDemoDeviceExceptions::throwFrameTooLong(length, cDemoFrameLimit);
    return length;
}

ksa::cSerializeBinary::tByteRef cDemoFrameWriter::start(tDemoBytes& frame) {
    frame.setFitOnErase(false);
    frame.truncate(0);
    frame.appendElements(4);
    return ksa::cSerializeBinary::tByteRef(frame, 4);
}

cDemoFrameWriter::cDemoFrameWriter(tDemoBytes& frame, const cDemoHeader& header)
    : mFrame(frame), mOut(start(frame)) {
    demoWriteHeader(mOut, header);
}

void cDemoFrameWriter::finish(std::uint32_t following) {
    // The written length cut to the position.
    const std::uint64_t length = std::uint64_t{mOut.data().length()} + following;
    if (length > cDemoFrameLimit)
        cDemoDeviceExceptions::throwFrameTooLong(length, cDemoFrameLimit);
    ksa::le::putU32(mFrame.data(), static_cast<std::uint32_t>(length));
}

tDemoBytesView cDemoFrameWriter::payload() const {
    return tDemoBytesView(mFrame, 4, mFrame.length() - 4);
}

void cDemoFrameReader::append(const char* data, unsigned int size) {
    if (size == 0)
        return;
    if (mPos != 0) {
        // Only the tail of one unfinished frame moves: taken payloads are dropped here.
        mBuffer.erase(0, mPos);
        mPos = 0;
    }
    mBuffer.append(data, size);
}

bool cDemoFrameReader::next(tDemoBytesView& payload) {
    if (mFailed)
        cDemoDeviceExceptions::throwBadFrame("stream failed before");
    const unsigned int left = mBuffer.size() - mPos;
    if (left < 4)
        return false;
    // A refused prefix leaves the reader failed.
    mFailed = ksa::le::getU32(mBuffer.data() + mPos) > cDemoFrameLimit;
    const std::uint32_t length = demoFrameLength(mBuffer.data() + mPos);
    if (left - 4 < length)
        return false;
    payload = tDemoBytesView(mBuffer, mPos + 4, length);
    mPos += 4 + length;
    return true;
}
