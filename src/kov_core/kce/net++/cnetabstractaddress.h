// kce::cNetAbstractAddress: a network endpoint of a named type, set from text, that makes the
// clients and servers for it. The network core extension supplies the concrete types.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"

namespace kpi {
class cWorkQueue;
}

namespace kce {

class cNetAbstractClient;
class cNetAbstractServer;
class cNetAbstractIPAddress;

/// Base of every address; holds nothing itself (the concrete type keeps the storage).
/// Owned through kstd::tAutoPtr by whoever asked the core-extension manager for it.
/// Copying copies nothing of the base.
class cNetAbstractAddress {
public:
    cNetAbstractAddress() = default;
    cNetAbstractAddress(const cNetAbstractAddress&) = default;
    cNetAbstractAddress& operator=(const cNetAbstractAddress&) = default;
    virtual ~cNetAbstractAddress();

    /// The name of the concrete address type ("TcpIpv4" for IPv4 stream addresses).
    [[nodiscard]] virtual kstd::cAsciiString addrType() const = 0;
    /// Sets the address from text; returns this object. Malformed text throws and leaves
    /// the address unchanged.
    virtual cNetAbstractAddress& fromString(const kstd::cAsciiString& text) = 0;
    /// The text form; flags bit 0 asks for the port where the type has one.
    [[nodiscard]] virtual kstd::cAsciiString toString(int flags) const = 0;
    /// The address belongs to the host's loopback network (for IPv4: 127.0.0.0/8), so only
    /// processes on this host reach it.
    [[nodiscard]] virtual bool isLoopback() const = 0;
    /// A new client that connects to this address; its works run on queue (null: the main
    /// work queue of kpi::system()). Not connected yet.
    [[nodiscard]] virtual kstd::tAutoPtr<cNetAbstractClient>
    createClient(kpi::cWorkQueue* queue) = 0;
    /// A new server that will listen on this address; same queue rule. Not listening yet.
    [[nodiscard]] virtual kstd::tAutoPtr<cNetAbstractServer>
    createServer(kpi::cWorkQueue* queue) = 0;
    /// A new address of the same type and value (port included).
    [[nodiscard]] virtual kstd::tAutoPtr<cNetAbstractAddress> clone() const = 0;
    /// This address as an IP address, or null (here: null).
    [[nodiscard]] virtual const cNetAbstractIPAddress* isIPAddress() const;
    [[nodiscard]] virtual cNetAbstractIPAddress* isIPAddress();

    /// *isIPAddress(); when null, kstd::cRuntimeException "Network address type is not an ip
    /// address!".
    [[nodiscard]] cNetAbstractIPAddress& ipAddress();
    [[nodiscard]] const cNetAbstractIPAddress& ipAddress() const;
};

} // namespace kce
