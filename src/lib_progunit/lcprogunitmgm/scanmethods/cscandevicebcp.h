// cScanDeviceBCP: finds programmer devices with the BCP scan command and reports each device
// record once.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"

#include <memory>
#include <vector>

class cBCPDeviceItem;

/// Owns its BCP protocol (and with it a "udpb" connection). Keeps the devices found for its
/// whole life: a second start() reports only devices not seen before. Answers that are not
/// ok, carry no "fv1" record or hold a field that fails its check are dropped silently.
/// Main work queue only.
class cScanDeviceBCP {
public:
    /// Emitted once for each new device (may stay unconnected).
    krmi::localSignal1<piVoid, const cBCPDeviceItem&> sigFound;
    /// Emitted when the scan has ended (may stay unconnected).
    krmi::localSignal0<piVoid> sigFinished;

    /// Builds the protocol with header. Throws when no network extension provides "udpb" or
    /// the connection cannot be made.
    explicit cScanDeviceBCP(unsigned char header);
    cScanDeviceBCP(const cScanDeviceBCP&) = delete;
    cScanDeviceBCP& operator=(const cScanDeviceBCP&) = delete;
    ~cScanDeviceBCP();

    /// Broadcasts command 1 with empty target and text six times 500 ms apart;
    /// sigFinished follows 500 ms after the last.
    void start();
    /// Where the scan command goes ("a.b.c.d:port").
    [[nodiscard]] std::vector<kstd::cAsciiString> sendTargets() const;

private:
    class cImpl;
    std::unique_ptr<cImpl> mpImpl;
};
