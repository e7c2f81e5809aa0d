// kinfo::cHelpAbout: reading the version module, the about text and the module tree.
#include "mod_about/chelpabout.h"

#include "kov_core/pi/cabstractplatforminfo.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/schedule.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsdependency.h"

namespace kinfo {

namespace {

/// The tree row of module: its name and its history's version.
void fillRow(cTreeView::cRow& row, const cVSModule& module) {
    row.addItem(cTreeView::cItem(kucs::cLIMessage() << "$KTR$%name%" << module.name()));
    row.addItem(cTreeView::cItem(kucs::cLIMessage()
                                 << "$KTR$%version%" << module.history().version().toString()));
}

kucs::cLIMessage keyOnly(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

} // namespace

cHelpAbout::cHelpAbout(const kucs::cString& versionFile)
    : mModel("Ctrl"), mMessage("Message"), mMsgInfo("MsgInfo"), mShowAll("mvsShowAll"),
      mShowWhatsNew("mvsShowWhatsNew"), mVersionLevel("mvsVersionLevel"),
      mVersionList("mvsVersionList") {
    for (kmva::cAbstractNodeUI* node : std::initializer_list<kmva::cAbstractNodeUI*>{
             &mMessage, &mMsgInfo, &mShowAll, &mShowWhatsNew, &mVersionLevel, &mVersionList})
        mModel.addNode(*node);

    mModule.loadRecordFile(versionFile);
    const kstd::cAsciiString main = mModule.history().calcVersion().toString();
    const kstd::cAsciiString prerequisites =
        mModule.calcPrerequisiteVersion().toPrerequisiteVersionString();
    const kstd::cDateTime& latest = mModule.history().latestTime();
    mMsgInfo = keyOnly("$KTR$Detail Level:");
    // "Quillon 1.2 (build 242, 2026-06-01)": the application, its version, and the build
    // (the versions it is made of) with the date of its latest record.
    mMessage = kucs::cLIMessage() << "$KTR$%application% %version% (build %build%, %date%)"
                                  << mModule.name() << main << prerequisites
                                  << latest.formatString("yyyy-mm-dd");

    cTreeView& tree = mVersionList.object();
    tree.header().addItem(cTreeView::cItem(keyOnly("$KTR$Module")));
    tree.header().addItem(cTreeView::cItem(keyOnly("$KTR$Version")));
    mVersionLevel.properties().setRange(1, cAllLevels);
    mVersionLevel = cAllLevels;

    mVersionLevel.sigChanged().connect(krmi::slotCall(*this, &cHelpAbout::sltLevelChanged), 1);
    mUpdate.setName("Update Later");
    mUpdate.connectAction(krmi::slotCall(*this, &cHelpAbout::sltUpdate));
    kpi::schedule(mUpdate);
    sltUpdate();
}

cHelpAbout::~cHelpAbout() { kpi::unschedule(mUpdate); }

piVoid cHelpAbout::sltLevelChanged() {
    mUpdate.stop();
    mUpdate.start(cUpdateDelayMs, kpi::cWork::SingleTask);
    mMsgInfo = keyOnly("$KTR$&Dependency levels shown: updating...");
    return {};
}

piVoid cHelpAbout::sltUpdate() {
    const std::int64_t level = mVersionLevel.value();
    mMsgInfo = level >= cAllLevels
                   ? keyOnly("$KTR$&Dependency levels shown: all")
                   : kucs::cLIMessage() << "$KTR$&Dependency levels shown: %d%" << level;
    cTreeView& tree = mVersionList.object();
    tree.clearRow(tree.root());
    cTreeView::cRow& top = tree.root().addRow();
    fillRow(top, mModule);
    addDependencies(top, mModule, 0, level >= cAllLevels ? 0 : level);
    mVersionList.submit();
    return {};
}

void cHelpAbout::addDependencies(cTreeView::cRow& parent, const cVSModule& module,
                                 unsigned int depth, std::int64_t limit) {
    if (limit != 0 && limit < static_cast<std::int64_t>(depth) + 1)
        return;
    for (const cVSDependency& dependency : module.dependencies()) {
        cTreeView::cRow& row = parent.addRow();
        fillRow(row, dependency.module());
        addDependencies(row, dependency.module(), depth + 1, limit);
    }
}

} // namespace kinfo
