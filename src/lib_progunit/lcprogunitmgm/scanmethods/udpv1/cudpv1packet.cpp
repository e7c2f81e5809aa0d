// The UDP v1 item codec: writing requests and reading replies without trusting their lengths.
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpv1packet.h"

cUDPv1Packet::cUDPv1Packet() { appendNumber(0); }

cUDPv1Packet::cUDPv1Packet(const char* data, std::uint32_t size) {
    mBytes.append(data, size);
    mPosition = size < 4 ? size : 4;
}

void cUDPv1Packet::appendNumber(std::uint32_t value) {
    const char le[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                        static_cast<char>((value >> 16) & 0xFF),
                        static_cast<char>((value >> 24) & 0xFF)};
    mBytes.append(le, 4);
}

void cUDPv1Packet::appendText(const kstd::cAsciiString& text) {
    appendNumber(text.length());
    mBytes.append(text.c_str(), text.length());
}

void cUDPv1Packet::addNumber(std::uint32_t value) {
    mBytes.append(static_cast<char>(Number));
    appendNumber(value);
}

void cUDPv1Packet::addString(const kstd::cAsciiString& text) {
    mBytes.append(static_cast<char>(String));
    appendText(text);
}

void cUDPv1Packet::addPair(std::uint32_t value, const kstd::cAsciiString& text) {
    mBytes.append(static_cast<char>(Pair));
    appendNumber(value);
    appendText(text);
}

void cUDPv1Packet::finish() {
    const std::uint32_t total = mBytes.size();
    for (unsigned int i = 0; i < 4; ++i)
        mBytes.data()[i] = static_cast<char>((total >> (8 * i)) & 0xFF);
}

bool cUDPv1Packet::haveTag(Tag tag) const noexcept {
    const std::uint32_t remaining = mBytes.size() - mPosition;
    return remaining >= 5 && static_cast<unsigned char>(mBytes.data()[mPosition]) == tag;
}

std::uint32_t cUDPv1Packet::numberAt(std::uint32_t offset) const noexcept {
    const auto* p = reinterpret_cast<const unsigned char*>(mBytes.data()) + offset;
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool cUDPv1Packet::textAt(std::uint32_t offset, kstd::cAsciiString& text,
                          std::uint32_t& end) const {
    const std::uint32_t size = mBytes.size();
    if (size - offset < 4)
        return false;
    const std::uint32_t len = numberAt(offset);
    // The length comes from the network: compare it with what is left, never add to it.
    if (len > size - offset - 4)
        return false;
    text = kstd::cAsciiString();
    text.append(mBytes.data() + offset + 4, len);
    end = offset + 4 + len;
    return true;
}

bool cUDPv1Packet::readNumber(std::uint32_t& value) {
    if (!haveTag(Number))
        return false;
    value = numberAt(mPosition + 1);
    mPosition += 5;
    return true;
}

bool cUDPv1Packet::readString(kstd::cAsciiString& text) {
    if (!haveTag(String))
        return false;
    kstd::cAsciiString read;
    std::uint32_t end = 0;
    if (!textAt(mPosition + 1, read, end))
        return false;
    text = read;
    mPosition = end;
    return true;
}

bool cUDPv1Packet::readPair(std::uint32_t& value, kstd::cAsciiString& text) {
    if (!haveTag(Pair) || mBytes.size() - mPosition < 9)
        return false;
    kstd::cAsciiString read;
    std::uint32_t end = 0;
    if (!textAt(mPosition + 5, read, end))
        return false;
    value = numberAt(mPosition + 1);
    text = read;
    mPosition = end;
    return true;
}
