// Port names and addresses, and the two port operations through the port library.
#include "cioposix.h"

#include "clptportexceptions.h"
#include "inpout32.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cnumberconversionformat.h"

namespace klpt {

namespace {

constexpr std::uint32_t cDefaultBase = 0x378;

bool isKnownPort(std::uint64_t base) {
    return base == 0x378 || base == 0x278 || base == 0x3BC || base == 0xBC00;
}

/// True when text begins with the ASCII characters of prefix.
bool beginsWith(const kucs::cString& text, const char* prefix) {
    unsigned int i = 0;
    for (; prefix[i] != '\0'; ++i)
        if (i >= text.length() || text[i] != static_cast<unsigned char>(prefix[i]))
            return false;
    return true;
}

} // namespace

void cIOPosix::setAddress(const kucs::cString& address) {
    const kucs::cString hex = convertAddress(address);
    const std::uint64_t base = hex.toUInt(kstd::cNumberConversionFormat(16));
    if (!isKnownPort(base))
        cLptPortExceptions::throwRefusedAddress(address, hex);
    mBase = static_cast<std::uint32_t>(base);
}

kucs::cString cIOPosix::suggestAddress(unsigned int index) const {
    static constexpr const char* cNames[] = {"LPT1", "LPT2", "LPT3", "First PCI LPT port"};
    return index < std::size(cNames) ? kucs::cString(cNames[index]) : kucs::cString();
}

kucs::cString cIOPosix::convertAddress(const kucs::cString& address) const {
    if (address.length() == 0)
        return address;
    kucs::cString upper(address);
    upper.upperCase();
    std::uint64_t base = cDefaultBase;
    if (beginsWith(upper, "LPT")) {
        upper.erase(0, 3);
        switch (upper.toUInt()) { // not decimal: the conversion error reaches the caller
        case 1:
            base = 0x378;
            break;
        case 2:
            base = 0x278;
            break;
        case 3:
            base = 0x3BC;
            break;
        default:
            break;
        }
    } else if (beginsWith(upper, "FIRST PCI")) {
        base = 0xBC00;
    } else {
        try {
            base = upper.toUInt(kstd::cNumberConversionFormat(16));
        } catch (const kstd::cAbstractException&) {
            // Any text that is no hexadecimal number stands for the default port.
            base = cDefaultBase;
        }
    }
    kucs::cString result;
    result.addUNum(base, kstd::cNumberConversionFormat(16));
    return result;
}

void cIOPosix::out(std::uint8_t value) {
    const auto port = static_cast<unsigned short>(mBase & 0xFFFFu);
    if (const int result = inpoutWrite(port, value); result < 0)
        cLptPortExceptions::throwPortFailed("out", port, result);
}

std::uint8_t cIOPosix::in() {
    const auto port = static_cast<unsigned short>((mBase + 1) & 0xFFFFu);
    const int result = inpoutRead(port);
    if (result < 0)
        cLptPortExceptions::throwPortFailed("in", port, result);
    return static_cast<std::uint8_t>(result & 0xFF);
}

} // namespace klpt
