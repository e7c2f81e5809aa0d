// libFuzzer target: arbitrary bytes as a patch fragment, applied in the mode chosen by the
// first byte to a buffer that already holds some pages. Bad input must end in a framework
// exception, never a crash, a hang or a huge allocation.
#include "kov_core/std/cabstractexception.h"
#include "lib_vmm/core/cvmmpatchstream.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    if (size < 1)
        return 0;
    const auto mode = static_cast<cVMMPatchStream::ApplyMode>(data[0] % 3);
    cVMMByteArray fragment;
    fragment.append(reinterpret_cast<const char*>(data + 1), static_cast<unsigned int>(size - 1));
    cVMM target;
    target.setBlock(0x1000, "resident", 8);
    target.setByte(0xFFFFFFFFu, 't');
    try {
        cVMMPatchStream::applyFragment(target, fragment, mode);
    } catch (const kstd::cAbstractException&) {
    }
    return 0;
}
