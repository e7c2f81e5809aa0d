// The resource part of both sides of the programmer-device interface: publishing the resource
// signals and slots, and the slots handing their calls to the handlers.
#include "lib_progunit/ifprogunit/cprogunitresourceslots.h"

#include "kov_core/rmi/tdirectslotcall.h"

cProgUnitResourceSlots::cProgUnitResourceSlots(const kcs::cInterfaceDesc& desc)
    : kcs::cAbstractInterface(desc) {}

cProgUnitResourceSlots::~cProgUnitResourceSlots() = default;

void cProgUnitResourceSlots::exportResourceSlots() {
    using tSelf = cProgUnitResourceSlots;
    using kstd::cAsciiString;
    const cAsciiString none;
    krmi::cDirectSlotCall3<tSelf, piVoid, const cAsciiString&, const cAsciiString&,
                           const cByteArray&>(*this, &tSelf::sltResourceRequest)
        .exportSlot("sltResourceRequest", none);
    krmi::cDirectSlotCall4<tSelf, piVoid, cAsciiString&, bool&, const cAsciiString&,
                           const cByteArray&>(*this, &tSelf::sltResourceCheck)
        .exportSlot("sltResourceCheck", none);
    krmi::cDirectSlotCall3<tSelf, piVoid, const cAsciiString&, const cAsciiString&,
                           const cByteArray&>(*this, &tSelf::sltResourceChanged)
        .exportSlot("sltResourceChanged", none);
    krmi::cDirectSlotCall3<tSelf, piVoid, const cAsciiString&, const cAsciiString&,
                           const cByteArray&>(*this, &tSelf::sltResourceReceive)
        .exportSlot("sltResourceReceive", none);
    krmi::cDirectSlotCall3<tSelf, piVoid, const cAsciiString&, const cAsciiString&, cByteArray&>(
        *this, &tSelf::sltResourceFetch)
        .exportSlot("sltResourceFetch", none);
}

void cProgUnitResourceSlots::exportResourceSignals() {
    constexpr auto exported = krmi::cAbstractSignal::itProvider;
    const kstd::cAsciiString none;
    sigResourceRequest.exportSignal(*this, "sigResourceRequest", exported, none);
    sigResourceCheck.exportSignal(*this, "sigResourceCheck", exported, none);
    sigResourceChanged.exportSignal(*this, "sigResourceChanged", exported, none);
    sigResourceSend.exportSignal(*this, "sigResourceSend", exported, none);
    sigResourceFetch.exportSignal(*this, "sigResourceFetch", exported, none);
}

piVoid cProgUnitResourceSlots::sltResourceRequest(const kstd::cAsciiString& sDocId,
                                                  const kstd::cAsciiString& sResourceName,
                                                  const cByteArray& ba) {
    edHandleResourceRequest(sDocId, sResourceName, ba);
    return {};
}

piVoid cProgUnitResourceSlots::sltResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                                                const kstd::cAsciiString& sResourceName,
                                                const cByteArray& ba) {
    edHandleResourceCheck(sDocId, bo, sResourceName, ba);
    return {};
}

piVoid cProgUnitResourceSlots::sltResourceChanged(const kstd::cAsciiString& sDocId,
                                                  const kstd::cAsciiString& sResourceName,
                                                  const cByteArray& ba) {
    edHandleResourceChanged(sDocId, sResourceName, ba);
    return {};
}

piVoid cProgUnitResourceSlots::sltResourceReceive(const kstd::cAsciiString& sDocId,
                                                  const kstd::cAsciiString& sResourceName,
                                                  const cByteArray& ba) {
    edHandleResourceReceive(sDocId, sResourceName, ba);
    return {};
}

piVoid cProgUnitResourceSlots::sltResourceFetch(const kstd::cAsciiString& sDocId,
                                                const kstd::cAsciiString& sResourceName,
                                                cByteArray& ba) {
    edHandleResourceFetch(sDocId, sResourceName, ba);
    return {};
}
