// libFuzzer target: arbitrary bytes through the buffer reader, with or without labels (bit 0
// of the first byte) into a physical buffer or a window onto one (bit 1). Bad input must
// end in a framework exception, never a crash, a hang or a huge allocation.
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    if (size < 1)
        return 0;
    const bool labels = (data[0] & 1) != 0;
    const bool window = (data[0] & 2) != 0;
    cVMMByteArray bytes;
    bytes.append(reinterpret_cast<const char*>(data + 1), static_cast<unsigned int>(size - 1));
    ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    d.setPreferNoLabels(!labels);
    cVMM target;
    target.setBlock(0x100, "resident", 8);
    cVMMLogical view(target, 0x100, 0x1000);
    try {
        if (window)
            view << d;
        else
            target << d;
    } catch (const kstd::cAbstractException&) {
    }
    return 0;
}
