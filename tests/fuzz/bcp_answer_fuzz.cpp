// libFuzzer target: arbitrary datagrams through the BCP answer reader. The datagram is read
// from an exact-size copy, so that any read past its end is caught; the parts must be the
// datagram's own bytes in place.
#include "lib_progunit/lcprogunitmgm/cbcprotocol.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65507)
        return 0;
    const std::vector<char> datagram(data, data + size);
    cBCProtocol::cAnswer answer;
    const bool isAnswer = cBCProtocol::readAnswer(
        datagram.data(), static_cast<unsigned int>(size), 0xCE, answer);
    if (!isAnswer) {
        if (size >= 2 && data[0] != 0xCE)
            std::abort();
        return 0;
    }
    if (size < 2 || data[0] == 0xCE || answer.ok != (data[0] == '1'))
        std::abort();
    const std::size_t idLength = answer.id.length();
    const std::size_t textLength = answer.text.length();
    if (idLength == 0)
        return textLength == 0 ? 0 : (std::abort(), 0);
    if (1 + idLength + textLength > size ||
        std::memcmp(answer.id.c_str(), data + 1, idLength) != 0 ||
        std::memchr(answer.text.c_str(), 0, textLength) != nullptr)
        std::abort();
    if (textLength != 0 && (data[1 + idLength] != ' ' ||
                            std::memcmp(answer.text.c_str(), data + 2 + idLength, textLength) != 0))
        std::abort();
    return 0;
}
