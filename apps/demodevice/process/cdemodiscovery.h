// cDemoDiscovery: how the demo device process answers the network discovery requests that
// reach its discovery port: the BCP scan and the UDP v1 request.
#pragma once

#include "demodevice/cdemochip.h"

#include <string>
#include <string_view>

/// What the device tells discovery beyond its identity.
struct cDemoNetIdentity {
    /// The BCP device type ("vorta5p" and the like); empty: the identity's type.
    std::string type;
    /// The MAC address text of both answers.
    std::string mac{"00-00-00-00-00-00"};
    /// The firmware version text of the BCP record.
    std::string firmware{"1.0"};
};

/// Static answer builder, no data.
class cDemoDiscovery {
public:
    /// The answer datagram to request, or empty when the device stays silent. A UDP v1
    /// request (a packet whose first item is the string "key") gets a reply packet: a pair
    /// item (0, "demo") and the string item "ID: <BCP id> MAC: <mac>". Any other datagram is
    /// a BCP request (cDemoBCP), whose device record carries the type, MAC and firmware of
    /// net. Cost: O(request size).
    [[nodiscard]] static std::string answer(std::string_view request, const cDemoIdentity& identity,
                                            const cDemoNetIdentity& net,
                                            std::string_view frameAddress);
    /// Whether request is a UDP v1 request.
    [[nodiscard]] static bool isUDPv1Request(std::string_view request) noexcept;
};
