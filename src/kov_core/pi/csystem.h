// The system singleton: the one process-wide object through which every library reaches
// the shared services. kpi::system() builds it on first use, cSystem::cleanup() tears it down.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/thash.h"

namespace kstd {
class cNumberConversionFormat;
}

namespace kucs {
class cAbstractEnDec;
class cLILocale;
class cString;
} // namespace kucs

namespace kio {
class cFs;
}

namespace kce {
class cCoreExtensionMgr;
}

/// The application object; it belongs to the application start-up layer.
class cAbstractKovApp;

namespace kpi {

class cDebugStdErr;
class cWorkQueue;

/// Facade of the singleton: every member is a reference into the private implementation
/// object that owns the services. Other libraries read the members directly, so their order
/// is fixed: the order in which the services are built. The references dangle after
/// cleanup().
class cSystem {
public:
    /// The defaults used whenever a caller gives no number format or text encoder.
    class cDefaults {
    public:
        /// Stores the two references: the number format, then the encoder.
        cDefaults(kstd::cNumberConversionFormat& numberFormat, kucs::cAbstractEnDec& endec);

        /// Default number format (base 10).
        kstd::cNumberConversionFormat& numberFormat;
        /// Default text encoder (UTF-8).
        kucs::cAbstractEnDec& endec;
    };

    /// The only way to create the facade; adds nothing to cSystem.
    class cSystemFactory;

    /// The table of path variables (name to value).
    using tPathVariables = kstd::tHash<kucs::cString, kucs::cString, kstd::tArrayHashTraits<1024>>;

    cSystem(const cSystem&) = delete;
    cSystem& operator=(const cSystem&) = delete;
    ~cSystem();

    /// Tears the singleton down: first every core extension is released (while the other
    /// services still stand) and the path-variable table is deleted, then the facade, then
    /// the services in reverse order of their construction. Does nothing (and creates
    /// nothing) when no singleton exists; the next kpi::system() builds a new one.
    static void cleanup();

    /// Runs one process() step of the main work queue; its failures pass to the caller.
    void exec();
    /// Stores app (not owned; null allowed) as the application object.
    void setApp(cAbstractKovApp* app) noexcept;
    /// The application object; throws kstd::cBugException "No application object set!"
    /// (no source location) when none is set.
    [[nodiscard]] cAbstractKovApp& app() const;

    cDefaults defaults;
    /// The file system; file names are encoded with the default encoder.
    kio::cFs& fileSystem;
    /// The core-extension manager; cleanup() releases its extensions first.
    kce::cCoreExtensionMgr& coreExtensionMgr;
    /// The current locale, through which messages are shown.
    kucs::cLILocale& locale;
    /// The main work queue, with the platform's default events object installed.
    cWorkQueue& workQueue;
    /// The debug output (standard error, filtered by PIDBG_FILTER).
    cDebugStdErr& debugOut;
    /// The path-variable table; empty, nothing in the system sets one.
    kstd::tAutoPtr<tPathVariables>& pathVariables;

private:
    /// Reads the references from the implementation object, which must already exist.
    cSystem();
};

/// The singleton's facade; builds the singleton on the first call. Not thread-safe: the
/// system creates it from its one thread. A failure while building passes to the caller
/// and the next call tries again.
[[nodiscard]] cSystem& system();

} // namespace kpi
