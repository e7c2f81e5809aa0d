// The gang device: fan-out of the host's requests to the bound members, the merge of their
// answers and the deferred announcement of merged action states.
#include "lib_progunit/lcprogunitmgm/gang/cgangdevice.h"

#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/std/cabstractexception.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangdeviceexceptions.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangmember.h"
#include "lib_progunit/libprogunit/cprogunit.h"

#include <memory>
#include <optional>

namespace {

using kedm::debugLine;
using tSelf = cGangProgUnit;

constexpr const char* cGangDeviceUnit = "lib_progunit/lcprogunitmgm/gang/cgangdevice";

/// Calls f(index, device) for each bound member in member order. The handle copy keeps the
/// device alive for the call even when the member unbinds meanwhile.
template <class F> void forEachBound(kstd::tPtrVector<cGangItem>& members, F&& f) {
    for (unsigned int i = 0; i < members.size(); ++i) {
        cGangItem* const member = members[i];
        if (!member)
            continue;
        const kstd::tSharedObject<cProgUnit> device = member->device();
        if (device.get())
            f(i, *device);
    }
}

/// How a member's device stands when its call fails.
enum class eMemberState { Connected, Lost, Disconnected };

eMemberState stateOf(const cProgUnit& device) {
    if (device.isDisconnected())
        return eMemberState::Disconnected;
    return device.isLost() ? eMemberState::Lost : eMemberState::Connected;
}

/// Why a call of device failed with e: a lost device's reason, as it gave it when it was lost,
/// stands for what a call after the loss hears (its torn-down connection, no reason).
const kstd::cAbstractException& reasonOf(const cProgUnit& device,
                                         const kstd::cAbstractException& e) {
    const kstd::cAbstractException* const lost = device.isLost() ? device.lostReason() : nullptr;
    return lost ? *lost : e;
}

/// Passes on the failure e of the member named member (as Known devices shows it) in the
/// state it was in: a disconnected member's failure is only its disconnect.
[[noreturn]] void throwNamed(const kstd::cAsciiString& member, eMemberState state,
                             const kstd::cAbstractException& e) {
    if (state == eMemberState::Disconnected)
        cGangDeviceExceptions::throwMemberDisconnected(member);
    if (state == eMemberState::Lost)
        cGangDeviceExceptions::throwMemberLostBecause(member, e);
    cGangDeviceExceptions::throwMemberFailed(member, e);
}

/// Calls f(index, device) for each bound member like forEachBound; a member's failure passes
/// on through throwNamed.
template <class F> void forEachBoundNamed(kstd::tPtrVector<cGangItem>& members, F&& f) {
    forEachBound(members, [&](unsigned int i, cProgUnit& device) {
        try {
            f(i, device);
        } catch (const kstd::cAbstractException& e) {
            if (e.outOfMemoryCondition())
                throw;
            throwNamed(knownDeviceText(device), stateOf(device), reasonOf(device, e));
        }
    });
}

/// The device key of the device whose request a transfer part answers, as the part's header
/// names it (EDInfoType, EDInfoID, EDInfoCustom); empty when it names none or cannot be read.
kstd::cAsciiString addresseeOf(const cByteArray& part) {
    try {
        ksa::cDeserializeBinary d{ksa::cDeserializeBinary::tConstByteRef(part, 0)};
        if (!d.tryFindLabel(kstd::cAsciiString("Header")))
            return {};
        ksa::cContext header(d.getContext(nullptr));
        kstd::cAsciiString info[3];
        const char* const labels[] = {"EDInfoType", "EDInfoID", "EDInfoCustom"};
        for (int i = 0; i < 3; ++i)
            if (d.tryFindLabel(kstd::cAsciiString(labels[i])))
                d.load(info[i]);
        header.release();
        if (info[0].empty())
            return {};
        return cProgUnit::createInternKey(info[0], info[1], info[2]);
    } catch (const kstd::cAbstractException& e) {
        if (e.outOfMemoryCondition())
            throw;
        return {};
    }
}

void traceStart(unsigned int index, const char* call) {
    debugLine(cGangDeviceUnit, __LINE__, "StartingAction for index ", index, ":   --->\"", call);
}

/// Counts one running action start for its scope.
class cNestingGuard {
public:
    explicit cNestingGuard(std::uint32_t& count) noexcept : mCount(count) { ++mCount; }
    cNestingGuard(const cNestingGuard&) = delete;
    cNestingGuard& operator=(const cNestingGuard&) = delete;
    ~cNestingGuard() { --mCount; }

private:
    std::uint32_t& mCount;
};

} // namespace

