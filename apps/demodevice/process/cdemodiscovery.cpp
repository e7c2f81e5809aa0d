// The demo device's discovery answers: UDP v1 replies built byte by byte, BCP scan answers
// with the discovery type, MAC and firmware.
#include "process/cdemodiscovery.h"

#include "demodevice/cdemobcp.h"

#include <cstdint>

namespace {

/// The fixed MAC and firmware part of cDemoBCP's device record.
constexpr std::string_view cBCPFixed = ";00-00-00-00-00-00;1.0;";

void appendNumber(std::string& out, std::uint32_t value) {
    for (unsigned int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t numberAt(std::string_view data, std::size_t offset) {
    std::uint32_t value = 0;
    for (unsigned int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + i]))
                 << (8 * i);
    return value;
}

} // namespace

bool cDemoDiscovery::isUDPv1Request(std::string_view request) noexcept {
    // length field, tag 7, length 3, "key"
    return request.size() >= 12 && request[4] == 0x07 && numberAt(request, 5) == 3 &&
           request.substr(9, 3) == "key";
}

std::string cDemoDiscovery::answer(std::string_view request, const cDemoIdentity& identity,
                                   const cDemoNetIdentity& net, std::string_view frameAddress) {
    if (isUDPv1Request(request)) {
        const std::string text = "ID: " + cDemoBCP::id(identity) + " MAC: " + net.mac;
        std::string items;
        items.push_back(0x0B);
        appendNumber(items, 0);
        appendNumber(items, 4);
        items += "demo";
        items.push_back(0x07);
        appendNumber(items, static_cast<std::uint32_t>(text.size()));
        items += text;
        std::string reply;
        appendNumber(reply, static_cast<std::uint32_t>(items.size() + 4));
        reply += items;
        return reply;
    }
    cDemoIdentity bcpIdentity = identity;
    if (!net.type.empty())
        bcpIdentity.type = net.type.c_str();
    std::string result = cDemoBCP::answer(request, bcpIdentity, frameAddress);
    const std::size_t fixed = result.find(cBCPFixed);
    if (!result.empty() && result[0] == '1' && fixed != std::string::npos)
        result.replace(fixed, cBCPFixed.size(), ";" + net.mac + ";" + net.firmware + ";");
    return result;
}
