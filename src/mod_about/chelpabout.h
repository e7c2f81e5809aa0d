// kinfo::cHelpAbout: the model the about form shows while it runs: the about text built from
// the version history file, and the tree of the application module and the modules it
// depends on with their versions, rebuilt 800 ms after the last change of its depth.
#pragma once

#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/climessage.h"
#include "kvs/libkvs/cvsmodule.h"
#include "mva2/kov_mva/model/cbasicmodelproperties.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/crangemodelproperties.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <cstdint>

namespace kucs {
class cString;
}

namespace kinfo {

/// Owns the unregistered model "Ctrl" with the nodes "Message" (the about text), "MsgInfo"
/// (the caption of the details), "mvsShowAll" and "mvsShowWhatsNew" (commands without
/// effect), "mvsVersionLevel" (1 to 6: how many levels of dependencies the tree shows; 6
/// shows all) and "mvsVersionList" (the tree), the version module read from the file and the
/// work "Update Later" on the main work queue. Lives while the about form runs. Main work
/// queue only.
class cHelpAbout : public krmi::cConnectable {
public:
    using tMessageNode = kmva::tGenericNode<kucs::cLIMessage, kmva::cBasicModelProperties>;
    using tCommandNode = kmva::tGenericNode<piVoid, kmva::cBasicModelProperties>;
    using tLevelNode = kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties>;

    /// Delay of the tree's rebuild after a change of the level, in milliseconds.
    static constexpr unsigned int cUpdateDelayMs = 800;
    /// The level that shows the whole tree.
    static constexpr std::int64_t cAllLevels = 6;

    /// Reads the version module from versionFile (binary module record), fills the about
    /// text and builds the whole tree. A file that is missing, unreadable or no valid module
    /// record throws the file layer's or the reader's failure.
    explicit cHelpAbout(const kucs::cString& versionFile);
    cHelpAbout(const cHelpAbout&) = delete;
    cHelpAbout& operator=(const cHelpAbout&) = delete;
    /// Takes the work off the queue.
    ~cHelpAbout() override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] tMessageNode& message() noexcept { return mMessage; }
    [[nodiscard]] tMessageNode& msgInfo() noexcept { return mMsgInfo; }
    [[nodiscard]] tLevelNode& versionLevel() noexcept { return mVersionLevel; }
    [[nodiscard]] tTreeViewNode& versionList() noexcept { return mVersionList; }
    [[nodiscard]] kpi::cWork& updateWork() noexcept { return mUpdate; }

private:
    /// The level changed: "&Dependency levels shown: updating..." and the rebuild planned
    /// anew.
    piVoid sltLevelChanged();
    /// Rebuilds the tree down to the current level and submits it.
    piVoid sltUpdate();
    /// Adds a row per dependency of module below parent, and theirs below those rows, while
    /// depth stays within limit (0: no limit).
    void addDependencies(cTreeView::cRow& parent, const cVSModule& module, unsigned int depth,
                         std::int64_t limit);

    kmva::cDMDataModel mModel;
    tMessageNode mMessage;
    tMessageNode mMsgInfo;
    tCommandNode mShowAll;
    tCommandNode mShowWhatsNew;
    tLevelNode mVersionLevel;
    tTreeViewNode mVersionList;
    cVSModule mModule;
    kpi::cWork mUpdate;
};

} // namespace kinfo
