// The system singleton: the one process-wide object through which every library reaches
// the shared services. kpi::system() builds it on first use, cSystem::cleanup() tears it down.
#pragma once

namespace kstd {
class cNumberConversionFormat;
}

namespace kucs {
class cAbstractEnDec;
}

namespace kio {
class cFs;
}

namespace kpi {

class cDebugStdErr;

/// Facade of the singleton: every member is a reference into the private implementation
/// object that owns the services. Other libraries read the members directly, so their order
/// is fixed; services are added behind the existing members in construction order.
/// The references dangle after cleanup().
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

    cSystem(const cSystem&) = delete;
    cSystem& operator=(const cSystem&) = delete;
    ~cSystem();

    /// Tears the singleton down: facade first, then the services in reverse order of their
    /// construction. Does nothing (and creates nothing) when no singleton exists; the next
    /// kpi::system() builds a new one.
    static void cleanup();

    cDefaults defaults;
    /// The file system; file names are encoded with the default encoder.
    kio::cFs& fileSystem;
    /// The debug output (standard error, filtered by PIDBG_FILTER).
    cDebugStdErr& debugOut;

private:
    /// Reads the references from the implementation object, which must already exist.
    cSystem();
};

/// The singleton's facade; builds the singleton on the first call. Not thread-safe: the
/// system creates it from its one thread. A failure while building passes to the caller
/// and the next call tries again.
[[nodiscard]] cSystem& system();

} // namespace kpi
