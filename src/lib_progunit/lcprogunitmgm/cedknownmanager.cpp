// The known devices: linking listed devices to known items by key, the rows of the tree-view
// value, the stored record "KnownProgUnits" and the automatic connection at start.
#include "lib_progunit/lcprogunitmgm/cedknownmanager.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/cabstractserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tvector.h"
#include "lib_progunit/lcprogunitmgm/cedconnectionmgr.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/lcprogunitmgm/gang/cedgangmgr.h"
#include "lib_progunit/lcprogunitmgm/gang/cstaticgangcomponent.h"

namespace {

constexpr const char* cEDKnownManagerUnit = "lib_progunit/lcprogunitmgm/cedknownmanager";

using tSelf = cEDKnownManager;
using tItem = cEDKnownManager::cKnownItem;

/// The cells of a known item's row.
enum Column : unsigned int { ColDevice, ColAddress, ColAutoConnect, ColConnected, ColCurrent };
constexpr unsigned int cColumns = 5;

/// A message holding text as its value: device-supplied texts are never read as keys.
kucs::cLIMessage valueText(const kstd::cAsciiString& text) {
    kucs::cLIMessage message;
    message << "$KTR$%s%" << text;
    return message;
}

/// The address of the device manager's in-process demo device (its connect script's and
/// the manager's word): a text of the host, shown in the language of the moment.
constexpr const char* cInProcess = "in process";

/// The address cell's text: the in-process word translated, any other address as it is.
kucs::cLIMessage addressText(const kstd::cAsciiString& address) {
    if (address == cInProcess)
        return kucs::cLIMessage() << "$KTR$in process";
    return valueText(address);
}

/// A flag cell: text as message key when on, else empty text and no image.
void setFlagCell(cTreeView::cItem& cell, bool on, const char* text) {
    if (on) {
        cell.setText(text);
        return;
    }
    cell.setText("");
    cell.setPixmap(cByteArray());
}

/// Removes a new item's row again unless dismissed: a failed constructor runs no destructor.
class cNewRowGuard {
public:
    cNewRowGuard(tTreeViewNode& tree, cTreeView::cRow& parent, cTreeView::cRow& row) noexcept
        : mTree(tree), mParent(parent), mpRow(&row) {}
    cNewRowGuard(const cNewRowGuard&) = delete;
    cNewRowGuard& operator=(const cNewRowGuard&) = delete;
    ~cNewRowGuard() {
        if (mpRow)
            mTree.object().removeRow(mParent, mpRow->index());
    }
    void dismiss() noexcept { mpRow = nullptr; }

private:
    tTreeViewNode& mTree;
    cTreeView::cRow& mParent;
    cTreeView::cRow* mpRow;
};

} // namespace

