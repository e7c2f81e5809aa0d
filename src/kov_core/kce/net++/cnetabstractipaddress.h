// kce::cNetAbstractIPAddress: a network address with a port.
#pragma once

#include "kov_core/kce/net++/cnetabstractaddress.h"

namespace kce {

/// An IP address; the concrete type keeps number and port.
class cNetAbstractIPAddress : public cNetAbstractAddress {
public:
    cNetAbstractIPAddress() = default;
    cNetAbstractIPAddress(const cNetAbstractIPAddress&) = default;
    cNetAbstractIPAddress& operator=(const cNetAbstractIPAddress&) = default;
    ~cNetAbstractIPAddress() override;

    /// This object.
    [[nodiscard]] const cNetAbstractIPAddress* isIPAddress() const override;
    [[nodiscard]] cNetAbstractIPAddress* isIPAddress() override;

    /// The port; 0 when the text named none.
    [[nodiscard]] virtual unsigned int port() const = 0;
    virtual void setPort(unsigned int port) = 0;
};

} // namespace kce
