// Both sides of "Logger-Interface": the provider's signal and the consumer's slot.
#include "lib_logger/cabstractloggermgr.h"
#include "lib_logger/cabstractloggerpvd.h"

#include "kov_core/kcs/cinterfacedesc.h"
#include "kov_core/rmi/tdirectslotcall.h"

namespace {

kcs::cInterfaceDesc loggerDesc(kcs::cInterfaceDesc::InterfaceType type) {
    return kcs::cInterfaceDesc(type, "Logger-Interface", "Kov", 1,
                               "Provides an interface to log messages.");
}

} // namespace

cAbstractLoggerPvd::cAbstractLoggerPvd() : kcs::cAbstractInterface(describeLoggerInterface()) {
    sigLogMessage.exportSignal(*this, "sigLogMessage", krmi::cAbstractSignal::itProvider,
                               kstd::cAsciiString());
    sigLogMessage.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cAbstractLoggerPvd::~cAbstractLoggerPvd() = default;

void cAbstractLoggerPvd::connect(kcs::cAbstractInterface&) {}

void cAbstractLoggerPvd::disconnect() {}

kcs::cInterfaceDesc cAbstractLoggerPvd::describeLoggerInterface() {
    return loggerDesc(kcs::cInterfaceDesc::itProvider);
}

cAbstractLoggerMgr::cAbstractLoggerMgr() : kcs::cAbstractInterface(describeLoggerInterface()) {
    krmi::cDirectSlotCall6<cAbstractLoggerMgr, piVoid, const kucs::cString&, const kucs::cString&,
                           const kucs::cLIMessage&, const kucs::cString&, unsigned int,
                           unsigned int>(*this, &cAbstractLoggerMgr::sltLogMessage)
        .exportSlot("sltLogMessage", kstd::cAsciiString());
}

cAbstractLoggerMgr::~cAbstractLoggerMgr() = default;

void cAbstractLoggerMgr::connect(kcs::cAbstractInterface& provider) {
    provider.findSignal("sigLogMessage")
        .connect(*this, "sltLogMessage", krmi::cAbstractSignal::Resolving);
}

void cAbstractLoggerMgr::disconnect() {}

kcs::cInterfaceDesc cAbstractLoggerMgr::describeLoggerInterface() {
    return loggerDesc(kcs::cInterfaceDesc::itManager);
}