cEDKnownManager::cEDKnownManager(cEDGangMgr& gangs, kmva::cDMDataModel& ctrl,
                                 kmva::cDMDataModel& deviceList)
    : mGangs(gangs), mpDeviceList(&deviceList), mKnown("known", ctrl, nullptr),
      mpRootRow(&mKnownDevices.object().root()) {
    mItems.setGuardMode(kstd::tPtrList<cKnownItem>::DeleteObject);
    deviceList.sigElementRegistered().connect(krmi::slotCall(*this, &tSelf::sltElementRegistered),
                                              1);
    cTreeView::cSingleRow& header = mKnownDevices.object().header();
    // Keyed by their words, so that a view that translates its items translates them.
    for (const char* title : {"Device", "Address", "AutoConnect", "Connected", "Current"})
        header.addItem(cTreeView::cItem(kucs::cLIMessage() << title));
    mKnownDevices.submit();
    mKnown.addNode(mKnownDevices);
    sigKnownChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cEDKnownManager::~cEDKnownManager() { mItems.clear(); }

void cEDKnownManager::store(ksa::cAbstractSerializer& s) const {
    s.newLabel("KnownProgUnits");
    ksa::cContext outer(s.newContext(nullptr));
    for (const cKnownItem* item : mItems) {
        ksa::cContext record(s.newContext("ED"));
        item->store(s);
        record.release();
    }
    outer.release();
}

void cEDKnownManager::load(ksa::cAbstractDeserializer& d) {
    if (!d.tryFindLabel("KnownProgUnits"))
        return;
    ksa::cContext outer(d.getContext(nullptr));
    while (!d.eoc()) {
        ksa::cContext record(d.getContext("ED"));
        kstd::tAutoPtr<cKnownItem> item(new cKnownItem(mKnownDevices, *mpRootRow, d));
        record.release();
        if (item->isGang())
            mGangs.noteGangId(item->gangSetup().id());
        // A record with the key of a known device is dropped, its row with it.
        if (!findByKey(item->key()))
            (void)mItems.guardedInsert(mItems.end(), item);
    }
    outer.release();
}

piVoid cEDKnownManager::sltElementRegistered(const kmva::cDMDataModel&,
                                             kmva::cAbstractNodeUI& node) {
    const tProgUnitNode view(node);
    // A node without a device raises the dereference error before anything changes.
    const kstd::cAsciiString key = cProgUnit::createInternKey(*view.value());
    node.sigInvalid().connect(krmi::slotCall(*this, &tSelf::sltNodeInvalid), 1);
    if (cKnownItem* item = find(nullptr, key)) {
        item->setDevice((item->flags() | FlagConnected) & ~FlagLost, &node);
    } else if (find(&node, key)) {
        return {};
    } else {
        kstd::tAutoPtr<cKnownItem> created(
            new cKnownItem(mKnownDevices, *mpRootRow, node, FlagConnected));
        (void)mItems.guardedInsert(mItems.end(), created);
    }
    sigKnownChanged();
    return {};
}

piVoid cEDKnownManager::sltNodeInvalid(const kmva::cAbstractNodeUI& node) {
    if (cKnownItem* item = find(&node, kstd::cAsciiString()))
        item->setDevice(item->flags() & ~FlagConnected, nullptr);
    sigKnownChanged();
    return {};
}

void cEDKnownManager::copyInfoFromConnectedDevices() {
    for (cKnownItem* item : mItems)
        item->copyInfoFromConnectedDevice();
}

bool cEDKnownManager::hasAutoConnect() const {
    for (const cKnownItem* item : mItems)
        if (item->flags() & FlagAutoConnect)
            return true;
    return false;
}

void cEDKnownManager::autoConnectAll(cEDConnectionMgr& connections) {
    for (cKnownItem* item : mItems) {
        if (!(item->flags() & FlagAutoConnect))
            continue;
        try {
            item->connect(connections, mGangs);
        } catch (const kstd::cAbstractException& e) {
            // One failing device must not keep the others from being connected.
            item->setAutoConnect(false);
            kpi::system().app().sigException(e);
        }
    }
}

void cEDKnownManager::setCurrentDevice(const kstd::cAsciiString& key) {
    for (cKnownItem* item : mItems) {
        const std::uint32_t others = item->flags() & ~FlagCurrent;
        item->setFlags(!key.empty() && item->key() == key ? others | FlagCurrent : others);
    }
}

void cEDKnownManager::setLost(const kstd::cAsciiString& key) {
    for (cKnownItem* item : mItems)
        if (item->key() == key)
            item->setFlags(item->flags() | FlagLost);
}

cEDKnownManager::cKnownItem* cEDKnownManager::itemByPath(const kucs::cString& path) const {
    kstd::tVector<std::uint32_t> indexes;
    parsePath(path, indexes);
    if (indexes.size() == 0)
        return nullptr;
    std::uint32_t position = 0;
    for (cKnownItem* item : mItems) {
        if (position == indexes.at(0))
            return item;
        ++position;
    }
    return nullptr;
}

kucs::cString cEDKnownManager::pathOf(const cKnownItem* item) const {
    std::uint64_t position = 0;
    for (const cKnownItem* listed : mItems) {
        if (item && listed == item)
            return kucs::cString(kstd::cAsciiString().addUNum(position), '?');
        ++position;
    }
    return kucs::cString();
}

cEDKnownManager::cKnownItem* cEDKnownManager::lastItem() const {
    return mItems.empty() ? nullptr : *mItems.last();
}

void cEDKnownManager::removeItem(const cKnownItem& item) {
    // Copied: item itself goes in this loop.
    const kstd::cAsciiString key = item.key();
    auto it = mItems.begin();
    while (it != mItems.end()) {
        auto next = it;
        ++next;
        if ((*it)->key() == key)
            mItems.erase(it);
        it = next;
    }
}

cEDKnownManager::cKnownItem* cEDKnownManager::findByKey(const kstd::cAsciiString& key) const {
    return find(nullptr, key);
}

cEDKnownManager::cKnownItem* cEDKnownManager::find(const kmva::cAbstractNodeUI* node,
                                                   const kstd::cAsciiString& key) const {
    for (cKnownItem* item : mItems)
        if (node ? item->deviceNode() == node : item->key() == key)
            return item;
    return nullptr;
}

tItem::cKnownItem(tTreeViewNode& treeNode, cTreeView::cRow& root, kmva::cAbstractNodeUI& deviceNode,
                  std::uint32_t flags)
    : cAbstractEDItem(&treeNode, &root), mpRow(&root.addRow()), mFlags(flags) {
    cNewRowGuard guard(treeNode, root, *mpRow);
    mpDeviceNode = &deviceNode;
    mDeviceView.setRef(&deviceNode);
    readComponent();
    addCells();
    guard.dismiss();
}

tItem::cKnownItem(tTreeViewNode& treeNode, cTreeView::cRow& root, ksa::cAbstractDeserializer& d)
    : cAbstractEDItem(&treeNode, &root), mpRow(&root.addRow()) {
    cNewRowGuard guard(treeNode, root, *mpRow);
    load(d);
    addCells();
    guard.dismiss();
}

tItem::~cKnownItem() { removeRow(); }

void tItem::setFlags(std::uint32_t flags) {
    mFlags = mpDeviceNode ? flags | FlagConnected : flags & ~FlagConnected;
    updateRow();
}

void tItem::setDevice(std::uint32_t flags, kmva::cAbstractNodeUI* deviceNode) {
    mpDeviceNode = deviceNode;
    mDeviceView.setRef(deviceNode);
    readComponent();
    setFlags(flags);
}

void tItem::setAutoConnect(bool on) {
    kedm::debugLine(
        cEDKnownManagerUnit, __LINE__,
        "cEDKnownManager::cKnownItem::setAutoConnect(bool bo): ", on ? "true" : "false");
    mFlags = on ? mFlags | FlagAutoConnect : mFlags & ~FlagAutoConnect;
    updateRow();
}

void tItem::readComponent() {
    const cProgUnit* device = connectedDevice();
    const kcs::cAbstractComponent* component = device ? device->component() : nullptr;
    mDeviceAddress = component ? component->address().toString() : kcs::cComponentAddr().toString();
    mpDeviceGang.reset();
    if (const auto* gang = dynamic_cast<const cStaticGangComponent*>(component))
        mpDeviceGang = std::make_unique<cGangSetup>(gang->gangSetup());
}

cProgUnit* tItem::connectedDevice() const {
    return mDeviceView.isValid() ? mDeviceView.object().get() : nullptr;
}

bool tItem::canConnect() const {
    const bool connected = connectedDevice() != nullptr;
    bool result = !connected;
    if (!isGang()) {
        kedm::debugLine(cEDKnownManagerUnit, __LINE__,
                        "cEDKnownManager::cKnownItem::canConnect() const");
        kedm::debugLine(cEDKnownManagerUnit, __LINE__, "  * ", autoConnectScript());
        kedm::debugLine(cEDKnownManagerUnit, __LINE__, "  * ", connectAddress());
        kedm::debugLine(cEDKnownManagerUnit, __LINE__, "  * ",
                        connected ? "connected" : "not connected");
        result = result && !autoConnectScript().empty() && !connectAddress().empty();
    }
    kedm::debugLine(cEDKnownManagerUnit, __LINE__, "  * -", result ? "true" : "false");
    return result;
}

bool tItem::canDisconnect() const {
    return !disconnectScript().empty() && connectedDevice() != nullptr && !address().empty();
}

bool tItem::isInProcess() const { return connectAddress() == cInProcess; }

void tItem::connect(cEDConnectionMgr& connections, cEDGangMgr& gangs) {
    if (isGang()) {
        gangs.createGang(mGangSetup.id(), mGangSetup.custom(), mGangSetup.members());
        return;
    }
    // The connect address alone reaches the script.
    setAddress(kstd::cAsciiString());
    (void)connections.executeConnectScript(autoConnectScript(), connectAddress(), edSerial(), true);
}

void tItem::copyInfoFromConnectedDevice() {
    kedm::debugLine(cEDKnownManagerUnit, __LINE__,
                    ">>>>>>>>>>>>>>>>>>>>>>>>< cEDKnownManager::cKnownItem::"
                    "copyInfoFromConnectedDevice() <<<<<<<<<<<<<<<<<<<<<<<");
    if (mDeviceView.isValid())
        kedm::debugLine(cEDKnownManagerUnit, __LINE__, "   * ED is value!");
    if (const cProgUnit* device = connectedDevice()) {
        setAddress(mDeviceAddress);
        setConnectAddress(device->connectAddress().ascii('?'));
        setAutoConnectScript(device->autoConnectScriptName());
        setDisconnectScript(kucs::cString("disconnect.ksl"));
        setIdentity(device->name(), device->customString(), device->idString());
        // A gang device of another component class keeps the setup it has.
        if (!device->isGangDevice())
            mGangSetup.members().clear();
        else if (mpDeviceGang)
            mGangSetup = *mpDeviceGang;
    }
    updateRow();
}

void tItem::store(ksa::cAbstractSerializer& s) const {
    cAbstractEDItem::store(s);
    s.newLabel("AutoConnect").store((mFlags & FlagAutoConnect) != 0);
    if (!isGang())
        return;
    s.newLabel("IsGang").store(true);
    mGangSetup.store(s);
}

void tItem::load(ksa::cAbstractDeserializer& d) {
    cAbstractEDItem::load(d);
    bool autoConnect = false;
    d.findLabel("AutoConnect").load(autoConnect);
    mFlags = autoConnect ? FlagAutoConnect : 0;
    bool gang = false;
    if (d.tryFindLabel("IsGang"))
        d.load(gang);
    if (!gang)
        return;
    cGangSetup setup;
    setup.load(d);
    mGangSetup.swap(setup);
}

void tItem::addCells() {
    for (unsigned int i = 0; i < cColumns; ++i)
        mpRow->addItem(cTreeView::cItem());
    updateRow();
}

void tItem::updateRow() {
    kstd::cAsciiString device = name();
    if (!customString().empty()) {
        device = customString();
        device += " (";
        device += name();
        device += ")";
    }
    mpRow->item(ColDevice).setText(valueText(device));
    mpRow->item(ColAddress)
        .setText(isGang() ? kucs::cLIMessage(kstd::cAsciiString("---"))
                          : addressText(connectAddress()));
    setFlagCell(mpRow->item(ColAutoConnect), mFlags & FlagAutoConnect, "Yes");
    if (mFlags & FlagLost)
        mpRow->item(ColConnected).setText("Lost");
    else
        setFlagCell(mpRow->item(ColConnected), mFlags & FlagConnected, "Yes");
    setFlagCell(mpRow->item(ColCurrent), mFlags & FlagCurrent, "yes");
    treeNode()->submit();
}

void tItem::removeRow() noexcept {
    if (!mpRow)
        return;
    try {
        treeNode()->object().removeRow(*parentRow(), mpRow->index());
        mpRow = nullptr;
        treeNode()->submit();
    } catch (const kstd::cAbstractException& e) {
        e.dump();
    }
    mpRow = nullptr;
}
