// cBridgeFrameWriter: a bridge frame written by the binary writer, length patched at the end.
#include "kov_cc/kov_bridge/bridge/cbridgeframewriter.h"

#include "kov_core/sa/binaryle.h"

namespace {

/// Offset of the payload length: behind its type id.
constexpr unsigned int cLengthOffset = 4;
constexpr unsigned int cHeaderSize = 16;
/// The frame buffer grows from 2^12 bytes, then geometrically.
constexpr unsigned int cGrowStep = 12;

kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& prepared(
    kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& bytes) {
    bytes.setFitOnErase(false);
    bytes.setGrowStep(cGrowStep);
    return bytes;
}

} // namespace

cBridgeFrameWriter::cBridgeFrameWriter(unsigned int type, Form form)
    : mWriter(ksa::cSerializeBinary::tByteRef(prepared(mBytes), 0)) {
    mWriter.store(0U);
    mWriter.store(type);
    if (form == WithPayload)
        mWriter.store(type);
}

void cBridgeFrameWriter::finish(tByteArray& out) {
    // The writer appended to mBytes from offset 0, so it holds exactly the frame.
    out.swap(mBytes);
    ksa::le::putU32(out.data() + cLengthOffset, out.length() - cHeaderSize);
}
