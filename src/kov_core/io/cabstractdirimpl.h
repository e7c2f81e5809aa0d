// kio::cAbstractDirImpl: the implementation interface behind kio::cDir, one directory
// listing that moves forward entry by entry.
#pragma once

namespace kucs {
class cString;
}

namespace kio {

class cFs;
class cDirInfo;

/// A directory listing. A new listing stands on its first entry, or at its end when there
/// is none; setNext() moves on until isEnd() becomes true, and stays there.
class cAbstractDirImpl {
public:
    /// Keeps neither argument; the implementation opens the listing.
    cAbstractDirImpl(const cFs& fileSystem, const kucs::cString& path);
    cAbstractDirImpl(const cAbstractDirImpl&) = default;
    cAbstractDirImpl& operator=(const cAbstractDirImpl&) = default;
    virtual ~cAbstractDirImpl();

    /// Advances to the next entry (or to the end).
    virtual void setNext() = 0;
    /// The current entry; valid until the listing is destroyed.
    [[nodiscard]] virtual const cDirInfo& element() const = 0;
    /// Whether there is no current entry any more.
    [[nodiscard]] virtual bool isEnd() const = 0;
    /// A new listing, owned by the caller, at the same position and sharing what was read.
    [[nodiscard]] virtual cAbstractDirImpl* clone() const = 0;
};

} // namespace kio