cGangProgUnit::cGangProgUnit(kstd::tPtrVector<cGangItem>& members) : mMembers(members) {
    mStateWork.setName("SupplyGangStateChangeLater");
    mStateWork.connectAction(krmi::slotCall(*this, &tSelf::supplyGangStateChange));
    kpi::schedule(mStateWork);
}

cGangProgUnit::~cGangProgUnit() {
    mStateWork.stop();
    kpi::unschedule(mStateWork);
}

void cGangProgUnit::adopt(cGangItem& member) {
    member.sigActionState.connect(krmi::slotCall(*this, &tSelf::sltMemberActionState), 1);
}

piVoid cGangProgUnit::sltMemberActionState(const kstd::cAsciiString& sDocId) {
    fireActionStateChangeLater(sDocId);
    return {};
}

void cGangProgUnit::setIdentity(const kstd::cAsciiString& id, const kstd::cAsciiString& custom) {
    mId = id;
    mCustom = custom;
}

void cGangProgUnit::fireActionStateChangeLater(const kstd::cAsciiString& sDocId) {
    debugLine(cGangDeviceUnit, __LINE__,
              "cGangProgUnit::fireActionStateChangeLater(const kstd::cAsciiString& sDocId)");
    // Every reported document is kept, also during a start: one pass may carry reports of
    // several documents, and each of them waits for its announcement.
    if (mPendingDocSet.insert(std::string(sDocId.c_str(), sDocId.length())).second)
        mPendingDocs.push_back(sDocId);
    if (mStartNesting != 0) {
        mActionStatePending = true;
        return;
    }
    mStateWork.start(0, kpi::cWork::SingleTask);
}

piVoid cGangProgUnit::supplyGangStateChange() {
    std::vector<kstd::cAsciiString> docs;
    docs.swap(mPendingDocs);
    mPendingDocSet.clear();
    for (const kstd::cAsciiString& doc : docs)
        sigSendActionState(doc, edHandleGetActionState(doc));
    mActionStatePending = false;
    return {};
}

void cGangProgUnit::edHandleDeviceInfoRequest(kstd::cAsciiString& sType,
                                              kstd::cAsciiString& sSerial,
                                              kstd::cAsciiString& sCustom) {
    sType = "Gang";
    sSerial = mId;
    sCustom = mCustom;
}

void cGangProgUnit::edHandleReturnDeviceState(std::uint64_t& iFlags, kucs::cLIMessage&,
                                              std::uint32_t& iProgress) {
    iProgress = 0;
    bool allOne = true;
    bool twoSeen = false;
    bool fourFiveSeen = false;
    bool threeSeen = false;
    std::uint32_t count = 0;
    // Summed in 64 bits: many members at large progress values must not wrap.
    std::uint64_t sum = 0;
    forEachBound(mMembers, [&](unsigned int, cProgUnit& device) {
        std::uint64_t flags = 0;
        kucs::cLIMessage message;
        std::uint32_t progress = 0;
        device.edRequestProgUnitState(flags, message, progress);
        switch (flags & 7U) {
        case 0:
            allOne = false;
            break;
        case 1:
            progress = 100;
            break;
        case 2:
            twoSeen = true;
            allOne = false;
            break;
        case 3:
            threeSeen = true;
            allOne = false;
            break;
        case 4:
            fourFiveSeen = true;
            allOne = false;
            break;
        case 5:
            fourFiveSeen = true;
            twoSeen = false;
            allOne = false;
            break;
        default: // 6 and 7
            twoSeen = false;
            allOne = false;
            break;
        }
        sum += progress;
        ++count;
    });
    if (count != 0)
        iProgress = static_cast<std::uint32_t>(sum / count);
    if (allOne)
        iFlags = 1;
    else if (twoSeen)
        iFlags = 2;
    else if (fourFiveSeen)
        iFlags = 4;
    else if (threeSeen)
        iFlags = 3;
    else
        iFlags = 5;
}

