// kio::cDir: a directory listing read entry by entry as a read-only list of cDirInfo.
#pragma once

#include "kov_core/io/cabstractdirimpl.h"
#include "kov_core/io/cdirinfo.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstlistref.h"

namespace kucs {
class cString;
}

namespace kio {

class cFs;

/// A listing of one directory, made by a file system's directory implementation, which it
/// owns (possibly none: then it is at its end). Listing flags: bit 0 leaves the entry "."
/// out, bit 1 "..". A copy holds a clone of the implementation at the same position.
class cDir : public kstd::tConstListRefNode<cDirInfo> {
public:
    /// The listing of path on fileSystem (the implementation's failures pass through).
    cDir(const cFs& fileSystem, const kucs::cString& path, int flags);
    /// The same on the system's file system.
    cDir(const kucs::cString& path, int flags);
    /// path decoded with the system file system's encoder, then as above.
    cDir(const char* path, int flags);
    cDir(const cDir& other);
    /// Copy and swap.
    cDir& operator=(const cDir& other);
    ~cDir() override;
    void swap(cDir& other) noexcept;

    /// A list reference whose current position is a copy of this listing.
    [[nodiscard]] kstd::tConstListRef<cDir> list() const;

    /// Advances to the next entry (nothing without an implementation).
    void setNext() override;
    /// The current entry; without an implementation a failed assertion.
    [[nodiscard]] const cDirInfo& element() const override;
    /// Whether there is no current entry (always true without an implementation).
    [[nodiscard]] bool isEnd() const override;
    /// True when both hold an implementation or both hold none.
    [[nodiscard]] bool operator==(const cDir& other) const;

private:
    kstd::tAutoPtr<cAbstractDirImpl> mpImpl;
};

} // namespace kio
