// cDeviceTreeReader: the source side of the device-tree interface. It owns the device list
// and runs the chip database scan as a work on the main queue; it answers the view's
// requests for rows in list or tree order, for the loading state, for the programmer-device
// suitability of a chip and for family masks, and passes the chosen chip on as the request
// for a new document.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "lib_chiptree/ifchiptree/cdtuiproviderinterface.h"
#include "mod_lcchiptree/cdbreadimpl.h"
#include "mod_lcchiptree/cdevicelist.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class cDocMgrActionManagerInterface;

namespace kcs {
class cModuleMgr;
}
namespace kucs {
class cLIMessage;
}

/// Owns the device list, the scan (while it runs), the family labels and the rescan work
/// "device tree rescan"; borrows the module manager and the document action interface. The
/// scan runs at most once: the first rescan request starts the work, which advances only
/// once the settings are applied and ends with the scan; the device list then stays as it
/// is. Rows are built from the records without sorting: O(levels + text length) per
/// request after the first request of an order (which walks that order once, see
/// cDeviceList::siblings). Main work queue only.
class cDeviceTreeReader : public cDTUIProviderInterface {
public:
    /// A family label: its name and the indices of its member labels, in order.
    struct cLabel {
        std::string name;
        std::vector<unsigned int> members;
    };

    /// The labels every reader knows.
    static constexpr std::string_view cLabelText = "    V5X = V5M,V5D,V5P,V5F;    QN = V3,V4,V5X;";
    /// Most level indices a row gets.
    static constexpr unsigned int cMaxLevels = cDTUIDeviceDesc::cMaxLevels;

    /// An empty device list, the labels parsed, a scan of dbRoot (and customRoot when it is
    /// not empty) made, the rescan work made but not started, UseIndex on and
    /// CheckConsistency off, settings not applied.
    cDeviceTreeReader(kcs::cModuleMgr& mgr, const kucs::cString& dbRoot,
                      const kucs::cString& customRoot);
    cDeviceTreeReader(const cDeviceTreeReader&) = delete;
    cDeviceTreeReader& operator=(const cDeviceTreeReader&) = delete;
    /// Takes the rescan work off the queue.
    ~cDeviceTreeReader() override;

    /// Sets both scan settings and marks them applied: the scan may advance from now on.
    void setSettings(bool checkConsistency, bool useIndex);
    /// The interface that carries the request for a new document (may be null).
    void setDocActions(cDocMgrActionManagerInterface* actions) noexcept { mpDocActions = actions; }

    /// Emits the document request with device row's path (one code point per byte); without
    /// interface or device a debug line "lcChipTree: dtUiHandleDeviceSelect Err: " and row.
    /// Errors of the receiver pass on.
    void dtUiHandleDeviceSelect(int row) override;
    /// Starts the rescan work (periodic, every pass) unless it is started.
    void dtUiHandleRescan() override;
    /// The paging protocol of "DeviceTreeUI-Interface": orders 0 to 4 are sorted and answer
    /// only once the scan has finished; any other order is list order. The caller's level
    /// count is taken as at most cMaxLevels.
    bool dtUiRequestDevice(int index, unsigned int order, cDTUIDeviceDesc& row, int& next,
                           bool& more) override;
    /// True once the scan has finished.
    bool dtUiGetLoadingState() override { return mpScan == nullptr; }
    /// 0 without such a device or when matchesProgUnit fails; 1 when the name holds no
    /// version or a version at least the device's; else -1.
    int dtUiIsProgUnitSuitably(int row, const kstd::cAsciiString& name) override;
    /// For a text whose first item is "VORTA": the ev rule's mask of the rest; else 0.
    unsigned int dtUiCreateBitMask(const kstd::cAsciiString& text) override;

    /// Whether the programmer-device name fits the device text (ed.ev.md): the first items
    /// must be equal; the first ev item takes no part; a number after the name's first item
    /// is the programmer's version (else version is -1); every further item of the name
    /// must be matched by itemMatch. A framework exception becomes "Item "%name%" |
    /// "%edev%" is invalid!" with the cause linked.
    bool matchesProgUnit(std::string_view text, std::string_view name, int& version) const;
    /// The first item of text that equals code or names a label with code as a member: -1
    /// when that item is excluded ("-"), else 1; 0 when none.
    [[nodiscard]] int itemMatch(std::string_view text, std::string_view code) const {
        return itemMatch(mLabels, text, code);
    }
    /// The same over the labels given.
    [[nodiscard]] static int itemMatch(const std::vector<cLabel>& labels, std::string_view text,
                                       std::string_view code);
    /// Whether code is a member of label (an index into labels), directly or through member
    /// labels; member indices beyond the labels are passed over. Labels that lead back to
    /// themselves raise "File label %name% is not valid!" (code bound).
    [[nodiscard]] static bool hasMember(const std::vector<cLabel>& labels, unsigned int label,
                                        std::string_view code);
    /// Replaces labels by those of text: "name = member, member;" ... (blanks, tabs and
    /// line ends separate; "=", "," and ";" are tokens of their own). A token out of place
    /// raises "Unable to load devices keywords!"; labels then holds what was read so far.
    static void parseLabels(std::string_view text, std::vector<cLabel>& labels);

    [[nodiscard]] const std::vector<cLabel>& labels() const noexcept { return mLabels; }
    [[nodiscard]] const cDeviceList& devices() const noexcept { return mDevices; }
    [[nodiscard]] kcs::cModuleMgr& moduleMgr() const noexcept { return *mpMgr; }
    [[nodiscard]] const kucs::cString& dbRoot() const noexcept { return mDBRoot; }
    [[nodiscard]] const cDBReadSettings& settings() const noexcept { return mSettings; }
    [[nodiscard]] bool settingsApplied() const noexcept { return mbSettingsApplied; }
    /// The work that runs the scan.
    [[nodiscard]] const kpi::cWork& rescanWork() const noexcept { return mRescan; }
    /// The scan while the reader holds it (until the rescan work finishes it), else null;
    /// for a reader that is stepped by hand.
    [[nodiscard]] cDBReadImpl* scan() noexcept { return mpScan.get(); }

private:
    /// One step of the rescan work.
    piVoid sltRescanStep();
    /// Hands a scan warning to the application's log ("warning"), when it has one.
    piVoid sltWarning(const kucs::cLIMessage& message);
    piVoid sltInformation(const kucs::cLIMessage& message);
    /// Sets message into the node kind ("warning", "message") of the model "log", when there.
    void toLog(const char* kind, const kucs::cLIMessage& message);
    void stopRescan();
    /// Fills row with device d's texts for order and its numbers.
    void buildRow(int d, int order, cDTUIDeviceDesc& row);
    static bool hasMember(const std::vector<cLabel>& labels, unsigned int label,
                          std::string_view code, unsigned int depth);

    kcs::cModuleMgr* mpMgr;
    cDocMgrActionManagerInterface* mpDocActions = nullptr;
    cDeviceList mDevices;
    cDBReadSettings mSettings;
    std::unique_ptr<cDBReadImpl> mpScan;
    kucs::cString mDBRoot;
    kucs::cString mCustomRoot;
    std::vector<cLabel> mLabels;
    kpi::cWork mRescan;
    bool mbSettingsApplied = false;
    std::string mScratch; ///< the package column being built
};