std::int64_t cGangProgUnit::edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) {
    std::int64_t result = 0;
    forEachBoundNamed(
        mMembers, [&](unsigned int, cProgUnit& device) { result = device.edIOCTL(iCode, baData); });
    return result;
}

void cGangProgUnit::edHandleActionStart(const kstd::cAsciiString& sDocId,
                                        const kstd::cAsciiString& sProviderModuleName,
                                        std::uint64_t iProviderCheckSum,
                                        const kstd::cAsciiString& sActionName,
                                        const cByteArray& baActionParams) {
    {
        const cNestingGuard nesting(mStartNesting);
        mActionStatePending = false;
        // A member whose device went, was lost or disconnected fails the start by its name.
        for (unsigned int i = 0; i < mMembers.size(); ++i) {
            const cGangItem* const member = mMembers[i];
            if (!member)
                continue;
            if (member->wasDisconnected())
                cGangDeviceExceptions::throwMemberDisconnected(member->shownName());
            const kstd::tSharedObject<cProgUnit> device = member->device();
            if (!device.get() || device->isLost())
                cGangDeviceExceptions::throwMemberLost(member->shownName());
        }
        forEachBound(mMembers, [&](unsigned int i, cProgUnit& device) {
            traceStart(i, "p->edActionStart(sDocId, sProviderModuleName, iProviderCheckSum, "
                          "sActionName, baActionParams);");
            try {
                device.edActionStart(sDocId, sProviderModuleName, iProviderCheckSum, sActionName,
                                     baActionParams);
            } catch (const kstd::cAbstractException& e) {
                cGangDeviceExceptions::throwMemberFailed(knownDeviceText(device), e);
            }
        });
    }
    if (mStartNesting == 0 && mActionStatePending)
        fireActionStateChangeLater(sDocId);
}

void cGangProgUnit::edHandleActionCancel(const kstd::cAsciiString& sDocId,
                                         const kstd::cAsciiString& rsCancelCondition) {
    // Every member is asked, also after one failed: a member left running would refuse the
    // gang's next action. The first failure passes on afterwards.
    std::unique_ptr<kstd::cAbstractException> failure;
    kstd::cAsciiString failed;
    eMemberState failedState = eMemberState::Connected;
    forEachBound(mMembers, [&](unsigned int i, cProgUnit& device) {
        traceStart(i, "p->edActionCancel(sDocId, rsCancelCondition);");
        try {
            device.edActionCancel(sDocId, rsCancelCondition);
        } catch (const kstd::cAbstractException& e) {
            if (e.outOfMemoryCondition())
                throw;
            if (!failure) {
                failure.reset(reasonOf(device, e).createObject());
                failed = knownDeviceText(device);
                failedState = stateOf(device);
            }
        }
    });
    if (failure)
        throwNamed(failed, failedState, *failure);
}

std::uint64_t cGangProgUnit::edHandleGetActionState(const kstd::cAsciiString& sDocId) {
    bool seen[4] = {false, false, false, false};
    forEachBound(mMembers, [&](unsigned int, cProgUnit& device) {
        std::uint64_t state = 3;
        try {
            state = device.edGetActionState(sDocId);
        } catch (const kstd::cAbstractException& e) {
            if (e.outOfMemoryCondition())
                throw;
            // A member that cannot tell its state (its connection is lost) has not passed.
            e.dump();
        }
        debugLine(cGangDeviceUnit, __LINE__, "  ActionState(", device.idString(), ") = ", state);
        if (state < 4)
            seen[state] = true;
    });
    if (seen[1])
        return 1;
    if (seen[3])
        return 3;
    if (seen[2])
        return 2;
    if (seen[0])
        return 0;
    return 3;
}

