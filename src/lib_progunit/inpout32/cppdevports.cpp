// The ppdev back end: every access is one ioctl on the claimed /dev/parportN of the port.
#include "cppdevports.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <linux/ppdev.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace kinpout {

namespace {

/// Parses "base=number,..." into numbers; false on any malformed entry.
bool parseMap(std::string_view text, std::map<std::uint16_t, unsigned int>& numbers) {
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string entry(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos || equals == 0 || equals + 1 == entry.size())
            return false;
        char* end = nullptr;
        const unsigned long base = std::strtoul(entry.c_str(), &end, 16);
        if (end != entry.c_str() + equals || !isKnownBase(base))
            return false;
        const unsigned long number = std::strtoul(entry.c_str() + equals + 1, &end, 10);
        if (*end != '\0' || number >= 64 || entry[equals + 1] < '0' || entry[equals + 1] > '9')
            return false;
        numbers[static_cast<std::uint16_t>(base)] = static_cast<unsigned int>(number);
    }
    return true;
}

} // namespace

cPpdevPorts::cPpdevPorts() {
    const char* setting = std::getenv(cPortMapVariable);
    mValidMap = parseMap(setting != nullptr ? setting : "378=0,278=1,3bc=2,bc00=3", mNumbers);
}

cPpdevPorts::~cPpdevPorts() {
    for (const auto& [base, fd] : mOpen) {
        ::ioctl(fd, PPRELEASE);
        ::close(fd);
    }
}

int cPpdevPorts::deviceOf(std::uint16_t base) {
    if (!mValidMap)
        return -EINVAL;
    if (const auto open = mOpen.find(base); open != mOpen.end())
        return open->second;
    const auto number = mNumbers.find(base);
    if (number == mNumbers.end())
        return -ENODEV;
    const std::string path = "/dev/parport" + std::to_string(number->second);
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    if (::ioctl(fd, PPCLAIM) != 0) {
        const int error = errno;
        ::close(fd);
        return -error;
    }
    mOpen.emplace(base, fd);
    return fd;
}

int cPpdevPorts::read(cPortRegister at) {
    const int fd = deviceOf(at.base);
    if (fd < 0)
        return fd;
    unsigned char value = 0;
    const unsigned long request = at.reg == Register::Data     ? PPRDATA
                                  : at.reg == Register::Status ? PPRSTATUS
                                                               : PPRCONTROL;
    if (::ioctl(fd, request, &value) != 0)
        return -errno;
    return value;
}

int cPpdevPorts::write(cPortRegister at, std::uint8_t value) {
    if (at.reg == Register::Status)
        return -EPERM;
    const int fd = deviceOf(at.base);
    if (fd < 0)
        return fd;
    unsigned char byte = value;
    if (::ioctl(fd, at.reg == Register::Data ? PPWDATA : PPWCONTROL, &byte) != 0)
        return -errno;
    return 0;
}

} // namespace kinpout
