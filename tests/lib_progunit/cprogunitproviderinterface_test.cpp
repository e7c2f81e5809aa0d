// What both sides of the programmer-device interface publish: slot and signal names in
// registration order, their type strings as remote peers see them, and which signals may
// be emitted while nothing is connected.
#include "kov_core/rmi/cpublicsignal.h"
#include "kov_core/rmi/cpublicslot.h"
#include "progunittesthelpers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using kovtest::cRecordingDevice;
using kovtest::cRecordingHost;
using kovtest::text;

namespace {

/// One published name: parameter and result type strings; for signals also whether an
/// unconnected emit is ignored (1) or throws (0).
struct cEntry {
    std::string name;
    std::string params;
    std::string result;
    int ignoreUnconnected;

    bool operator==(const cEntry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const cEntry& e) {
    return os << e.name << "(" << e.params << ") -> " << e.result << " / " << e.ignoreUnconnected;
}

const std::string cDocResourceData = "const cAsciiString&,const cAsciiString&,const cByteArray&";
const std::string cDocResourceFill = "const cAsciiString&,const cAsciiString&,cByteArray&";
const std::string cCheck = "cAsciiString&,piBool&,const cAsciiString&,const cByteArray&";

std::vector<cEntry> slotsOf(const krmi::cConnectable& c) {
    std::vector<cEntry> entries;
    for (const krmi::cPublicSlot* slot : *c.hasPublicSlots())
        entries.push_back(
            {text(slot->name()), text(slot->paramTypeNames()), text(slot->returnTypeName()), -1});
    return entries;
}

std::vector<cEntry> signalsOf(const krmi::cConnectable& c) {
    std::vector<cEntry> entries;
    for (const krmi::cPublicSignal* signal : *c.hasPublicSignals()) {
        EXPECT_EQ(signal->type(), krmi::cAbstractSignal::itProvider) << text(signal->name());
        entries.push_back({text(signal->name()), text(signal->paramTypeNames()),
                           text(signal->returnTypeName()),
                           static_cast<int>(signal->signal().invocationBehavior())});
    }
    return entries;
}

} // namespace

TEST(cProgUnitInterfaceContractTest, DeviceSidePublishesItsSlotsAndSignalsInOrder) {
    const cRecordingDevice device;
    const std::vector<cEntry> slots = {
        {"sltHandleDeviceInfoRequest", "cAsciiString&,cAsciiString&,cAsciiString&", "piVoid", -1},
        {"sltReturnDeviceState", "piUInt64&,cLIMessage&,piUInt32&", "piVoid", -1},
        {"sltHandleIOCTL", "piUInt64,cByteArray&", "piInt64", -1},
        {"sltHandleActionStart",
         "const cAsciiString&,const cAsciiString&,piUInt64,const cAsciiString&,const cByteArray&",
         "piVoid", -1},
        {"sltHandleActionCancel", "const cAsciiString&,const cAsciiString&", "piVoid", -1},
        {"sltHandleGetActionState", "const cAsciiString&", "piUInt64", -1},
        {"sltResourceRequest", cDocResourceData, "piVoid", -1},
        {"sltResourceCheck", cCheck, "piVoid", -1},
        {"sltResourceChanged", cDocResourceData, "piVoid", -1},
        {"sltResourceReceive", cDocResourceData, "piVoid", -1},
        {"sltResourceFetch", cDocResourceFill, "piVoid", -1},
        {"sltHandleResourceIOCTL", cDocResourceFill, "piVoid", -1},
        {"sltHandlePropertiesRequest", "const cAsciiString&,cByteArray&", "piVoid", -1},
        {"sltHandlePropertiesStore", "const cAsciiString&,const cByteArray&", "piVoid", -1},
    };
    const std::vector<cEntry> signals = {
        {"sigResourceRequest", cDocResourceData, "piVoid", 1},
        {"sigResourceCheck", cCheck, "piVoid", 1},
        {"sigResourceChanged", cDocResourceData, "piVoid", 1},
        {"sigResourceSend", cDocResourceData, "piVoid", 1},
        {"sigResourceFetch", cDocResourceFill, "piVoid", 0},
        {"sigSendActionState", "const cAsciiString&,const piUInt64&", "piVoid", 1},
        {"sigSendMessage", "const cAsciiString&,const cByteArray&", "piVoid", 1},
        {"sigDeviceStateChanged", "piUInt64,const cLIMessage&,piUInt32", "piVoid", 1},
        {"sigPropertiesChanged", "const cAsciiString&", "piVoid", 0},
    };
    EXPECT_EQ(slotsOf(device), slots);
    EXPECT_EQ(signalsOf(device), signals);
}

TEST(cProgUnitInterfaceContractTest, HostSidePublishesItsSignalsAndSlotsInOrder) {
    const cRecordingHost host;
    const std::vector<cEntry> signals = {
        {"edGetDeviceInfo", "cAsciiString&,cAsciiString&,cAsciiString&", "piVoid", 1},
        {"edIOCTL", "piUInt64,cByteArray&", "piInt64", 1},
        {"edActionStart",
         "const cAsciiString&,const cAsciiString&,piUInt64,const cAsciiString&,const cByteArray&",
         "piVoid", 1},
        {"edActionCancel", "const cAsciiString&,const cAsciiString&", "piVoid", 1},
        {"edGetActionState", "const cAsciiString&", "piUInt64", 0},
        {"edRequestProgUnitState", "piUInt64&,cLIMessage&,piUInt32&", "piVoid", 1},
        {"sigResourceRequest", cDocResourceData, "piVoid", 0},
        {"sigResourceCheck", cCheck, "piVoid", 0},
        {"sigResourceChanged", cDocResourceData, "piVoid", 0},
        {"sigResourceSend", cDocResourceData, "piVoid", 0},
        {"sigResourceFetch", cDocResourceFill, "piVoid", 0},
        {"sigResourceIOCTL", cDocResourceFill, "piVoid", 1},
        {"edPropertiesRequest", "const cAsciiString&,cByteArray&", "piVoid", 1},
        {"edPropertiesStore", "const cAsciiString&,const cByteArray&", "piVoid", 1},
    };
    const std::vector<cEntry> slots = {
        {"sltResourceRequest", cDocResourceData, "piVoid", -1},
        {"sltResourceCheck", cCheck, "piVoid", -1},
        {"sltResourceChanged", cDocResourceData, "piVoid", -1},
        {"sltResourceReceive", cDocResourceData, "piVoid", -1},
        {"sltResourceFetch", cDocResourceFill, "piVoid", -1},
        {"sltPropertiesChanged", "const cAsciiString&", "piVoid", -1},
        {"sltReceiveActionState", "const cAsciiString&,const piUInt64&", "piVoid", -1},
        {"sltReceiveMessage", "const cAsciiString&,const cByteArray&", "piVoid", -1},
        {"sltProgUnitStateChanged", "piUInt64,const cLIMessage&,piUInt32", "piVoid", -1},
    };
    EXPECT_EQ(signalsOf(host), signals);
    EXPECT_EQ(slotsOf(host), slots);
}
