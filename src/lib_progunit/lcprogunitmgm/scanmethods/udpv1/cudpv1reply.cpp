// Reading UDP v1 replies: items, keywords of the reply text and the model of the MAC.
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1reply.h"

#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cnetworkfields.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1packet.h"

#include <string_view>

namespace {

constexpr std::string_view cIdKey = "ID:";
constexpr std::string_view cMacKey = "MAC:";

/// Calls word for every word of text: blanks separate, and the keywords stand as words of
/// their own wherever they occur.
template <typename F> void forEachWord(std::string_view text, F&& word) {
    std::size_t start = 0;
    std::size_t i = 0;
    auto flush = [&](std::size_t end) {
        if (end > start)
            word(text.substr(start, end - start));
    };
    while (i < text.size()) {
        if (text[i] == ' ') {
            flush(i);
            start = ++i;
            continue;
        }
        std::string_view key;
        if (text.substr(i, cIdKey.size()) == cIdKey)
            key = cIdKey;
        else if (text.substr(i, cMacKey.size()) == cMacKey)
            key = cMacKey;
        if (!key.empty()) {
            flush(i);
            word(key);
            i += key.size();
            start = i;
            continue;
        }
        ++i;
    }
    flush(i);
}

unsigned int hexValue(char c) noexcept {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned int>(c - 'a' + 10);
    return static_cast<unsigned int>(c - 'A' + 10);
}

} // namespace

bool cUDPv1Reply::read(const char* data, std::uint32_t size) {
    if (size < 4)
        return false;
    cUDPv1Packet packet(data, size);
    std::uint32_t number = 0;
    if (!packet.readPair(number, pairText) || !packet.readString(text))
        return false;
    kstd::cAsciiString further;
    std::uint32_t second = 0;
    return !(packet.readNumber(number) && packet.readNumber(second) &&
             packet.readString(further));
}

bool cUDPv1Reply::parse() {
    id = kstd::cAsciiString();
    mac = kstd::cAsciiString();
    kstd::cAsciiString* pending = nullptr;
    forEachWord(std::string_view(text.c_str(), text.length()), [&](std::string_view w) {
        if (pending) {
            *pending = kstd::cAsciiString();
            pending->append(w.data(), static_cast<unsigned int>(w.size()));
            pending = nullptr;
        } else if (w == cIdKey) {
            pending = &id;
        } else if (w == cMacKey) {
            pending = &mac;
        }
    });
    // "MAC:" as the last word leaves the MAC empty.
    if (pending)
        *pending = kstd::cAsciiString();
    return cNetworkFields::isMac(mac, false);
}

std::uint32_t cUDPv1Reply::model() const noexcept {
    if (mac.length() == 0)
        return 1;
    std::uint32_t b[5] = {0, 0, 0, 0, 0};
    unsigned int n = 0;
    bool inWord = false;
    const char* p = mac.c_str();
    for (unsigned int i = 0; i < mac.length() && n < 5; ++i) {
        if (p[i] == ':') {
            n += inWord ? 1 : 0;
            inWord = false;
            continue;
        }
        inWord = true;
        // Wraps like a number cut to its low 32 bits.
        b[n] = b[n] * 16 + hexValue(p[i]);
    }
    if (b[0] != 0x02 || b[1] != 0x4B || b[2] != 0x7E)
        return 0;
    if (b[3] == 240)
        return 2;
    if (b[3] >= 232 && b[3] <= 239)
        return 1;
    if (b[3] >= 241 && b[3] <= 246)
        return 3;
    return 0;
}
