// cScanUDP: the scan method of the device search that finds programmer devices on the local
// network through the network scan cUDPScanVorta5, one row under its top row per device.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstractedscan.h"

#include <memory>

class cUDPScanVorta5;
class cUDPVorta5Item;

/// The network scan method. Owns its scanner (null until the first reset()) and, through the
/// base, the items it made of the scanner's records. Main work queue only.
class cScanUDP : public cAbstractEDScan, public krmi::cConnectable {
public:
    /// The base with both; no scanner.
    cScanUDP(tTreeViewNode* treeNode, cTreeView::cRow* topRow);
    /// Deletes the scanner (its connections close with it).
    ~cScanUDP() override;

    /// reset(), then starts the new scanner. Throws what building or starting it throws.
    void start() override;
    /// True without a scanner, with a scanner not started since it was made, or when the
    /// scanner has finished.
    [[nodiscard]] bool isFinished() const override;
    /// The base reset() (deletes the items), a new scanner in place of the old one, and no
    /// rows under the top row (the tree node is submitted).
    void reset() override;
    /// True.
    [[nodiscard]] bool isNetworkScan() const override;
    /// "No network device answered the search sent to %targets%." with the scanner's send
    /// targets joined by ", "; empty unless a started scanner has finished after sending.
    [[nodiscard]] kucs::cLIMessage nothingFoundNote() const override;

    /// Makes an item of record under the top row and adds it, in place of an item found at
    /// the same address before. Throws when the item cannot be made (the record then has no
    /// item).
    piVoid sltDeviceFound(const cUDPVorta5Item& record);

private:
    std::unique_ptr<cUDPScanVorta5> mpScanner;
    bool mStarted = false;
};
