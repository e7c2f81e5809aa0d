// The throw functions of the bridge's component side.
#include "kov_cc/kov_bridge/bridge/cbridgeremoteexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

void cBridgeRemoteExceptions::throwInterfaceDepsNotSupported() {
    throw kstd::cBugException(
        kucs::cLIMessage() << "$KTR$cBridgeRemoteComponent::interfaceDeps(): not supported yet",
        nullptr, 0);
}

void cBridgeRemoteExceptions::throwInvalidOnCall() {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$Remote connection is invalid on call! (TODO: diconnect!)",
        nullptr, 0);
}

void cBridgeRemoteExceptions::throwRemoteSignalParameterInfo() {
    throw kstd::cBugException(
        kucs::cLIMessage()
            << "$KTR$cBridgeRMISignal::addParameterInfo(krmi::cPublicSignal&) called!",
        nullptr, 0);
}

void cBridgeRemoteExceptions::throwNoSuchNPI(const kstd::cAsciiString& slotName) {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$The given interface (NPI) does not exists for slot \"%slot%!\""
                           << slotName,
        nullptr, 0);
}

void cBridgeRemoteExceptions::throwNPIIdsExhausted() {
    throw kstd::cRuntimeException(
        kucs::cLIMessage() << "$KTR$No further NPI id on this bridge connection!", nullptr, 0);
}
