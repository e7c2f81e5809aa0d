// kio::cFileWatch: tells its listeners when a file changes on disk, by polling the file's
// last-modification time and size from a periodic work of the main work queue, and once when
// the file can no longer be seen.
#pragma once

#include "kov_core/io/cfile.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <cstdint>

namespace kstd {
class cAbstractException;
}
namespace kucs {
class cString;
}

namespace kio {

/// Holds the watched file open for reading and owns its polling work, which stands on the
/// main work queue of kpi::system() by reference from construction to destruction. Each
/// poll costs one status query of the path; a changed modification time (in the file
/// system's full resolution, nanoseconds on POSIX) or size is reported once, so several
/// changes between two polls give one signal. Runs on the queue's thread. Not copyable.
class cFileWatch : public krmi::cConnectable {
public:
    /// Opens path for reading with the system's file system and remembers its
    /// modification time and size; the polling work, named "File I/O change notifier (<path>)"
    /// with "?" for characters outside ASCII, is on the main queue, not started. A path
    /// that cannot be opened throws the file's open failure.
    explicit cFileWatch(const kucs::cString& path);
    /// Takes the work off the queue and closes the file.
    ~cFileWatch() override;

    /// Polls every ms milliseconds from now on; the first poll comes ms milliseconds later.
    void start(unsigned int ms);
    /// No polls until started again.
    void stop();
    /// One poll: when the file's modification time or size differs from the one seen last,
    /// they become the ones seen and sigChanged is emitted. A status query that fails (the
    /// file was deleted or renamed, its folder became unreadable) emits sigGone with the
    /// failure, once; later polls stay quiet until the path can be seen again, which emits
    /// sigChanged. Failures of the listeners pass to the caller.
    piVoid poll();
    /// Whether the last poll could not see the file.
    [[nodiscard]] bool isGone() const noexcept { return mGone; }

    /// Emitted when a poll sees a changed file; emitting it without a slot call is no error.
    krmi::localSignal0<piVoid> sigChanged;
    /// Emitted with the status query's failure when the file can no longer be seen; emitting
    /// it without a slot call is no error.
    krmi::localSignal1<piVoid, const kstd::cAbstractException&> sigGone;

private:
    /// What a poll compares: the modification time since 1970 and the size.
    struct cStamp {
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        std::uint64_t size = 0;
        bool operator==(const cStamp&) const = default;
    };
    /// The stamp of the watched path now.
    [[nodiscard]] cStamp stamp() const;

    cFile mFile;
    /// The stamp seen last.
    cStamp mLast;
    /// The last poll could not see the file.
    bool mGone = false;
    kpi::cWork mWork;
};

} // namespace kio
