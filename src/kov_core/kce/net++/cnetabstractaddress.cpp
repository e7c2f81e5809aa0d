// The address base: the IP-address queries that every address answers.
#include "kov_core/kce/net++/cnetabstractaddress.h"

#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/kce/net++/cnetabstractipaddress.h"
#include "kov_core/kce/net++/cnetabstractserver.h"
#include "kov_core/kce/net++/cnetexceptions.h"

namespace kce {

cNetAbstractAddress::~cNetAbstractAddress() = default;

const cNetAbstractIPAddress* cNetAbstractAddress::isIPAddress() const { return nullptr; }

cNetAbstractIPAddress* cNetAbstractAddress::isIPAddress() { return nullptr; }

cNetAbstractIPAddress& cNetAbstractAddress::ipAddress() {
    cNetAbstractIPAddress* const address = isIPAddress();
    if (!address)
        cNETExceptions::throwNotAnIPAddress();
    return *address;
}

const cNetAbstractIPAddress& cNetAbstractAddress::ipAddress() const {
    const cNetAbstractIPAddress* const address = isIPAddress();
    if (!address)
        cNETExceptions::throwNotAnIPAddress();
    return *address;
}

} // namespace kce
