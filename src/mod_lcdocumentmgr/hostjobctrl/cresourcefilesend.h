// cResourceFileSend: sends the bytes of a document file to the programmer device in parts,
// with the file's name, size and checksum in every part.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcedatasend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcehandles.h"

/// Sends the bytes of one file, at most the block size per part; Meta holds FileName,
/// FileCheckSum, FileSize, Offset and LastPart, the data context is "FileData". Shares the
/// bytes; the checksum is computed once at construction. Type "ResourceFile", transfer type
/// "send". A finished sender refuses another part with "No file resource data part
/// available.".
class cResourceFileSend : public cResourceDataSend {
public:
    /// Empty identifier, id 0, own empty bytes, empty name, checksum 0, block size 0.
    cResourceFileSend();
    /// A block size of 0 fails the assertion "muiDataBlockSize".
    cResourceFileSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                      const kstd::tSharedObject<tBytes>& bytes, const kucs::cString& fileName,
                      std::uint32_t dataBlockSize);

    [[nodiscard]] std::uint64_t fileCheckSum() const noexcept { return mui64FileCheckSum; }

protected:
    const tBytes& bytes() const override { return mData.origin(); }
    void writeMeta(ksa::cSerializeBinary& s, std::uint32_t offset, bool last) const override;

private:
    cByteArrayHnd mData;
    kucs::cString msFileName;
    std::uint64_t mui64FileCheckSum = 0;
};
