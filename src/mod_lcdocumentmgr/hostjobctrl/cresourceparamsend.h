// cResourceParamSend: sends the serialized value of a document parameter to the programmer
// device in parts.
#pragma once

#include "mod_lcdocumentmgr/hostjobctrl/cresourcedatasend.h"
#include "mod_lcdocumentmgr/hostjobctrl/cresourcehandles.h"

/// Sends the bytes of one parameter, at most the block size per part; Meta holds Length,
/// Offset and LastPart, the data context is "ParamData". Keeps the bytes shared for its
/// whole life. Type "ResourceParam", transfer type "send". A finished sender refuses
/// another part with "No parameter resource data part available. (#1) ".
class cResourceParamSend : public cResourceDataSend {
public:
    /// Empty identifier, id 0, own empty bytes, block size 0: only for asking the type.
    cResourceParamSend();
    /// Copies bytes into a shared array of its own.
    cResourceParamSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                       const tBytes& bytes, std::uint32_t dataBlockSize);
    /// Shares bytes (an empty handle fails the assertion "msoBAOrigin").
    cResourceParamSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                       const kstd::tSharedObject<tBytes>& bytes, std::uint32_t dataBlockSize);

protected:
    const tBytes& bytes() const override { return mData.origin(); }
    void writeMeta(ksa::cSerializeBinary& s, std::uint32_t offset, bool last) const override;

private:
    cByteArrayHndConst mData;
};
