// cEDKnownManager: the programmer devices the device manager has known, linked to the listed
// devices with the same key, shown as a tree-view value (one row per device), stored in the
// device manager's settings and connected again automatically at start.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"
#include "kov_core/std/tptrlist.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/lcprogunitmgm/gang/cgangsetup.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"
#include "lib_progunit/libprogunit/cprogunit.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/ctreeview.h"

#include <cstdint>
#include <memory>

class cEDConnectionMgr;
class cEDGangMgr;
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Owns the known items (list order = row order under the root of "knownDevices"), the model
/// "known" (a sub-model of the given "Ctrl") with the node "knownDevices". Borrows the device
/// list model, whose device nodes it watches, and the gang manager, which must outlive it.
/// Invariant: item i shows the root's child row i. Main work queue only.
class cEDKnownManager : public krmi::cConnectable {
public:
    class cKnownItem;

    /// Flag bits of a known item.
    static constexpr std::uint32_t FlagConnected = 0x2;
    static constexpr std::uint32_t FlagAutoConnect = 0x4;
    static constexpr std::uint32_t FlagCurrent = 0x8;
    /// The device was lost (its connection ended unasked); cleared when it registers again.
    static constexpr std::uint32_t FlagLost = 0x10;

    /// A device registered or left; emitting it with nothing connected does nothing.
    krmi::localSignal0<piVoid> sigKnownChanged;

    /// Builds "known" with "knownDevices" (header "Device", "Address", "AutoConnect",
    /// "Connected", "Current") under ctrl and watches deviceList's registrations. gangs
    /// re-creates known gangs.
    cEDKnownManager(cEDGangMgr& gangs, kmva::cDMDataModel& ctrl, kmva::cDMDataModel& deviceList);
    cEDKnownManager(const cEDKnownManager&) = delete;
    cEDKnownManager& operator=(const cEDKnownManager&) = delete;
    /// Deletes every item (each removes its row), then the node and the model.
    ~cEDKnownManager() override;

    /// Writes "KnownProgUnits": a context holding one "ED" context per item in list order.
    void store(ksa::cAbstractSerializer& s) const;
    /// Reads "KnownProgUnits" when present and appends every record whose key no item has
    /// yet; the id of every stored gang is noted with the gang manager. A record missing a
    /// required label raises the deserializer's error; the items read before it stay.
    void load(ksa::cAbstractDeserializer& d);

    /// Links the registered device node to the item with its key or appends a new item.
    /// A node without a device raises the shared-object dereference error, changing nothing.
    piVoid sltElementRegistered(const kmva::cDMDataModel& model, kmva::cAbstractNodeUI& node);
    /// Unlinks the item of node, when there is one; the item stays known.
    piVoid sltNodeInvalid(const kmva::cAbstractNodeUI& node);

    /// Refreshes every item from its linked device (list order).
    void copyInfoFromConnectedDevices();
    /// Whether any item is marked for automatic connection.
    [[nodiscard]] bool hasAutoConnect() const;
    /// Connects every item marked for automatic connection, in list order. An item whose
    /// connect fails loses its mark and the failure is reported on the application's
    /// exception signal; the items after it are still tried.
    void autoConnectAll(cEDConnectionMgr& connections);
    /// Marks the items with key as current and clears the mark everywhere else.
    void setCurrentDevice(const kstd::cAsciiString& key);
    /// Marks the items with key as lost: their Connected cell says "Lost" until a device
    /// with that key registers again.
    void setLost(const kstd::cAsciiString& key);

    /// The item at the list position given by the path's first index; null for an empty
    /// path or a position beyond the list. A path that is no number list raises the
    /// conversion error of parsePath. Cost O(items).
    [[nodiscard]] cKnownItem* itemByPath(const kucs::cString& path) const;
    /// The decimal list position of item; empty for null or an item not in the list.
    [[nodiscard]] kucs::cString pathOf(const cKnownItem* item) const;
    /// The last item, or null.
    [[nodiscard]] cKnownItem* lastItem() const;
    /// Deletes every item with item's key (its row goes with it); emits nothing. item may
    /// be deleted by this call.
    void removeItem(const cKnownItem& item);
    /// The first item with key, or null.
    [[nodiscard]] cKnownItem* findByKey(const kstd::cAsciiString& key) const;

