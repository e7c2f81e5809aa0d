// The demo device's BCP answers: the request read, the answer datagram built.
#include "demodevice/cdemobcp.h"

namespace {

constexpr unsigned char cHeader = 0xCE;

bool isIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '.' || c == '-';
}

} // namespace

std::string cDemoBCP::id(const cDemoIdentity& identity) {
    std::string result(identity.serial.c_str(), identity.serial.length());
    for (char& c : result)
        c = isIdChar(c) ? c : '_';
    return result.empty() ? std::string("demo") : result;
}

std::string cDemoBCP::answer(std::string_view request, const cDemoIdentity& identity,
                             std::string_view frameAddress) {
    if (request.size() < 3 || static_cast<unsigned char>(request[0]) != cHeader)
        return {};
    const std::size_t blank = request.find(' ', 2);
    if (blank == std::string_view::npos)
        return {};
    const std::string self = id(identity);
    const std::string_view target = request.substr(2, blank - 2);
    if (!target.empty() && target != self)
        return {};
    std::string result;
    if (request[1] == 1) {
        const std::string custom(identity.custom.c_str(), identity.custom.length());
        result = "1" + self + " fv1;" + identity.type.c_str() + ";" + self +
                 ";00-00-00-00-00-00;1.0;" + std::string(frameAddress) + ";" +
                 (custom.empty() ? std::string("-") : custom);
    } else {
        result = "0" + self + " unknown command";
    }
    result.push_back('\0');
    return result;
}
