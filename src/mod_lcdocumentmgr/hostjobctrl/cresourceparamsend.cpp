// The parameter sender: its Meta fields.
#include "mod_lcdocumentmgr/hostjobctrl/cresourceparamsend.h"

#include "kov_core/sa/cserializebinary.h"

cResourceParamSend::cResourceParamSend()
    : cResourceParamSend(kstd::cAsciiString(), 0, tBytes(), 0) {}

cResourceParamSend::cResourceParamSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                                       const tBytes& bytes, std::uint32_t dataBlockSize)
    : cResourceParamSend(identifier, id, kstd::tSharedObject<tBytes>(new tBytes(bytes)),
                         dataBlockSize) {}

cResourceParamSend::cResourceParamSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                                       const kstd::tSharedObject<tBytes>& bytes,
                                       std::uint32_t dataBlockSize)
    : cResourceDataSend(identifier, "ResourceParam", id, dataBlockSize, false), mData(bytes) {}

void cResourceParamSend::writeMeta(ksa::cSerializeBinary& s, std::uint32_t offset,
                                   bool last) const {
    s.newLabel("Length").store(static_cast<unsigned int>(total()));
    s.newLabel("Offset").store(static_cast<unsigned int>(offset));
    s.newLabel("LastPart").store(last);
}
