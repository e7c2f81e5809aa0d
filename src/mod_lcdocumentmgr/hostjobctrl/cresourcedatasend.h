// cResourceDataSend: the common part of the parameter and the file sender, which cut a byte
// array into parts of at most the block size.
#pragma once

#include "mod_lcdocumentmgr/hostjobctrl/cabstractresourcesendobject.h"

#include <cstdint>

namespace ksa {
class cSerializeBinary;
}

/// Sends the bytes of bytes() part by part: Header, Meta (written by writeMeta) and a data
/// context under the label given at construction. Counts the bytes and parts sent; the
/// errors name the parameter or the file, as chosen at construction.
class cResourceDataSend : public cAbstractResourceSendObject {
public:
    /// Writes and emits the next part. Finished, or no byte fits into a part (block size
    /// 0): the "no part available" error; counts past the size: the bug errors.
    void sendPart(const kstd::cAsciiString& docId) override;
    /// False before the first part; then whether all bytes are sent.
    bool isFinished() override;
    bool isCanceled() override { return mbCanceled; }
    void cancel() override { mbCanceled = true; }
    /// Sent bytes * 100 / size; for size 0, 100 once a part went out, else 0.
    std::uint32_t progress() override;
    /// CRC-16 of all bytes.
    std::uint64_t checksum() override;

protected:
    cResourceDataSend(const kstd::cAsciiString& identifier, const kstd::cAsciiString& type,
                      std::uint32_t id, std::uint32_t dataBlockSize, bool file);

    [[nodiscard]] virtual const tBytes& bytes() const = 0;
    /// Writes the Meta fields of a part at offset.
    virtual void writeMeta(ksa::cSerializeBinary& s, std::uint32_t offset, bool last) const = 0;
    [[nodiscard]] std::uint32_t total() const { return bytes().length(); }

private:
    [[noreturn]] void throwNoPart() const;

    bool mbCanceled = false;
    std::uint32_t muiDataBlockSize;
    std::uint32_t muiSentBytes = 0;
    std::uint32_t muiPartsSent = 0;
    bool mbFile;
};
