// libFuzzer target: arbitrary bytes through one buffer file reader (the format class comes
// from KOV_FUZZ_FORMAT, its header from KOV_FUZZ_HEADER), probed and loaded into a 64 KiB
// buffer, replacing its content or merged over it (bit 0 of the first byte), whole or
// through a read window (bit 1, the window taken from the next four bytes). Bad input must
// end in a framework exception, never a crash, a hang or a huge allocation.
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "lib_vmm/layout/cvmmmemorymodels.h"
#include KOV_FUZZ_HEADER
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    if (size < 1)
        return 0;
    const bool merge = (data[0] & 1) != 0;
    const bool window = (data[0] & 2) != 0 && size >= 5;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    std::size_t skip = 1;
    if (window) {
        offset = std::uint32_t(data[1]) << 8 | data[2];
        length = std::uint32_t(data[3]) << 8 | data[4];
        skip = 5;
    }
    cByteArray bytes;
    bytes.append(reinterpret_cast<const char*>(data + skip),
                 static_cast<unsigned int>(size - skip));
    cVMMPhysical buffer(kstd::tAutoPtr<cVMMAbstractMemoryModel>(new cVMM16BitFast), char(0xFF));
    buffer.setBlock(0x100, "resident", 8);
    KOV_FUZZ_FORMAT format;
    kstd::cAsciiString text;
    try {
        static_cast<void>(format.probe(cVMMFileData(bytes, 0)));
        format.load(cVMMFileData(bytes, 0), buffer, offset, length, text,
                    merge ? cVMMLoadKeepContent : 0);
    } catch (const kstd::cAbstractException&) {
    }
    return 0;
}
