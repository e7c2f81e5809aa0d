// cEDGangMgr: the device manager's gang maker. Its trigger node "NewGangInteractive" opens
// the gang setup dialog; createGang builds a gang component and hands it to the module
// manager under the device manager's address.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>
#include <string>
#include <unordered_set>

/// Owns the sub-model "GangCtrl" of the device manager's "Ctrl" with the trigger node
/// "NewGangInteractive"; borrows the device list model ("ProgUnitList"). Keeps no reference
/// to the gangs it made: the module manager owns them. Main work queue only.
class cEDGangMgr : public krmi::cConnectable {
public:
    /// Creates "GangCtrl" under ctrl with the trigger node and remembers the device list.
    cEDGangMgr(kmva::cDMDataModel& ctrl, kmva::cDMDataModel& deviceList);
    cEDGangMgr(const cEDGangMgr&) = delete;
    cEDGangMgr& operator=(const cEDGangMgr&) = delete;
    ~cEDGangMgr() override;

    /// The device manager's address, under which gang components are added.
    void setDeployAddress(const kcs::cComponentAddr& address);
    [[nodiscard]] const kcs::cComponentAddr& deployAddress() const noexcept {
        return mDeployAddress;
    }

    /// Opens the gang setup dialog; when it is confirmed, creates the gang with a new id,
    /// the chosen name as custom string and the chosen devices as members.
    piVoid sltNewGangInteractive();
    /// Builds a gang component with the id (an empty id gets a new one, see newGangId), the
    /// custom string and the member keys, and adds it to the module manager under the
    /// deploy address. Errors pass on; a component not yet handed over is destroyed.
    void createGang(const kstd::cAsciiString& id, const kstd::cAsciiString& custom,
                    kstd::tList<kstd::cAsciiString> members);
    /// Marks the id of a stored gang as taken, so that no new gang gets it. The known-device
    /// manager calls it for every gang record it loads; createGang does it for every id.
    void noteGangId(const kstd::cAsciiString& id);
    /// The next decimal number of the run that is neither noted nor the id of a listed gang
    /// device. O(listed devices) per candidate.
    [[nodiscard]] kstd::cAsciiString newGangId();

    [[nodiscard]] kmva::cDMDataModel& gangCtrl() noexcept { return mGangCtrl; }

private:
    using tActionNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;

    kcs::cComponentAddr mDeployAddress;
    kmva::cDMDataModel mGangCtrl;
    tActionNode mNewGangInteractive{"NewGangInteractive"};
    kmva::cDMDataModel* mpDeviceList;
    std::uint64_t mLastGangNumber = 0;
    std::unordered_set<std::string> mUsedGangIds;
};
