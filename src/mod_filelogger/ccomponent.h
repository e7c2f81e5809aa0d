// kfilejournal::cComponent: the component "lcFileJournal", which writes the log records of
// the logger component into a log file while its node "enable" is true.
#pragma once

#include "kov_core/kcs/cabstractcomponent.h"
#include "kov_core/rmi/pivoid.h"
#include "mod_filelogger/cfilelogger.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"

#include <memory>

namespace kcs {
class cInterfaceDep;
}
namespace ksa {
class cReferenceFrame;
}

namespace kfilejournal {

/// Owns the data model "lcFileJournal" (registered at the view manager's root) with the
/// nodes "enable" (false at first) and "setFilename" ("quillon.log", enabled in views only
/// while "enable" is true), the file logger, published as its (not owned) consumer
/// interface of "Logger-Interface", and the dependency that connects the file logger to the
/// first provider of that interface. Every assignment of true to "enable" writes a header;
/// a new "setFilename" takes effect at the next write. Main work queue only.
class cComponent : public kcs::cAbstractComponent {
public:
    /// Reads no parameters.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    /// The dependency, the file logger, the nodes, then the model go.
    ~cComponent() override;

    [[nodiscard]] kmva::cDMDataModel& model() noexcept { return mModel; }
    [[nodiscard]] cFileLogger::tEnableNode& enable() noexcept { return mEnable; }
    [[nodiscard]] cFileLogger::tFileNameNode& fileName() noexcept { return mFileName; }
    [[nodiscard]] cFileLogger& fileLogger() noexcept { return *mpLogger; }

private:
    /// Switches logging on (header) or off after every assignment of "enable".
    piVoid sltEnableChanged();

    kmva::cDMDataModel mModel;
    cFileLogger::tEnableNode mEnable;
    cFileLogger::tFileNameNode mFileName;
    std::unique_ptr<cFileLogger> mpLogger;
    std::unique_ptr<kcs::cInterfaceDep> mpDependency;
};

} // namespace kfilejournal
