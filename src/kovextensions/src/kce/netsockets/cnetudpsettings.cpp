// The "udpb" settings: destination and port map parsed from the environment.
#include "kovextensions/src/kce/netsockets/cnetudpsettings.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

#include <arpa/inet.h>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

namespace knet {

namespace {

constexpr const char* cDestinationVariable = "KOV_UDPB_DESTINATION";
constexpr const char* cPortsVariable = "KOV_UDPB_PORTS";

[[noreturn]] void throwMalformed(const char* name, std::string_view value) {
    kucs::cLIMessage message;
    message << "$KTR$Network setting %name% is malformed: %value%!" << name
            << std::string(value).c_str();
    throw kstd::cRuntimeException(message, nullptr, 0);
}

/// A decimal port 0..65535 filling all of text.
bool parsePort(std::string_view text, std::uint16_t& port) {
    unsigned int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

std::optional<sockaddr_in> cNetUdpSettings::destination(std::uint16_t boundPort) {
    const char* const raw = std::getenv(cDestinationVariable);
    if (!raw || !*raw)
        return std::nullopt;
    const std::string_view value(raw);
    const std::size_t colon = value.find(':');
    const std::string host(value.substr(0, colon));
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = boundPort;
    if (::inet_pton(AF_INET, host.c_str(), &result.sin_addr) != 1)
        throwMalformed(cDestinationVariable, value);
    if (colon != std::string_view::npos) {
        std::uint16_t port = 0;
        if (!parsePort(value.substr(colon + 1), port) || port == 0)
            throwMalformed(cDestinationVariable, value);
        result.sin_port = htons(port);
    }
    return result;
}

std::uint16_t cNetUdpSettings::localPort(std::uint16_t port) {
    const char* const raw = std::getenv(cPortsVariable);
    if (!raw || !*raw)
        return port;
    const std::string_view value(raw);
    std::string_view rest = value;
    std::uint16_t result = port;
    bool found = false;
    for (bool more = true; more;) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        more = comma != std::string_view::npos;
        rest = more ? rest.substr(comma + 1) : std::string_view();
        const std::size_t equals = pair.find('=');
        std::uint16_t from = 0;
        std::uint16_t to = 0;
        if (equals == std::string_view::npos || !parsePort(pair.substr(0, equals), from) ||
            !parsePort(pair.substr(equals + 1), to))
            throwMalformed(cPortsVariable, value);
        if (!found && htons(from) == port) {
            result = htons(to);
            found = true;
        }
    }
    return result;
}

} // namespace knet