    [[nodiscard]] kmva::cDMDataModel& knownModel() noexcept { return mKnown; }
    [[nodiscard]] tTreeViewNode& knownDevices() noexcept { return mKnownDevices; }
    [[nodiscard]] cTreeView::cRow& rootRow() noexcept { return *mpRootRow; }
    [[nodiscard]] const kstd::tPtrList<cKnownItem>& items() const noexcept { return mItems; }

private:
    /// The first item linked to node (when node is set) or with key (otherwise).
    [[nodiscard]] cKnownItem* find(const kmva::cAbstractNodeUI* node,
                                   const kstd::cAsciiString& key) const;

    cEDGangMgr& mGangs;
    kmva::cDMDataModel* mpDeviceList;
    kmva::cDMDataModel mKnown;
    tTreeViewNode mKnownDevices{"knownDevices"};
    cTreeView::cRow* mpRootRow;
    kstd::tPtrList<cKnownItem> mItems;
};

/// One known device: the found-device item's identity, scripts and addresses, the flags
/// (FlagConnected exactly while a device node is linked) and, for a gang, its member keys,
/// id and custom string. Owns its row under the manager's root row while it lives; borrows
/// the linked device node, which it sees through a view node.
class cEDKnownManager::cKnownItem : public cAbstractEDItem {
public:
    /// A row under root, linked to deviceNode, with flags; identity empty.
    cKnownItem(tTreeViewNode& treeNode, cTreeView::cRow& root, kmva::cAbstractNodeUI& deviceNode,
               std::uint32_t flags);
    /// A row under root, filled from one "ED" record of d (the caller entered it); flags
    /// FlagAutoConnect when "AutoConnect" is true. A missing required label raises the
    /// deserializer's error and leaves no row behind.
    cKnownItem(tTreeViewNode& treeNode, cTreeView::cRow& root, ksa::cAbstractDeserializer& d);
    /// Removes the row; never throws.
    ~cKnownItem() override;

    [[nodiscard]] std::uint32_t flags() const noexcept { return mFlags; }
    /// Stores flags with FlagConnected recomputed from the device node, then updates the row.
    void setFlags(std::uint32_t flags);
    /// Links deviceNode (null: unlinks), then setFlags(flags).
    void setDevice(std::uint32_t flags, kmva::cAbstractNodeUI* deviceNode);
    void setAutoConnect(bool on);
    [[nodiscard]] const kmva::cAbstractNodeUI* deviceNode() const noexcept { return mpDeviceNode; }
    /// The linked device object, or null ("connected" means not null).
    [[nodiscard]] cProgUnit* connectedDevice() const;
    [[nodiscard]] bool isGang() const noexcept { return !mGangSetup.members().empty(); }
    [[nodiscard]] const cGangSetup& gangSetup() const noexcept { return mGangSetup; }

    /// A gang: not connected. Otherwise also an auto-connect script and a connect address.
    [[nodiscard]] bool canConnect() const;
    /// A disconnect script, connected and a found address.
    [[nodiscard]] bool canDisconnect() const;
    /// Whether it is the device manager's in-process demo device (its connect address).
    [[nodiscard]] bool isInProcess() const;
    /// A gang is created again by gangs from its setup; otherwise the found address is
    /// cleared and the auto-connect script runs interactively with the connect address and
    /// the serial. Errors pass on.
    void connect(cEDConnectionMgr& connections, cEDGangMgr& gangs);
    /// Takes address, connect address, auto-connect script, identity and gang setup from the
    /// linked device (when there is one), then updates the row.
    void copyInfoFromConnectedDevice();

    /// One "ED" record's labels (the caller opens the context).
    void store(ksa::cAbstractSerializer& s) const;

private:
    void load(ksa::cAbstractDeserializer& d);
    /// Reads the linked device's component address and gang setup (none without a device).
    void readComponent();
    /// Appends five empty cells to the row, then updateRow().
    void addCells();
    /// Fills the five cells and submits the tree node.
    void updateRow();
    void removeRow() noexcept;

    cTreeView::cRow* mpRow;
    kmva::cAbstractNodeUI* mpDeviceNode = nullptr;
    tProgUnitNode mDeviceView;
    std::uint32_t mFlags = 0;
    /// The linked device's component address and, for a gang component, its setup: read
    /// when linking, since a departed component is deleted before its device leaves the list.
    kstd::cAsciiString mDeviceAddress;
    std::unique_ptr<cGangSetup> mpDeviceGang;
    cGangSetup mGangSetup;
};
