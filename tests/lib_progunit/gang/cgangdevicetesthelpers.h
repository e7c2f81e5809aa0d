// Helpers of the gang device and member tests: a device list shaped like the device
// manager's ("ProgUnitMgr.ProgUnitList") with recording devices in it, and a gang owner
// that holds members and a gang device and records the members' change announcements.
#pragma once

#include "../../kov_core/manualmainqueue.h"
#include "../progunittestapp.h"
#include "../progunittesthelpers.h"
#include "kov_core/std/cruntimeexception.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangdevice.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangmember.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kovtest {

/// A recording device whose action start and control call can run a test's code.
class cScriptedDevice : public cRecordingDevice {
public:
    void edHandleActionStart(const kstd::cAsciiString& sDocId,
                             const kstd::cAsciiString& sProviderModuleName,
                             std::uint64_t iProviderCheckSum, const kstd::cAsciiString& sActionName,
                             const cByteArray& baActionParams) override {
        cRecordingDevice::edHandleActionStart(sDocId, sProviderModuleName, iProviderCheckSum,
                                              sActionName, baActionParams);
        if (onActionStart)
            onActionStart(sDocId);
    }
    void edHandleActionCancel(const kstd::cAsciiString& sDocId,
                              const kstd::cAsciiString& rsCancelCondition) override {
        cRecordingDevice::edHandleActionCancel(sDocId, rsCancelCondition);
        failIf("cancel");
    }
    std::uint64_t edHandleGetActionState(const kstd::cAsciiString& sDocId) override {
        const std::uint64_t state = cRecordingDevice::edHandleGetActionState(sDocId);
        failIf("state");
        return state;
    }
    std::int64_t edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) override {
        calls.push_back("edHandleIOCTL " + std::to_string(iCode) + " " + text(baData));
        if (ioctlWrites)
            baData = bytes(ioctlWrites);
        return ioctlResult;
    }

    /// After recording the call named so ("cancel", "state"), it fails with
    /// kstd::cRuntimeException "broken"; empty: no call fails.
    std::string failsOn;

    std::function<void(const kstd::cAsciiString&)> onActionStart;
    /// What the control call writes into the array; null: leaves it as it is.
    const char* ioctlWrites = nullptr;

private:
    void failIf(const char* call) const {
        if (failsOn != call)
            return;
        kucs::cLIMessage m;
        m << "broken";
        throw kstd::cRuntimeException(m, nullptr, 0);
    }
};

/// One listed device: its device side, its host object and its list node.
struct cListedDevice {
    cScriptedDevice side;
    kstd::tSharedObject<cProgUnit> unit{new cProgUnit};
    std::unique_ptr<tProgUnitNode> node;
};

/// The device manager's model "ProgUnitMgr" with its device list, bound as the global
/// argument "ProgUnitMgr" of the application; devices are added and removed by hand.
class cTestDeviceList {
public:
    explicit cTestDeviceList(cAbstractKovApp& app) {
        app.globalKMVArgList().setParameter("ProgUnitMgr", mgr);
    }

    /// Lists a new device with the identity; returns its device side.
    cScriptedDevice& add(const char* type, const char* serial, const char* custom = "") {
        auto device = std::make_unique<cListedDevice>();
        device->side.type = type;
        device->side.serial = serial;
        device->side.custom = custom;
        device->unit->connect(device->side);
        device->side.calls.clear(); // the identity request of connect()
        device->node = std::make_unique<tProgUnitNode>("progUnit", device->unit);
        cListedDevice& added = *device;
        devices.push_back(std::move(device));
        list.addNode(*added.node);
        return added.side;
    }
    /// Takes device i out of the list: its node goes, then its host object and device.
    void remove(unsigned int i) { devices.erase(devices.begin() + i); }

    kmva::cDMDataModel mgr{"ProgUnitMgr"};
    kmva::cDMDataModel list{"ProgUnitList", mgr, nullptr};
    std::vector<std::unique_ptr<cListedDevice>> devices;
};

/// Owns the members and the gang device and wires them as the gang component does; records
/// the member indexes it is told about.
class cTestGang : public krmi::cConnectable {
public:
    cTestGang() { members.setGuardMode(kstd::tPtrVector<cGangItem>::DeleteObject); }
    ~cTestGang() override { members.clear(); }

    /// Replaces the members by one per key, index 0 upward.
    void setMembers(const std::vector<const char*>& keys) {
        members.clear();
        for (const char* key : keys) {
            auto* member = new cGangItem(key, members.size(), gang);
            members.append(member);
            gang.adopt(*member);
            member->sigChanged.connect(krmi::slotCall(*this, &cTestGang::sltChanged), 1);
            member->tryBind();
        }
    }

    kstd::tPtrVector<cGangItem> members;
    cGangProgUnit gang{members};
    std::vector<std::uint32_t> changed;

private:
    piVoid sltChanged(std::uint32_t index) {
        changed.push_back(index);
        return {};
    }
};

/// The application, the manual main queue, a device list and a gang whose host side is a
/// recording host.
class cGangTest {
public:
    cGangTest() { host.connect(gang.gang); }

    cProgUnitTestApp app;
    cManualMainQueue queue;
    cTestDeviceList devices{app};
    cTestGang gang;
    cRecordingHost host;
};

} // namespace kovtest
