// cGangProgUnit: the device side of a gang, several programmer devices driven as one. It fans
// every request out to the bound members in member order and merges their answers.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tptrvector.h"
#include "lib_progunit/ifprogunit/cprogunitproviderinterface.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class cGangItem;

/// A gang's programmer device. Borrows the member vector of its gang component (read only,
/// member i at position i); owns its id and custom strings and the state work
/// "SupplyGangStateChangeLater", which is on the main work queue from construction on and
/// announces merged action states. Unbound members are skipped and take part in no merge.
/// Requests are fanned out synchronously; an exception of a member stops the fan-out and
/// passes on, naming the member as Known devices shows it ("Gang member Lab (Demo): ...", or
/// "... was lost: ..." for a member whose device was lost). Main work queue only.
class cGangProgUnit : public cProgUnitProviderInterface {
public:
    /// Remembers members (not owned; it must outlive the gang device) and plans the state
    /// work on the main queue without starting it.
    explicit cGangProgUnit(kstd::tPtrVector<cGangItem>& members);
    cGangProgUnit(const cGangProgUnit&) = delete;
    cGangProgUnit& operator=(const cGangProgUnit&) = delete;
    /// Takes the state work off the main queue.
    ~cGangProgUnit() override;

    /// Announces the merged action state whenever member's device reports one (through
    /// fireActionStateChangeLater); member must outlive the gang device or leave it first.
    void adopt(cGangItem& member);

    /// Sets the id (answered as serial) and the custom string.
    void setIdentity(const kstd::cAsciiString& id, const kstd::cAsciiString& custom);
    [[nodiscard]] const kstd::cAsciiString& gangId() const noexcept { return mId; }
    [[nodiscard]] const kstd::cAsciiString& gangCustom() const noexcept { return mCustom; }

    /// Plans the announcement of the merged action state of sDocId: during an action start
    /// it only marks a state as pending (the start announces its own document afterwards);
    /// otherwise the document joins the pending set and the state work runs in 0 ms,
    /// announcing every pending document once, in the order they were first reported.
    void fireActionStateChangeLater(const kstd::cAsciiString& sDocId);

    /// Type "Gang", serial = id, custom = custom.
    void edHandleDeviceInfoRequest(kstd::cAsciiString& sType, kstd::cAsciiString& sSerial,
                                   kstd::cAsciiString& sCustom) override;
    /// Asks every bound member; flags: 1 all members 1, else 2, 4, 3 by precedence, else 5
    /// (a member in state 5, 6 or 7 cancels the 2 of the members before it); progress the
    /// mean of the members' (state 1 counts 100). msg stays as passed. No member: 1 and 0.
    void edHandleReturnDeviceState(std::uint64_t& iFlags, kucs::cLIMessage& msg,
                                   std::uint32_t& iProgress) override;
    /// Passes baData through every bound member in turn; the last member's result, else 0.
    std::int64_t edHandleIOCTL(std::uint64_t iCode, cByteArray& baData) override;
    /// Starts the action on every bound member; see fireActionStateChangeLater.
    void edHandleActionStart(const kstd::cAsciiString& sDocId,
                             const kstd::cAsciiString& sProviderModuleName,
                             std::uint64_t iProviderCheckSum, const kstd::cAsciiString& sActionName,
                             const cByteArray& baActionParams) override;
    /// Cancels on every bound member, also after one failed; then the first failure passes
    /// on, named as the class comment says.
    void edHandleActionCancel(const kstd::cAsciiString& sDocId,
                              const kstd::cAsciiString& rsCancelCondition) override;
    /// Merged state: 1 if any member says 1, else 3, 2, 0 by precedence; else 3 (no member,
    /// or only answers above 3). A member whose answer fails counts as 3; its failure is
    /// dumped, never passed on.
    std::uint64_t edHandleGetActionState(const kstd::cAsciiString& sDocId) override;
    void edHandleResourceRequest(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    /// Asks every bound member (also after a false), each with a fresh answer false and the
    /// sDocId the members before it left; bo = all answered true (true without members).
    void edHandleResourceCheck(kstd::cAsciiString& sDocId, bool& bo,
                               const kstd::cAsciiString& sResourceName,
                               const cByteArray& ba) override;
    void edHandleResourceChanged(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    /// Sends a part whose header names a device (the one whose request it answers) to the
    /// bound member of that device key alone, any other part to every bound member.
    void edHandleResourceReceive(const kstd::cAsciiString& sDocId,
                                 const kstd::cAsciiString& sResourceName,
                                 const cByteArray& ba) override;
    /// Refused: kstd::cRuntimeException "$KTR$edHandleResourceFetch not implemented in gang
    /// mode!".
    void edHandleResourceFetch(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override;
    /// Passes ba through every bound member in turn, each seeing it as the member before left
    /// it (a document asks the outcome of its action so: a member lost on the way is named).
    /// ba ends as the first member whose action of sDocId failed (state 3) left it, else as
    /// the last member left it: the document hears why its action failed.
    void edHandleResourceIOCTL(const kstd::cAsciiString& sDocId,
                               const kstd::cAsciiString& sResourceName, cByteArray& ba) override;
    /// Refused: kstd::cRuntimeException "$KTR$edPropertiesRequest not implemented in gang
    /// mode!".
    void edHandlePropertiesRequest(const kstd::cAsciiString& sPropertiesName,
                                   cByteArray& baProperties) override;
    void edHandlePropertiesStore(const kstd::cAsciiString& sPropertiesName,
                                 const cByteArray& baProperties) override;

private:
    /// The state work's body: announces the merged state of every pending document.
    piVoid supplyGangStateChange();
    /// A member's device reported an action state of sDocId.
    piVoid sltMemberActionState(const kstd::cAsciiString& sDocId);

    kstd::tPtrVector<cGangItem>& mMembers;
    kstd::cAsciiString mCustom;
    kstd::cAsciiString mId;
    std::uint32_t mStartNesting = 0;
    bool mActionStatePending = false;
    kpi::cWork mStateWork;
    // Documents reported since the state work last ran, in report order, each once; the
    // set holds their bytes for the membership test.
    std::vector<kstd::cAsciiString> mPendingDocs;
    std::unordered_set<std::string> mPendingDocSet;
};
