// kq4langselect::cLanguageFileWatch: tells its listener when the locale file's modification
// time changes, compared to the nanosecond, each time it is polled.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>
#include <string>

namespace kq4langselect {

/// Holds the path and the modification time seen last; no file stays open and nothing is
/// scheduled: the owner polls. Each poll costs one stat call; a changed time is reported
/// once, so several changes between two polls give one signal. A path that cannot be
/// looked at during a poll (a file being replaced) reports nothing; the next poll that sees
/// the file again compares its time. Main thread only. Not copyable.
class cLanguageFileWatch : public krmi::cConnectable {
public:
    /// Opens path for reading once, as a check, and remembers its modification time. A path
    /// that cannot be opened throws the file system's open failure.
    explicit cLanguageFileWatch(const kucs::cString& path);
    cLanguageFileWatch(const cLanguageFileWatch&) = delete;
    cLanguageFileWatch& operator=(const cLanguageFileWatch&) = delete;
    ~cLanguageFileWatch() override;

    /// One poll: when the modification time differs from the one seen last, it becomes the
    /// one seen and sigChanged is emitted. Failures of the listeners pass to the caller.
    piVoid poll();

    [[nodiscard]] const kucs::cString& path() const noexcept { return mPath; }

    /// Emitted when a poll sees a changed file; emitting it without a slot call is no error.
    krmi::localSignal0<piVoid> sigChanged;

private:
    /// The modification time of the file in nanoseconds since 1970; false when it cannot
    /// be read.
    [[nodiscard]] bool modified(std::int64_t& ns) const;

    kucs::cString mPath;
    std::string mOsPath;
    std::int64_t mLastModified = 0;
};

} // namespace kq4langselect
