// The host side of the programmer-device interface: publishing its signals and slots and
// wiring itself to a device side in the contract's row order.
#include "lib_progunit/ifprogunit/cprogunitmanagerinterface.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_progunit/ifprogunit/cprogunitexceptions.h"

namespace {

constexpr const char* cProgUnitManagerInterfaceUnit =
    "lib_progunit/ifprogunit/cprogunitmanagerinterface";
constexpr auto cExported = krmi::cAbstractSignal::itProvider;

/// A device-side name joined to one of this side's signals or slots.
struct cRow {
    krmi::cAbstractSignal* signal; ///< this side's signal of rows 1 to 14; null for 15 to 23
    const char* deviceName;        ///< the device slot (1 to 14) or signal (15 to 23)
    const char* hostSlot;          ///< this side's slot of rows 15 to 23
};

} // namespace

cProgUnitManagerInterface::cProgUnitManagerInterface() : cProgUnitResourceSlots(desc()) {
    using tSelf = cProgUnitManagerInterface;
    using kstd::cAsciiString;
    const cAsciiString none;
    edGetDeviceInfo.exportSignal(*this, "edGetDeviceInfo", cExported, none);
    edIOCTL.exportSignal(*this, "edIOCTL", cExported, none);
    edActionStart.exportSignal(*this, "edActionStart", cExported, none);
    edActionCancel.exportSignal(*this, "edActionCancel", cExported, none);
    edGetActionState.exportSignal(*this, "edGetActionState", cExported, none);
    edRequestProgUnitState.exportSignal(*this, "edRequestProgUnitState", cExported, none);

    for (krmi::cAbstractSignal* signal :
         {static_cast<krmi::cAbstractSignal*>(&edGetDeviceInfo),
          static_cast<krmi::cAbstractSignal*>(&edRequestProgUnitState),
          static_cast<krmi::cAbstractSignal*>(&edIOCTL),
          static_cast<krmi::cAbstractSignal*>(&edActionStart),
          static_cast<krmi::cAbstractSignal*>(&edActionCancel)})
        signal->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);

    exportResourceSlots();
    krmi::cDirectSlotCall1<tSelf, piVoid, const cAsciiString&>(*this, &tSelf::sltPropertiesChanged)
        .exportSlot("sltPropertiesChanged", none);
    krmi::cDirectSlotCall2<tSelf, piVoid, const cAsciiString&, const std::uint64_t&>(
        *this, &tSelf::sltReceiveActionState)
        .exportSlot("sltReceiveActionState", none);
    krmi::cDirectSlotCall2<tSelf, piVoid, const cAsciiString&, const cByteArray&>(
        *this, &tSelf::sltReceiveMessage)
        .exportSlot("sltReceiveMessage", none);
    krmi::cDirectSlotCall3<tSelf, piVoid, std::uint64_t, const kucs::cLIMessage&, std::uint32_t>(
        *this, &tSelf::sltProgUnitStateChanged)
        .exportSlot("sltProgUnitStateChanged", none);

    exportResourceSignals();
    sigResourceIOCTL.exportSignal(*this, "sigResourceIOCTL", cExported, none);

    sigResourceIOCTL.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    edPropertiesRequest.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    edPropertiesStore.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);

    edPropertiesRequest.exportSignal(*this, "edPropertiesRequest", cExported, none);
    edPropertiesStore.exportSignal(*this, "edPropertiesStore", cExported, none);
}

cProgUnitManagerInterface::~cProgUnitManagerInterface() = default;

kcs::cInterfaceDesc cProgUnitManagerInterface::desc() {
    return kcs::cInterfaceDesc(kcs::cInterfaceDesc::itManager, "ProgUnitInterface", "Kov", 1,
                               "Provides an end device interface.");
}

void cProgUnitManagerInterface::connect(kcs::cAbstractInterface& deviceSide) {
    const cRow rows[] = {
        {&edGetDeviceInfo, "sltHandleDeviceInfoRequest", nullptr},
        {&edIOCTL, "sltHandleIOCTL", nullptr},
        {&edActionStart, "sltHandleActionStart", nullptr},
        {&edActionCancel, "sltHandleActionCancel", nullptr},
        {&edGetActionState, "sltHandleGetActionState", nullptr},
        {&edRequestProgUnitState, "sltReturnDeviceState", nullptr},
        {&sigResourceRequest, "sltResourceRequest", nullptr},
        {&sigResourceCheck, "sltResourceCheck", nullptr},
        {&sigResourceChanged, "sltResourceChanged", nullptr},
        {&sigResourceSend, "sltResourceReceive", nullptr},
        {&sigResourceFetch, "sltResourceFetch", nullptr},
        {&sigResourceIOCTL, "sltHandleResourceIOCTL", nullptr},
        {&edPropertiesRequest, "sltHandlePropertiesRequest", nullptr},
        {&edPropertiesStore, "sltHandlePropertiesStore", nullptr},
        {nullptr, "sigResourceRequest", "sltResourceRequest"},
        {nullptr, "sigResourceCheck", "sltResourceCheck"},
        {nullptr, "sigResourceChanged", "sltResourceChanged"},
        {nullptr, "sigResourceSend", "sltResourceReceive"},
        {nullptr, "sigResourceFetch", "sltResourceFetch"},
        {nullptr, "sigPropertiesChanged", "sltPropertiesChanged"},
        {nullptr, "sigSendActionState", "sltReceiveActionState"},
        {nullptr, "sigSendMessage", "sltReceiveMessage"},
        {nullptr, "sigDeviceStateChanged", "sltProgUnitStateChanged"},
    };
    try {
        for (const cRow& row : rows) {
            if (row.signal)
                row.signal->connect(deviceSide, row.deviceName, krmi::cAbstractSignal::Resolving);
            else
                deviceSide.findSignal(row.deviceName)
                    .connect(*this, row.hostSlot, krmi::cAbstractSignal::Resolving);
        }
    } catch (const kstd::cAbstractException& e) {
        cProgUnitExceptions::throwIncompatibleInterface(e);
    }
}

void cProgUnitManagerInterface::disconnect() {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const char* const lines[] = {"-------------------------------------------------",
                                 "cProgUnitManagerInterface::disconnect called.",
                                 "-------------------------------------------------"};
    for (const char* line : lines) {
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cProgUnitManagerInterfaceUnit, __LINE__)
            << line << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
    }
}

piVoid cProgUnitManagerInterface::sltPropertiesChanged(const kstd::cAsciiString& sPropertiesName) {
    edHandlePropertiesChanged(sPropertiesName);
    return {};
}

piVoid cProgUnitManagerInterface::sltReceiveActionState(const kstd::cAsciiString& sDocId,
                                                        const std::uint64_t& iState) {
    edHandleReceiveActionState(sDocId, iState);
    return {};
}

piVoid cProgUnitManagerInterface::sltReceiveMessage(const kstd::cAsciiString& sDocId,
                                                    const cByteArray& baMessage) {
    edHandleReceiveMessage(sDocId, baMessage);
    return {};
}

piVoid cProgUnitManagerInterface::sltProgUnitStateChanged(std::uint64_t iFlags,
                                                          const kucs::cLIMessage& msg,
                                                          std::uint32_t iProgress) {
    edHandleProgUnitStateChanged(iFlags, msg, iProgress);
    return {};
}
