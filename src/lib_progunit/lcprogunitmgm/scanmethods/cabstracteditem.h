// cAbstractEDItem: a programmer device that can be connected, as the device manager shows it
// in a tree: its identity, its connect, auto-connect, disconnect and identify scripts, its
// addresses and an image, with the record the known devices store of it.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "mva2/kov_mva/model/ctreeview.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Base of the found-device items. Owns its texts and image; borrows the tree node and the
/// parent row under which a subclass shows the item's row (either may be null). All texts and
/// the image are empty after construction. Not copyable: an item stands for one row.
class cAbstractEDItem {
public:
    /// Stores both; creates no row.
    cAbstractEDItem(tTreeViewNode* treeNode, cTreeView::cRow* parentRow) noexcept
        : mpTreeNode(treeNode), mpParentRow(parentRow) {}
    cAbstractEDItem(const cAbstractEDItem&) = delete;
    cAbstractEDItem& operator=(const cAbstractEDItem&) = delete;
    virtual ~cAbstractEDItem();

    /// The image bytes kept with the item (filled by load(), written by store()).
    [[nodiscard]] virtual cByteArray& pixmap() { return mPixmap; }
    /// A further text attribute.
    [[nodiscard]] virtual kstd::cAsciiString& extraText() { return mExtraText; }

    [[nodiscard]] tTreeViewNode* treeNode() const noexcept { return mpTreeNode; }
    [[nodiscard]] cTreeView::cRow* parentRow() const noexcept { return mpParentRow; }
    /// Device type, or the text shown for the device.
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// The name as its row shows it: name(), never translated.
    [[nodiscard]] virtual kucs::cLIMessage shownName() const;
    [[nodiscard]] const kstd::cAsciiString& customString() const noexcept { return mCustom; }
    /// The device's id.
    [[nodiscard]] const kstd::cAsciiString& serial() const noexcept { return mSerial; }
    [[nodiscard]] const kucs::cString& connectScript() const noexcept { return mConnectScript; }
    /// The auto-connect script, or the connect script when it is empty.
    [[nodiscard]] const kucs::cString& autoConnectScript() const noexcept;
    [[nodiscard]] const kucs::cString& disconnectScript() const noexcept {
        return mDisconnectScript;
    }
    [[nodiscard]] const kucs::cString& identScript() const noexcept { return mIdentScript; }
    /// The address under which the device was found.
    [[nodiscard]] const kstd::cAsciiString& address() const noexcept { return mAddress; }
    /// The connect address, or the found address when it is empty.
    [[nodiscard]] const kstd::cAsciiString& connectAddress() const noexcept;
    /// The serial handed to connect scripts.
    [[nodiscard]] const kstd::cAsciiString& edSerial() const noexcept { return mEDSerial; }
    /// The device key: name, "-", serial, "-", custom string (as cProgUnit::createInternKey).
    [[nodiscard]] kstd::cAsciiString key() const;

    void setIdentity(const kstd::cAsciiString& name, const kstd::cAsciiString& customString,
                     const kstd::cAsciiString& serial);
    void setConnectScript(const kucs::cString& script) { mConnectScript = script; }
    void setAutoConnectScript(const kucs::cString& script) { mAutoConnectScript = script; }
    void setDisconnectScript(const kucs::cString& script) { mDisconnectScript = script; }
    void setIdentScript(const kucs::cString& script) { mIdentScript = script; }
    void setAddress(const kstd::cAsciiString& address) { mAddress = address; }
    void setConnectAddress(const kstd::cAsciiString& address) { mConnectAddress = address; }
    void setEDSerial(const kstd::cAsciiString& serial) { mEDSerial = serial; }

    /// Writes the labels "Name", "CustomString", "Serial", "Pixmap", "ConnectScript",
    /// "AutoConnectScript" (autoConnectScript()), "DisconnectScript", "IdentScript",
    /// "ConnectAddress" (connectAddress()) and "EDSerial", one value each, in this order.
    void store(ksa::cAbstractSerializer& s) const;
    /// Reads what store() wrote. The first four labels are required: a missing one raises
    /// the deserializer's error, and fields read before it keep their new values. The others
    /// are read when present; "ConnectAddress" goes into the connect address.
    void load(ksa::cAbstractDeserializer& d);

private:
    tTreeViewNode* mpTreeNode;
    cTreeView::cRow* mpParentRow;
    kstd::cAsciiString mName;
    kstd::cAsciiString mCustom;
    kstd::cAsciiString mSerial;
    kucs::cString mConnectScript;
    kucs::cString mAutoConnectScript;
    kucs::cString mDisconnectScript;
    kucs::cString mIdentScript;
    kstd::cAsciiString mAddress;
    kstd::cAsciiString mConnectAddress;
    kstd::cAsciiString mEDSerial;
    cByteArray mPixmap;
    kstd::cAsciiString mExtraText;
};
