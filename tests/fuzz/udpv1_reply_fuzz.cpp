// libFuzzer target: arbitrary datagrams through the UDP v1 reply reader and the MAC parser.
// The datagram is read from an exact-size copy, so that any read past its end is caught; an
// accepted reply's texts must be bytes of the datagram and a sound MAC only hexadecimal digits
// and colons.
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1reply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65507)
        return 0;
    const std::vector<char> datagram(data, data + size);
    cUDPv1Reply reply;
    if (!reply.read(datagram.data(), static_cast<std::uint32_t>(size)))
        return 0;
    const std::string_view all(datagram.data(), size);
    const std::string_view text(reply.text.c_str(), reply.text.length());
    const std::string_view pair(reply.pairText.c_str(), reply.pairText.length());
    if (size < 14 || text.size() + pair.size() + 14 > size ||
        all.find(text) == std::string_view::npos || all.find(pair) == std::string_view::npos)
        std::abort();
    if (!reply.parse())
        return 0;
    const std::string_view mac(reply.mac.c_str(), reply.mac.length());
    if (mac.size() > 32 || mac.find_first_not_of("0123456789abcdefABCDEF:") != mac.npos ||
        text.find(mac) == std::string_view::npos)
        std::abort();
    if (reply.model() > 3 || (mac.empty() && reply.model() != 1))
        std::abort();
    return 0;
}
