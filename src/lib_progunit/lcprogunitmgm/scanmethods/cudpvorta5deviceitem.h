// cUDPVorta5DeviceItem: a device the network scan found, shown as a row under the scan's top
// row, with connect and identify script names derived from its model, state and firmware.
#pragma once

#include "kov_core/std/casciistring.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"

class cUDPVorta5Item;

/// A network device item. Its row (display name, address, serial) is added under the parent
/// row when it is built. The record's texts come from the network: the constructor throws
/// cEDManagerExceptions' bad-record error when a field is too long or holds characters
/// outside its set, before any row is added.
class cUDPVorta5DeviceItem : public cAbstractEDItem {
public:
    cUDPVorta5DeviceItem(tTreeViewNode* treeNode, cTreeView::cRow* parentRow,
                         const cUDPVorta5Item& record);
    ~cUDPVorta5DeviceItem() override;

    /// The script prefix, word and ".ksl" joined.
    [[nodiscard]] kstd::cAsciiString scriptName(const char* word) const;

    /// The shown model word for a model value ("Unkown" for an unknown one).
    [[nodiscard]] static const char* modelText(unsigned int model) noexcept;

private:
    kstd::cAsciiString mPrefix;
    kstd::cAsciiString mRecordAddress;
    kstd::cAsciiString mRecordSerial;
};
