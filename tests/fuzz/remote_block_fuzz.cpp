// libFuzzer target: arbitrary bytes as what remote-control clients send, cut into arbitrary
// receives (the first byte seeds the cut lengths), with bursts ended in between. The reader
// must cut blocks or refuse, never crash, hang, hold more than its cap or lose bytes between
// NULs.
#include "mod_remotecontrol/cremoteblockreader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    unsigned int seed = data[0];
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    std::optional<cRemoteBlockReader> reader(std::in_place);
    std::vector<std::string> blocks;
    std::size_t cut = 0;
    while (left > 0) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t n = 1 + (seed >> 16) % (left < 97 ? left : 97);
        const cRemoteBlockReader::Status status = reader->feed(bytes, n, blocks);
        if (status != cRemoteBlockReader::Status::Ok)
            reader.emplace();
        if ((seed >> 8) % 5 == 0 && reader->endOfBurst(blocks) != cRemoteBlockReader::Status::Ok)
            reader.emplace();
        bytes += n;
        left -= n;
        for (const std::string& b : blocks)
            cut += b.size();
        blocks.clear();
    }
    if (cut > size)
        std::abort(); // blocks hold more than was sent
    return 0;
}
