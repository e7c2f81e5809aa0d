// The gang setup dialog: its two device tables, the name proposal, adding and removing
// devices and the buttons' enabled states.
#include "lib_progunit/lcprogunitmgm/gang/cedgangdialognew.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/devicedisplaytext.h"
#include "lib_progunit/libprogunit/cednode.h"
#include "lib_progunit/libprogunit/cprogunit.h"

#include <any>
#include <initializer_list>
#include <string>
#include <unordered_set>

namespace {

using tSelf = cEDGangDialogNew;

constexpr const char* cEDGangDialogNewUnit = "lib_progunit/lcprogunitmgm/gang/cedgangdialognew";

/// The key held by cell 0 of row; empty for a row without cells or without a key.
kstd::cAsciiString rowKey(const cTreeView::cRow& row) {
    if (row.itemCount() == 0)
        return {};
    const kstd::cAsciiString* key = std::any_cast<kstd::cAsciiString>(&row.item(0).data());
    return key ? *key : kstd::cAsciiString();
}

/// A body cell showing text (as the message's value: device strings are never read as
/// message keys), holding nothing.
cTreeView::cItem textCell(const kstd::cAsciiString& text) { return cTreeView::cItem(text.c_str()); }

/// A body cell showing text and holding key.
cTreeView::cItem keyCell(const kstd::cAsciiString& text, const kstd::cAsciiString& key) {
    cTreeView::cItem cell = textCell(text);
    cell.data() = key;
    return cell;
}

} // namespace

cEDGangDialogNew::cEDGangDialogNew(kmva::cDMDataModel& deviceList) : mpDeviceList(&deviceList) {
    mForm.loadFromFile("edManager/frmGangSetup.xui");
    mForm.setParameter("Dialog", mDialogModel);
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mAvailableDevices, &mNewGangDevices, &mAdd, &mRemove, &mName, &mCreateAndClose})
        mDialogModel.addNode(*node);
    mAdd.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltAdd), 1);
    mRemove.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltRemove), 1);
    mCreateAndClose.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltCreateAndClose), 1);

    cTreeView& available = mAvailableDevices.object();
    // Keyed by their words, so that the view translates them.
    available.header().addItem(cTreeView::cItem(kucs::cLIMessage() << "$KTR$Device"));
    available.header().addItem(cTreeView::cItem(kucs::cLIMessage() << "$KTR$Serial"));
    // The custom strings in use, for the name proposal below.
    std::unordered_set<std::string> customs;
    bool first = true;
    for (kmva::cAbstractNodeUI* node : deviceList.lstNodes()) {
        const tProgUnitNode view(*node);
        const kstd::tSharedObject<cProgUnit>& device = view.value();
        // A lost or disconnected device stays listed until the device manager removes it:
        // not offered.
        if (!device.get() || device->isGone())
            continue;
        customs.emplace(device->customString().c_str(), device->customString().length());
        cTreeView::cRow& row = available.root().addRow();
        row.addItem(keyCell(deviceDisplayText(*device), cProgUnit::createInternKey(*device)));
        row.addItem(textCell(device->idString()));
        if (first)
            available.setCurrent(row);
        first = false;
    }
    mAvailableDevices.submit();

    cTreeView& chosen = mNewGangDevices.object();
    chosen.header().addItem(cTreeView::cItem(kucs::cLIMessage() << "$KTR$#"));
    chosen.header().addItem(cTreeView::cItem(kucs::cLIMessage() << "$KTR$Device"));
    chosen.header().addItem(cTreeView::cItem(kucs::cLIMessage() << "$KTR$Serial"));
    mNewGangDevices.submit();

    // At most customs.size() candidates are taken, so the search ends.
    // In the user's language; a device keeps its name in ASCII.
    const kucs::cLILocale& locale = kpi::system().app().liLocale();
    for (unsigned long n = 1;; ++n) {
        const kstd::cAsciiString name =
            locale.translate(kucs::cLIMessage() << "$KTR$Gang Programmer%n%"
                                                << static_cast<std::uint64_t>(n))
                .ascii('?');
        const std::string candidate(name.c_str(), name.length());
        if (customs.count(candidate) == 0) {
            mName = kucs::cString(candidate.c_str());
            break;
        }
    }

    mAvailableDevices.sigPropertiesChanged().connect(
        krmi::slotCall(*this, &tSelf::sltUpdateEnabled), 1);
    mNewGangDevices.sigPropertiesChanged().connect(krmi::slotCall(*this, &tSelf::sltUpdateEnabled),
                                                   1);
    mName.sigChanged().connect(krmi::slotCall(*this, &tSelf::sltUpdateEnabled), 1);
    sltUpdateEnabled();
}

