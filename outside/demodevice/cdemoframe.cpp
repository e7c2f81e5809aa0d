// The frame protocol of the demo device: header, frame building and the bounded reader.
#include "demodevice/cdemoframe.h"

#include "demodevice/cdemodeviceexceptions.h"
#include "kov_core/sa/binaryle.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cserializebinary.h"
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
    const std::uint32_t length = ksa::le::getU32(mBuffer.data() + mPos);
    if (length > cDemoFrameLimit) {
        mFailed = true;
        cDemoDeviceExceptions::throwFrameTooLong(length, cDemoFrameLimit);
    }
    if (left - 4 < length)
        return false;
    payload = tDemoBytesView(mBuffer, mPos + 4, length);
    mPos += 4 + length;
    return true;
}
