// cDemoBCP: the demo device's answers to BCP command datagrams.
#pragma once

#include "demodevice/cdemochip.h"

#include <string>
#include <string_view>

/// Static answer builder, no data. The device's BCP id is its serial with every character
/// other than letters, digits, "_", "." and "-" turned into "_" ("demo" for an empty serial).
class cDemoBCP {
public:
    /// The device's BCP id.
    [[nodiscard]] static std::string id(const cDemoIdentity& identity);
    /// The answer datagram to request, or empty when the device stays silent: no request
    /// (under 3 bytes, not starting with 0xCE, no blank after the target) or a target other
    /// than the device's id. Command 1 answers status '1' with the device record
    /// "fv1;<type>;<id>;00-00-00-00-00-00;1.0;<frameAddress>;<custom or ->"; any other
    /// command status '0' with "unknown command". Cost: O(request size).
    [[nodiscard]] static std::string answer(std::string_view request, const cDemoIdentity& identity,
                                            std::string_view frameAddress);
};
