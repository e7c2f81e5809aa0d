// The network scan method: a new scanner for every run, one item per reported record.
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanudp.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cstdexceptions.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cudpvorta5deviceitem.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpscanvorta5.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/udpv1/cudpvorta5item.h"

cScanUDP::cScanUDP(tTreeViewNode* treeNode, cTreeView::cRow* topRow)
    : cAbstractEDScan(treeNode, topRow) {}

cScanUDP::~cScanUDP() = default;

void cScanUDP::reset() {
    cAbstractEDScan::reset();
    mpScanner.reset();
    mStarted = false;
    mpScanner = std::make_unique<cUDPScanVorta5>();
    mpScanner->sigFound.connect(krmi::slotCall(*this, &cScanUDP::sltDeviceFound), 1);
    if (treeNode() && topRow()) {
        treeNode()->object().clearRow(*topRow());
        treeNode()->submit();
    }
}

void cScanUDP::start() {
    reset();
    KSTD_ASSERT(mpScanner, "lib_progunit/lcprogunitmgm/scanmethods/cscanudp");
    mpScanner->start();
    mStarted = true;
}

bool cScanUDP::isFinished() const { return !mpScanner || !mStarted || mpScanner->isFinished(); }

bool cScanUDP::isNetworkScan() const { return true; }

kucs::cLIMessage cScanUDP::nothingFoundNote() const {
    // Without a target the scan failed before it sent anything: its error says so.
    if (!mpScanner || !mStarted || !mpScanner->isFinished() || mpScanner->sendTargets().empty())
        return {};
    // One target a line: the row stays as narrow as the search dialog.
    kstd::cAsciiString targets;
    for (const kstd::cAsciiString& target : mpScanner->sendTargets()) {
        targets += "\n";
        targets += target;
    }
    return kucs::cLIMessage() << "$KTR$No network device answered the search sent to:%targets%"
                              << targets;
}

piVoid cScanUDP::sltDeviceFound(const cUDPVorta5Item& record) {
    // Both parts of the scan may report one device: the later record, which names the device
    // more fully, takes the place of the earlier one at that address.
    for (unsigned int i = 0; i < items().size(); ++i)
        if (items()[i]->address() == record.address()) {
            removeItem(i);
            break;
        }
    addItem(
        kstd::tAutoPtr<cAbstractEDItem>(new cUDPVorta5DeviceItem(treeNode(), topRow(), record)));
    return {};
}
