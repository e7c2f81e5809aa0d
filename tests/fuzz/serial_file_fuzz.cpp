// libFuzzer target: arbitrary bytes as a serial-number file. Reading, copying every block into a
// 64 KiB serial buffer and writing each line back must end in a framework exception or succeed,
// never crash, hang or allocate beyond the input and the buffer.
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/cstring.h"
#include "lib_vmm/core/cvmmlogical.h"
#include "lib_vmm/core/cvmmphysical.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/csvserialfile.h"
#include "mod_serialnumberprovider/csvvrkserialnumber/cvrkserialnumbercontent.h"
#include "silentdebugout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    cVrkSerialNumberContent content;
    try {
        kserial::addRows(kserial::splitRows(reinterpret_cast<const char*>(data), size), content,
                         kucs::cString("fuzz.csv"));
    } catch (const kstd::cAbstractException&) {
    }
    cVMMPhysical physical;
    cVMMLogical serialBuffer(physical, 0, 0x10000);
    for (std::uint32_t b = 1; content.block(b) != nullptr; ++b) {
        cCSVSerialDataRecordBlock& block = *content.block(b);
        block.appendState('p');
        for (std::uint32_t r = 0; r < block.recordCount(); ++r)
            static_cast<void>(block.record(r)->line());
        try {
            block.copyTo(serialBuffer);
        } catch (const kstd::cAbstractException&) {
        }
    }
    return 0;
}
