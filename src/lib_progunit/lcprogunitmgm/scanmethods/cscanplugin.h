// cScanPlugin: the search dialog's plug-in scan. It loads each device plug-in library of
// "lib/edPlugins" for a moment, asks its component for an image and a connect script and
// lists one cPluginConnectItem per library.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstractedscan.h"
#include "lib_progunit/lcprogunitmgm/scanmethods/cabstracteditem.h"

namespace kcs {
class cModuleMgr;
}

/// A device plug-in found by the plug-in scan: named by the plug-in's module description,
/// with the plug-in's connect script as connect and auto-connect script.
class cPluginConnectItem : public cAbstractEDItem {
public:
    /// Adds a row under parentRow with one cell: the description as message (a "$KTR$" key is
    /// translated) and image as icon; then submits the tree node (both may be null).
    cPluginConnectItem(tTreeViewNode* treeNode, cTreeView::cRow* parentRow,
                       const kstd::cAsciiString& description, const cByteArray& image,
                       const kucs::cString& script);
    /// The description as the row's message: translated.
    [[nodiscard]] kucs::cLIMessage shownName() const override;
};

/// Borrows the module manager handed to the plug-in components; owns the scan work "plugin
/// scanner". Nothing of a plug-in stays loaded after its step of a run. Finished while the
/// scan work is not started. Main work queue only.
class cScanPlugin : public cAbstractEDScan, public krmi::cConnectable {
public:
    /// The plug-in folder "lib/edPlugins", relative to the working folder.
    cScanPlugin(tTreeViewNode* treeNode, cTreeView::cRow* topRow, kcs::cModuleMgr& moduleMgr);
    cScanPlugin(const cScanPlugin&) = delete;
    cScanPlugin& operator=(const cScanPlugin&) = delete;
    /// Takes the scan work off the main queue.
    ~cScanPlugin() override;

    /// reset(), then the scan work runs every 10 ms on the main queue until a run ends.
    void start() override;
    /// True while the scan work is not started.
    [[nodiscard]] bool isFinished() const override;
    /// Deletes the items, removes every row under the top row and submits the tree node.
    void reset() override;
    /// True.
    [[nodiscard]] bool isPluginScan() const override;
    /// "No device plug-in found in %folder%." with the plug-in folder, once a run started
    /// since the last reset has ended; else empty.
    [[nodiscard]] kucs::cLIMessage nothingFoundNote() const override;

    /// One run: every library of the plug-in folder whose file name has exactly the
    /// platform's shared-library extension from its first dot on is loaded, its component
    /// created and asked through "sltEDInfo" (a failing call is traced and gives an item
    /// without image and script), then deleted and the library unloaded; one item each, in
    /// listing order. Whatever way the run ends, the scan work is stopped and unscheduled.
    /// Listing or loading errors are dumped to the debug output and pass on unchanged; the
    /// items added before them stay.
    piVoid sltScanPlugins();

private:
    kcs::cModuleMgr* mpModuleMgr;
    kucs::cString mPluginFolder;
    kpi::cWork mScanWork;
    bool mStarted = false;
};
