// The plug-in scan: one run lists the device plug-in folder and asks each library's component
// for its image and connect script.
#include "lib_progunit/lcprogunitmgm/scanmethods/cscanplugin.h"

#include "kov_core/io/cdir.h"
#include "kov_core/io/cdirinfo.h"
#include "kov_core/io/cfileinfo.h"
#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractclassloader.h"
#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/bytearrayserialization.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"
#include "lib_progunit/lcprogunitmgm/cinstallfolder.h"
#include "lib_progunit/lcprogunitmgm/edmanagerdebug.h"

namespace {

constexpr const char* cScanPluginUnit = "lib_progunit/lcprogunitmgm/scanmethods/cscanplugin";

/// What a plug-in tells about itself.
struct cPluginInfo {
    kstd::cAsciiString description;
    cByteArray image;
    kucs::cString script;
};

/// Loads the library at path, creates its component, asks it by name for image and connect
/// script and lets both go again (component first, then the library).
cPluginInfo askPlugin(const kucs::cString& path, kcs::cModuleMgr& mgr) {
    kstd::tAutoPtr<kpi::cAbstractClassLoader> loader = kpi::cPlatform::createClassLoader(path);
    ksa::cReferenceFrame parameters;
    kstd::tAutoPtr<kcs::cAbstractComponent> component(loader->instance(parameters, mgr));
    component->setClassLoader(loader.get(), kstd::cAsciiString());
    cPluginInfo info;
    info.description = component->info().description();
    try {
        piVoid result;
        ksa::cReferenceFrame frame;
        frame.addRef(info.image, true, true)
            .addRef(info.script, true, true)
            .addRef(result, true, false);
        component->invokeIndirectSlot("sltEDInfo", frame);
    } catch (const kstd::cAbstractException&) {
        kedm::debugLine(cScanPluginUnit, __LINE__, "Invalid plugin: ", path.ascii('?'),
                        " / missing slot sltEDInfo!");
        info.image.clear();
        info.script = kucs::cString();
    }
    component.reset();
    loader.reset();
    return info;
}

} // namespace

cPluginConnectItem::cPluginConnectItem(tTreeViewNode* treeNode, cTreeView::cRow* parentRow,
                                       const kstd::cAsciiString& description,
                                       const cByteArray& image, const kucs::cString& script)
    : cAbstractEDItem(treeNode, parentRow) {
    // The marker of a "$KTR$" description is no part of the name.
    kucs::cLIMessage name;
    name << description;
    setIdentity(name.key(), kstd::cAsciiString(), kstd::cAsciiString());
    setConnectScript(script);
    setAutoConnectScript(script);
    if (parentRow)
        parentRow->addRow().addItem(cTreeView::cItem(name, image));
    if (treeNode)
        treeNode->submit();
}

kucs::cLIMessage cPluginConnectItem::shownName() const {
    return kucs::cLIMessage() << (kstd::cAsciiString("$KTR$") + name());
}

cScanPlugin::cScanPlugin(tTreeViewNode* treeNode, cTreeView::cRow* topRow,
                         kcs::cModuleMgr& moduleMgr)
    : cAbstractEDScan(treeNode, topRow), mpModuleMgr(&moduleMgr),
      mPluginFolder(kedm::installPath("lib/edPlugins")) {
    mScanWork.setName("plugin scanner");
    mScanWork.connectAction(krmi::slotCall(*this, &cScanPlugin::sltScanPlugins));
}

cScanPlugin::~cScanPlugin() {
    mScanWork.stop();
    kpi::unschedule(mScanWork);
}

void cScanPlugin::start() {
    reset();
    mStarted = true;
    mScanWork.start(10, kpi::cWork::Periodic);
    kpi::schedule(mScanWork);
}

bool cScanPlugin::isFinished() const { return !mScanWork.isStarted(); }

void cScanPlugin::reset() {
    cAbstractEDScan::reset();
    mStarted = false;
    if (!treeNode() || !topRow())
        return;
    treeNode()->object().clearRow(*topRow());
    treeNode()->submit();
}

bool cScanPlugin::isPluginScan() const { return true; }

kucs::cLIMessage cScanPlugin::nothingFoundNote() const {
    if (!mStarted || !isFinished())
        return {};
    return kucs::cLIMessage() << "No device plug-in found in %folder%." << mPluginFolder;
}

piVoid cScanPlugin::sltScanPlugins() {
    // A run ends here also when it fails: no rerun that would list its libraries again.
    struct cEndRun {
        kpi::cWork& work;
        ~cEndRun() {
            work.stop();
            kpi::unschedule(work);
        }
    } endRun{mScanWork};
    const kstd::cAsciiString osExtension =
        kpi::cPlatform::createPlatformInfo()->osSharedObjectFileExtension();
    const kucs::cString extension(osExtension, '?');
    kedm::debugLine(cScanPluginUnit, __LINE__,
                    "################### Scanning for ext: ", osExtension);
    try {
        for (kio::cDir dir(mPluginFolder, 3); !dir.isEnd(); dir.setNext()) {
            const kio::cFileInfo entry{kucs::cString(dir.element())};
            if (entry.fileExtension() != extension)
                continue;
            // Loaded by the absolute path of the listed file, not under the program folder.
            const cPluginInfo info = askPlugin(entry.fullAbsolutePath(), *mpModuleMgr);
            addItem(kstd::tAutoPtr<cAbstractEDItem>(new cPluginConnectItem(
                treeNode(), topRow(), info.description, info.image, info.script)));
        }
    } catch (const kstd::cAbstractException& e) {
        e.dump();
        throw;
    }
    return {};
}