cEDGangDialogNew::~cEDGangDialogNew() = default;

bool cEDGangDialogNew::exec() { return mForm.exec() == 1; }

kstd::cAsciiString cEDGangDialogNew::gangName() const { return mName.value().ascii('?'); }

void cEDGangDialogNew::gangMembers(kstd::tList<kstd::cAsciiString>& members) const {
    const cTreeView::cRow& root = mNewGangDevices.value().root();
    for (unsigned int i = 0; i < root.childCount(); ++i)
        members.insert(members.end(), rowKey(root.child(i)));
}

cProgUnit* cEDGangDialogNew::tryFindDevice(const kstd::cAsciiString& key) const {
    // The node keeps sharing the device, so the pointer stays valid while the node does.
    cProgUnit* const device = cEDNode::tryFind(key, *mpDeviceList).get();
    return device && !device->isGone() ? device : nullptr;
}

bool cEDGangDialogNew::isInNewGang(const cProgUnit& device) const {
    return isKeyInNewGang(cProgUnit::createInternKey(device));
}

bool cEDGangDialogNew::isKeyInNewGang(const kstd::cAsciiString& key) const {
    const cTreeView::cRow& root = mNewGangDevices.value().root();
    for (unsigned int i = 0; i < root.childCount(); ++i) {
        if (rowKey(root.child(i)) == key)
            return true;
    }
    return false;
}

piVoid cEDGangDialogNew::sltAdd() {
    cTreeView& available = mAvailableDevices.object();
    cTreeView::cRow& current = available.current();
    const kstd::cAsciiString key = rowKey(current);
    // The selection walks down the list with each addition.
    cTreeView::cRow* parent = current.parent();
    if (parent && current.index() + 1 < parent->childCount()) {
        cTreeView::cRow& next = parent->child(current.index() + 1);
        kedm::debugLine(cEDGangDialogNewUnit, __LINE__, "Name is: ", rowKey(next));
        available.setCurrent(next);
        mAvailableDevices.submit();
    }
    const cProgUnit* device = key.empty() ? nullptr : tryFindDevice(key);
    if (!device) {
        kedm::debugLine(cEDGangDialogNewUnit, __LINE__, " *** NOT VALID ANYMORE ***");
    } else if (!isInNewGang(*device)) {
        cTreeView& chosen = mNewGangDevices.object();
        cTreeView::cRow& row = chosen.root().addRow();
        row.addItem(keyCell(std::to_string(row.index() + 1).c_str(), key));
        row.addItem(textCell(deviceDisplayText(*device)));
        row.addItem(textCell(device->idString()));
        chosen.setCurrent(row);
        mNewGangDevices.submit();
    }
    return sltUpdateEnabled();
}

piVoid cEDGangDialogNew::sltRemove() {
    cTreeView& chosen = mNewGangDevices.object();
    cTreeView::cRow& current = chosen.current();
    // With the root current there is no row to remove.
    if (&current != &chosen.root()) {
        chosen.removeRow(chosen.root(), current.index());
        mNewGangDevices.submit();
    }
    return sltUpdateEnabled();
}

piVoid cEDGangDialogNew::sltCreateAndClose() {
    mForm.close(1);
    return {};
}

piVoid cEDGangDialogNew::sltUpdateEnabled() {
    const cTreeView& available = mAvailableDevices.value();
    const cProgUnit* device = nullptr;
    if (&available.current() != &available.root()) {
        const kstd::cAsciiString key = rowKey(available.current());
        device = key.empty() ? nullptr : tryFindDevice(key);
    }
    mAdd.properties().setEnabled(device && !isInNewGang(*device));
    const cTreeView& chosen = mNewGangDevices.value();
    mRemove.properties().setEnabled(&chosen.current() != &chosen.root());
    mCreateAndClose.properties().setEnabled(chosen.root().childCount() > 0 &&
                                            mName.value().length() > 0);
    return {};
}