void cGangProgUnit::edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                            const kstd::cAsciiString& sResourceName,
                                            const cByteArray& ba) {
    forEachBoundNamed(mMembers, [&](unsigned int i, cProgUnit& device) {
        traceStart(i, "p->sigResourceRequest(sDocId, sResourceName, ba);");
        device.sigResourceRequest(sDocId, sResourceName, ba);
    });
}

void cGangProgUnit::edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                                          const kstd::cAsciiString& sResourceName,
                                          const cByteArray& ba) {
    debugLine(cGangDeviceUnit, __LINE__,
              "cGangProgUnit::edHandleResourceCheck(kstd::cAsciiString& sDocId, piBool& bo, ",
              sResourceName, ", const kstd::cByteArray& ba)");
    bool all = true;
    forEachBoundNamed(mMembers, [&](unsigned int, cProgUnit& device) {
        bool answer = false;
        device.sigResourceCheck(sDocId, answer, sResourceName, ba);
        debugLine(cGangDeviceUnit, __LINE__, "Resource check for ", sResourceName,
                  " is: ", answer ? "true" : "false");
        all = all && answer;
    });
    bo = all;
}

void cGangProgUnit::edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                            const kstd::cAsciiString& sResourceName,
                                            const cByteArray& ba) {
    forEachBoundNamed(mMembers, [&](unsigned int i, cProgUnit& device) {
        traceStart(i, "p->sigResourceChanged(sDocId, s, ba);");
        device.sigResourceChanged(sDocId, sResourceName, ba);
    });
}

void cGangProgUnit::edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                            const kstd::cAsciiString& sResourceName,
                                            const cByteArray& ba) {
    // A part that answers one member's request (its own serial number, the image as its chip
    // lacks it) is that member's alone; a part that names no device goes to every member.
    const kstd::cAsciiString addressee = addresseeOf(ba);
    forEachBoundNamed(mMembers, [&](unsigned int i, cProgUnit& device) {
        if (!addressee.empty() && !(cProgUnit::createInternKey(device) == addressee))
            return;
        traceStart(i, "p->sigResourceSend(sDocId, s, ba);");
        device.sigResourceSend(sDocId, sResourceName, ba);
    });
}

void cGangProgUnit::edHandleResourceFetch(const kstd::cAsciiString&, const kstd::cAsciiString&,
                                          cByteArray&) {
    debugLine(cGangDeviceUnit, __LINE__,
              "cGangProgUnit::edHandleResourceFetch(const kstd::cAsciiString& sDocId, const "
              "kstd::cAsciiString &, kstd::cByteArray&)");
    cGangDeviceExceptions::throwResourceFetchNotImplemented();
}

void cGangProgUnit::edHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                                          const kstd::cAsciiString& sResourceName, cByteArray& ba) {
    std::optional<cByteArray> failed;
    forEachBoundNamed(mMembers, [&](unsigned int, cProgUnit& device) {
        device.sigResourceIOCTL(sDocId, sResourceName, ba);
        if (!failed && device.edGetActionState(sDocId) == 3)
            failed = ba;
    });
    if (failed)
        ba = *failed;
}

void cGangProgUnit::edHandlePropertiesRequest(const kstd::cAsciiString&, cByteArray&) {
    cGangDeviceExceptions::throwPropertiesRequestNotImplemented();
}

void cGangProgUnit::edHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                            const cByteArray& baProperties) {
    forEachBound(mMembers, [&](unsigned int i, cProgUnit& device) {
        traceStart(i, "p->edPropertiesStore(s, bin);");
        device.edPropertiesStore(sPropertiesName, baProperties);
    });
}
