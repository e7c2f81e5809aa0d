// The network core extension's address factory.
#include "kovextensions/src/kce/netsockets/cnetsocketsextension.h"

#include "kov_core/kce/ckceexceptions.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"
#include "kovextensions/src/kce/netsockets/cnetipcapinfo.h"
#include "kovextensions/src/kce/netsockets/cnetipv4address.h"

namespace knet {

namespace {

constexpr const char* cStreamName = "IPV4";
constexpr const char* cDatagramName = "UDPB";

} // namespace

cNetSocketsExtension::cNetSocketsExtension() = default;

cNetSocketsExtension::~cNetSocketsExtension() = default;

kstd::cAsciiString cNetSocketsExtension::description() const {
    return "TCP (ipv4) and UDP broadcast (udpb) sockets";
}

bool cNetSocketsExtension::supports(const kstd::cAsciiString& name) const {
    return name == cStreamName || name == cDatagramName;
}

void cNetSocketsExtension::provides(kstd::tVector<kstd::cAsciiString>& names) const {
    names.append(cStreamName);
    names.append(cDatagramName);
}

kstd::tAutoPtr<kce::cNetAbstractAddress>
cNetSocketsExtension::createAddress(const kstd::cAsciiString& name) const {
    kstd::cAsciiString upper(name);
    upper.toUpper();
    if (upper == cStreamName)
        return kstd::tAutoPtr<kce::cNetAbstractAddress>(
            new cNetIPv4Address(cNetIPv4Address::Kind::Stream));
    if (upper == cDatagramName)
        return kstd::tAutoPtr<kce::cNetAbstractAddress>(
            new cNetIPv4Address(cNetIPv4Address::Kind::Datagram));
    kce::cKCEExceptions::throwUnsupportedExtension("netwok address", name, true);
}

kstd::tAutoPtr<kce::cNetAbstractIPCapInfo> cNetSocketsExtension::createIPCapInfo() const {
    return kstd::tAutoPtr<kce::cNetAbstractIPCapInfo>(new cNetIPCapInfo());
}

} // namespace knet
