// cBridgeFrameWriter: a bridge frame written by the binary writer, length patched at the end.
#include "kov_cc/kov_bridge/bridge/cbridgeframewriter.h"

#include "kov_core/sa/binaryle.h"

namespace {

/// Offset of the payload length: behind its type id.
constexpr unsigned int cLengthOffset = 4;
constexpr unsigned int cHeaderSize = 16;

} // namespace

cBridgeFrameWriter::cBridgeFrameWriter(unsigned int type, Form form) {
    mWriter.store(0U);
    mWriter.store(type);
    if (form == WithPayload)
        mWriter.store(type);
}

void cBridgeFrameWriter::finish(tByteArray& out) {
    mWriter.swapData(out);
    ksa::le::putU32(out.data() + cLengthOffset, out.length() - cHeaderSize);
}
