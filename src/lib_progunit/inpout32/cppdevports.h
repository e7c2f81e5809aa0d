// kinpout::cPpdevPorts: the ppdev back end of the port library, the known ports reached
// through the /dev/parportN devices that a setting assigns to their base addresses.
#pragma once

#include "portaddress.h"

#include <cstdint>
#include <map>

namespace kinpout {

/// The environment variable that assigns parport numbers to base addresses, as
/// "378=0,278=1": hexadecimal base, "=", the N of /dev/parportN. Unset: 378=0, 278=1, 3bc=2,
/// bc00=3. Only known bases and numbers below 64 are taken, so the setting cannot name any
/// other file.
inline constexpr const char* cPortMapVariable = "KOV_PARPORT_MAP";

/// Owns one claimed device descriptor per base address used so far; they stay open (and
/// claimed) until the object dies. Single-threaded.
class cPpdevPorts {
public:
    /// Reads the assignment from the environment; a malformed one makes every access fail
    /// with -EINVAL.
    cPpdevPorts();
    cPpdevPorts(const cPpdevPorts&) = delete;
    cPpdevPorts& operator=(const cPpdevPorts&) = delete;
    ~cPpdevPorts();

    /// The register's byte, or a negative errno.
    int read(cPortRegister at);
    /// 0, or a negative errno (-EPERM for the status register).
    int write(cPortRegister at, std::uint8_t value);

private:
    /// The claimed descriptor of base, opened on first use, or a negative errno.
    int deviceOf(std::uint16_t base);

    bool mValidMap = true;
    std::map<std::uint16_t, unsigned int> mNumbers;
    std::map<std::uint16_t, int> mOpen;
};

} // namespace kinpout
