// The gang component: its members, the published gang device, the setup record and the
// public slots over the single members.
#include "lib_progunit/lcprogunitmgm/gang/cstaticgangcomponent.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/rmi/tdirectslotcall.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace {

using tSelf = cStaticGangComponent;

/// The member position of a slot's index argument: its low 32 bits.
std::uint32_t position(std::int64_t index) { return static_cast<std::uint32_t>(index); }

} // namespace

cStaticGangComponent::cStaticGangComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame)
    : kcs::cAbstractComponent(mgr, frame), mGangDevice(mMembers) {
    mMembers.setGuardMode(kstd::tPtrVector<cGangItem>::DeleteObject);
    sigEDStateChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    moduleInfo().setName("GangProgUnit");
    moduleInfo().setAuthor("Kov");
    moduleInfo().setDescription("Gang end device bundle.");
    addInterface(mGangDevice);
    krmi::cDirectSlotCall0<tSelf, std::int64_t>(*this, &tSelf::numGangDevices)
        .exportSlot("numGangDevices", "");
    krmi::cDirectSlotCall4<tSelf, piVoid, std::int64_t, kucs::cString&, kucs::cString&,
                           kucs::cString&>(*this, &tSelf::getGangDeviceInfo)
        .exportSlot("getGangDeviceInfo", "");
    krmi::cDirectSlotCall5<tSelf, piVoid, std::int64_t, bool&, std::uint64_t&, kucs::cLIMessage&,
                           std::uint32_t&>(*this, &tSelf::getGangDeviceState)
        .exportSlot("getGangDeviceState", "");
    krmi::cDirectSlotCall1<tSelf, piVoid, std::int64_t>(*this, &tSelf::performSingleDeviceIdent)
        .exportSlot("performSingleDeviceIdent", "");
    sigEDStateChanged.exportSignal(*this, "sigEDStateChanged", krmi::cAbstractSignal::itProvider,
                                   "");
}

cStaticGangComponent::~cStaticGangComponent() { removeInterface(mGangDevice); }

void cStaticGangComponent::setGangMembers(const kstd::tList<kstd::cAsciiString>& keys) {
    mMembers.clear();
    for (const kstd::cAsciiString& key : keys) {
        // Deleted by the owner pointer when the binding or the append fails.
        kstd::tAutoPtr<cGangItem> member(new cGangItem(key, mMembers.size(), mGangDevice));
        mGangDevice.adopt(*member);
        member->sigChanged.connect(krmi::slotCall(*this, &tSelf::sltMemberChanged), 1);
        member->tryBind();
        mMembers.push_back(member.get());
        (void)member.release();
    }
}

piVoid cStaticGangComponent::sltMemberChanged(std::uint32_t index) {
    sigEDStateChanged(static_cast<std::int64_t>(index));
    return {};
}

cGangSetup cStaticGangComponent::gangSetup() const {
    kstd::tList<kstd::cAsciiString> keys;
    for (const cGangItem* member : mMembers)
        keys.insert(keys.end(), member->key());
    return cGangSetup(mGangDevice.gangId(), mGangDevice.gangCustom(), keys);
}

std::int64_t cStaticGangComponent::numGangDevices() { return mMembers.size(); }

piVoid cStaticGangComponent::getGangDeviceInfo(std::int64_t index, kucs::cString& type,
                                               kucs::cString& serial, kucs::cString& custom) {
    type = kucs::cString();
    serial = kucs::cString();
    custom = kucs::cString();
    const kstd::tSharedObject<cProgUnit> device = mMembers.at(position(index))->device();
    if (device.get()) {
        type = kucs::cString(device->name(), '?');
        serial = kucs::cString(device->idString(), '?');
        custom = kucs::cString(device->customString(), '?');
    }
    return {};
}

piVoid cStaticGangComponent::getGangDeviceState(std::int64_t index, bool& valid,
                                                std::uint64_t& flags, kucs::cLIMessage& msg,
                                                std::uint32_t& progress) {
    const kstd::tSharedObject<cProgUnit> device = mMembers.at(position(index))->device();
    valid = false;
    if (device.get()) {
        device->edRequestProgUnitState(flags, msg, progress);
        valid = true;
    }
    return {};
}

piVoid cStaticGangComponent::performSingleDeviceIdent(std::int64_t index) {
    if (index >= static_cast<std::int64_t>(mMembers.size()))
        return {};
    const kstd::tSharedObject<cProgUnit> device = mMembers.at(position(index))->device();
    if (device.get()) {
        cByteArray data;
        (void)device->edIOCTL(1, data);
    }
    return {};
}
