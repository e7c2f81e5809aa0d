// The IP address base: it is its own IP address.
#include "kov_core/kce/net++/cnetabstractipaddress.h"

namespace kce {

cNetAbstractIPAddress::~cNetAbstractIPAddress() = default;

const cNetAbstractIPAddress* cNetAbstractIPAddress::isIPAddress() const { return this; }

cNetAbstractIPAddress* cNetAbstractIPAddress::isIPAddress() { return this; }

} // namespace kce
