// cBridgeFrameWriter: writes one bridge frame: the 16-byte header, the repeated packet type
// and the body, with the payload length filled in at the end.
#pragma once

#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/tarray.h"

/// Owns its binary writer, which writes into a buffer of the frame's own: the writer's own
/// array starts at 256 KiB, far more than most frames need. The header's length is written
/// as 0 and set by finish() to the serialized size minus 16.
class cBridgeFrameWriter {
public:
    using tByteArray = kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>;

    /// Bare: the header alone (N = 0), as the component-list request is sent.
    enum Form { WithPayload, Bare };

    /// Writes the header (length 0, type) and, unless bare, the repeated type.
    explicit cBridgeFrameWriter(unsigned int type, Form form = WithPayload);

    /// The writer of the body; every context opened on it must be released before finish.
    [[nodiscard]] ksa::cSerializeBinary& writer() noexcept { return mWriter; }
    /// Swaps the frame's bytes into out and fills in the payload length; the frame is done.
    void finish(tByteArray& out);

private:
    tByteArray mBytes;
    ksa::cSerializeBinary mWriter;
};
