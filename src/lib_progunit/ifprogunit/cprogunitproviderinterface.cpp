// The device side of the programmer-device interface: its slots, published for the host
// side to connect by name, and its report signals.
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"

#include "kov_core/rmi/tdirectslotcall.h"

namespace {

constexpr auto cExported = krmi::cAbstractSignal::itProvider;

} // namespace

cProgUnitProviderInterface::cProgUnitProviderInterface() : cProgUnitResourceSlots(desc()) {
    using tSelf = cProgUnitProviderInterface;
    using kstd::cAsciiString;
    const cAsciiString none;
    for (krmi::cAbstractSignal* signal :
         {static_cast<krmi::cAbstractSignal*>(&sigSendActionState),
          static_cast<krmi::cAbstractSignal*>(&sigSendMessage),
          static_cast<krmi::cAbstractSignal*>(&sigResourceRequest),
          static_cast<krmi::cAbstractSignal*>(&sigResourceCheck),
          static_cast<krmi::cAbstractSignal*>(&sigResourceChanged),
          static_cast<krmi::cAbstractSignal*>(&sigResourceSend),
          static_cast<krmi::cAbstractSignal*>(&sigDeviceStateChanged)})
        signal->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);

    krmi::cDirectSlotCall3<tSelf, piVoid, cAsciiString&, cAsciiString&, cAsciiString&>(
        *this, &tSelf::sltHandleDeviceInfoRequest)
        .exportSlot("sltHandleDeviceInfoRequest", none);
    krmi::cDirectSlotCall3<tSelf, piVoid, std::uint64_t&, kucs::cLIMessage&, std::uint32_t&>(
        *this, &tSelf::sltReturnDeviceState)
        .exportSlot("sltReturnDeviceState", none);
    krmi::cDirectSlotCall2<tSelf, std::int64_t, std::uint64_t, cByteArray&>(*this,
                                                                            &tSelf::sltHandleIOCTL)
        .exportSlot("sltHandleIOCTL", none);
    krmi::cDirectSlotCall5<tSelf, piVoid, const cAsciiString&, const cAsciiString&, std::uint64_t,
                           const cAsciiString&, const cByteArray&>(*this,
                                                                   &tSelf::sltHandleActionStart)
        .exportSlot("sltHandleActionStart", none);
    krmi::cDirectSlotCall2<tSelf, piVoid, const cAsciiString&, const cAsciiString&>(
        *this, &tSelf::sltHandleActionCancel)
        .exportSlot("sltHandleActionCancel", none);
    krmi::cDirectSlotCall1<tSelf, std::uint64_t, const cAsciiString&>(
        *this, &tSelf::sltHandleGetActionState)
        .exportSlot("sltHandleGetActionState", none);
    exportResourceSlots();
    krmi::cDirectSlotCall3<tSelf, piVoid, const cAsciiString&, const cAsciiString&, cByteArray&>(
        *this, &tSelf::sltHandleResourceIOCTL)
        .exportSlot("sltHandleResourceIOCTL", none);

    exportResourceSignals();
    sigSendActionState.exportSignal(*this, "sigSendActionState", cExported, none);
    sigSendMessage.exportSignal(*this, "sigSendMessage", cExported, none);
    sigDeviceStateChanged.exportSignal(*this, "sigDeviceStateChanged", cExported, none);

    krmi::cDirectSlotCall2<tSelf, piVoid, const cAsciiString&, cByteArray&>(
        *this, &tSelf::sltHandlePropertiesRequest)
        .exportSlot("sltHandlePropertiesRequest", none);
    krmi::cDirectSlotCall2<tSelf, piVoid, const cAsciiString&, const cByteArray&>(
        *this, &tSelf::sltHandlePropertiesStore)
        .exportSlot("sltHandlePropertiesStore", none);

    sigPropertiesChanged.exportSignal(*this, "sigPropertiesChanged", cExported, none);
}

cProgUnitProviderInterface::~cProgUnitProviderInterface() { sigInterface()(*this); }

kcs::cInterfaceDesc cProgUnitProviderInterface::desc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itProvider, "ProgUnitInterface", "Kov", 1,
                               "Provides an end device interface.");
}

void cProgUnitProviderInterface::edSubmitPropertiesChanged(
    const kstd::cAsciiString& sPropertiesName) {
    sigPropertiesChanged(sPropertiesName);
}

void cProgUnitProviderInterface::connect(kcs::cAbstractInterface&) {}

void cProgUnitProviderInterface::disconnect() {}

piVoid cProgUnitProviderInterface::sltHandleDeviceInfoRequest(kstd::cAsciiString& sType,
                                                              kstd::cAsciiString& sSerial,
                                                              kstd::cAsciiString& sCustom) {
    edHandleDeviceInfoRequest(sType, sSerial, sCustom);
    return {};
}

piVoid cProgUnitProviderInterface::sltReturnDeviceState(std::uint64_t& iFlags,
                                                        kucs::cLIMessage& msg,
                                                        std::uint32_t& iProgress) {
    edHandleReturnDeviceState(iFlags, msg, iProgress);
    return {};
}

std::int64_t cProgUnitProviderInterface::sltHandleIOCTL(std::uint64_t iCode, cByteArray& baData) {
    return edHandleIOCTL(iCode, baData);
}

piVoid cProgUnitProviderInterface::sltHandleActionStart(
    const kstd::cAsciiString& sDocId, const kstd::cAsciiString& sProviderModuleName,
    std::uint64_t iProviderCheckSum, const kstd::cAsciiString& sActionName,
    const cByteArray& baActionParams) {
    edHandleActionStart(sDocId, sProviderModuleName, iProviderCheckSum, sActionName,
                        baActionParams);
    return {};
}

piVoid
cProgUnitProviderInterface::sltHandleActionCancel(const kstd::cAsciiString& sDocId,
                                                  const kstd::cAsciiString& rsCancelCondition) {
    edHandleActionCancel(sDocId, rsCancelCondition);
    return {};
}

std::uint64_t
cProgUnitProviderInterface::sltHandleGetActionState(const kstd::cAsciiString& sDocId) {
    return edHandleGetActionState(sDocId);
}

piVoid cProgUnitProviderInterface::sltHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                                                          const kstd::cAsciiString& sResourceName,
                                                          cByteArray& ba) {
    edHandleResourceIOCTL(sDocId, sResourceName, ba);
    return {};
}

piVoid
cProgUnitProviderInterface::sltHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                                       cByteArray& baProperties) {
    edHandlePropertiesRequest(sPropertiesName, baProperties);
    return {};
}

piVoid
cProgUnitProviderInterface::sltHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                                     const cByteArray& baProperties) {
    edHandlePropertiesStore(sPropertiesName, baProperties);
    return {};
}
