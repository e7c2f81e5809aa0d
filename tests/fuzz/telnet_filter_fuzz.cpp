// libFuzzer target: arbitrary byte blocks through the telnet client's receive filter, before
// and after the command was sent, and the split of the collected text into output and exit
// status. Each block is a length byte and that many bytes; the first byte says after which
// block line ends are kept. Checks what the filter promises and that nothing crashes.
#include "silentdebugout.h"
#include "telnet/libtelnet/ctelnetclient.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (kovfuzz::silenceDebugOutput(), true);
    static_cast<void>(silenced);
    if (size < 1)
        return 0;
    const unsigned int keepFrom = data[0] & 0x0F;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    std::size_t left = size - 1;
    kstd::cAsciiString text;
    for (unsigned int block = 0; left > 0; ++block) {
        const unsigned int n = static_cast<unsigned int>(
            std::min<std::size_t>(static_cast<std::uint8_t>(*bytes), left - 1));
        ++bytes;
        --left;
        const bool keep = block >= keepFrom;
        const unsigned int before = text.length();
        cTelnetClient::filterBlock(bytes, n, keep, text);
        // A block never grows the text by more than its size, nor shrinks what came before;
        // without line ends kept, none of its bytes reaches the text as CR or LF.
        if (text.length() > before + n || text.length() < before)
            __builtin_trap();
        if (!keep && (std::memchr(text.c_str() + before, '\r', text.length() - before) ||
                      std::memchr(text.c_str() + before, '\n', text.length() - before)))
            __builtin_trap();
        bytes += n;
        left -= n;
    }
    int status = -7;
    kstd::cAsciiString output(text);
    if (cTelnetClient::splitResult(output, "ls;A=$?; echo; echo $A; exit;", status)) {
        if (output.length() > text.length())
            __builtin_trap();
    } else if (status != -7 || !(output == text)) {
        __builtin_trap();
    }
    return 0;
}
