// The file sender: its checksum and Meta fields.
#include "mod_lcdocumentmgr/hostjobctrl/cresourcefilesend.h"

#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"

namespace {
const char* const cSourceFile = "mod_lcdocumentmgr/hostjobctrl/cresourcefilesend";
}

cResourceFileSend::cResourceFileSend()
    : cResourceDataSend(kstd::cAsciiString(), "ResourceFile", 0, 0, true),
      mData(kstd::tSharedObject<tBytes>(new tBytes)) {}

cResourceFileSend::cResourceFileSend(const kstd::cAsciiString& identifier, std::uint32_t id,
                                     const kstd::tSharedObject<tBytes>& bytes,
                                     const kucs::cString& fileName, std::uint32_t dataBlockSize)
    : cResourceDataSend(identifier, "ResourceFile", id, dataBlockSize, true), mData(bytes),
      msFileName(fileName) {
    if (dataBlockSize == 0)
        kstd::cSTDExceptions::throwAssertionFailed("muiDataBlockSize", cSourceFile, __LINE__);
    mui64FileCheckSum = checksum();
}

void cResourceFileSend::writeMeta(ksa::cSerializeBinary& s, std::uint32_t offset,
                                  bool last) const {
    s.newLabel("FileName").store(msFileName);
    s.newLabel("FileCheckSum").store(mui64FileCheckSum);
    s.newLabel("FileSize").store(static_cast<unsigned int>(total()));
    s.newLabel("Offset").store(static_cast<unsigned int>(offset));
    s.newLabel("LastPart").store(last);
}
