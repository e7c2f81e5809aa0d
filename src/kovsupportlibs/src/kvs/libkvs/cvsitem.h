// cVSItem: one item of a module history (a feature added or removed, a bug found or fixed,
// a tag), with its time stamp identity, its text form and its serialized record.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tlist.h"
#include "kov_core/ucs/cstring.h"
#include "kvs/libkvs/cvsversion.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// A history item. Plain value: copies carry every field. Invariant: tsID() is the text of
/// ts() (every constructor and time stamp setter refresh it); within a history it is the
/// item's identity.
class cVSItem {
public:
    /// The kind of an item: the character code of its letter. Items read from a record may
    /// carry any other code; typeString() calls them "unknown".
    enum Type : int { F = 'F', R = 'R', B = 'B', S = 'S', T = 'T' };

    /// Record flag: write and read the time stamp ("TS").
    static constexpr unsigned int cStoreTimeStamp = 0x08;
    /// Record flag: write and read the long description ("LD").
    static constexpr unsigned int cStoreDescription = 0x04;

    /// A new item of the type at level 0, stamped now (UTC).
    explicit cVSItem(Type type);
    /// An item read from its text form (see decode): a letter alone gives a new item stamped
    /// now, a letter with "{" time stamp "}" an item with that stamp. Throws "Invalid vs
    /// tag!" or "Unable to use invalid timestamp ..." (cRuntimeException).
    explicit cVSItem(const kstd::tConstArrayRef<char>& text);
    /// Reads an item record written by store with the same flags; the item is not new. An
    /// item without "TS" is stamped with the time of reading. Deserializer failures pass
    /// through.
    cVSItem(ksa::cAbstractDeserializer& d, unsigned int flags);

    [[nodiscard]] Type type() const noexcept { return mType; }
    [[nodiscard]] unsigned int level() const noexcept { return mLevel; }
    /// True for an item that has no time stamp of its own yet (made in code, or written as a
    /// bare letter).
    [[nodiscard]] bool isNew() const noexcept { return mNew; }
    [[nodiscard]] const kstd::cDateTime& ts() const noexcept { return mTS; }
    /// The short description.
    [[nodiscard]] const kucs::cString& name() const noexcept { return mName; }
    /// The time stamp as YYYYMMDDTHHMMSS (UTC).
    [[nodiscard]] const kstd::cAsciiString& tsID() const noexcept { return mTSID; }
    /// The long description, one entry per line.
    [[nodiscard]] const kstd::tList<kucs::cString>& description() const noexcept {
        return mDescription;
    }
    /// The flags written in square brackets, in order.
    [[nodiscard]] const kstd::tList<kucs::cString>& lstFlags() const noexcept { return mFlags; }
    /// The module version reached with this item (set by the history's calculation).
    [[nodiscard]] const cVSVersion& version() const noexcept { return mVersion; }
    /// The version at which the item was closed (feature removed, bug fixed).
    [[nodiscard]] const cVSVersion& removedAtVersion() const noexcept { return mRemovedAt; }
    [[nodiscard]] bool isRemoved() const noexcept { return mRemoved; }
    /// The name of the text the item was read from.
    [[nodiscard]] const kucs::cString& itemSource() const noexcept { return mSource; }
    /// The line of that text, counting from 1 (0: unknown).
    [[nodiscard]] unsigned int itemSourceLine() const noexcept { return mSourceLine; }
    /// When set, the version-file writer writes the letter alone.
    [[nodiscard]] bool isRevertTS() const noexcept { return mRevertTS; }

    cVSItem& setLevel(unsigned int level);
    cVSItem& setName(const kucs::cString& name);
    /// Appends a flag.
    cVSItem& addFlag(const kucs::cString& flag);
    /// Appends a line to the long description.
    cVSItem& addDescription(const kucs::cString& line);
    /// Sets the time stamp and its text.
    cVSItem& setTS(const kstd::cDateTime& ts);
    /// Moves the time stamp one second on (its text follows).
    cVSItem& incTS();
    cVSItem& setVersion(const cVSVersion& version);
    /// Marks the item closed at version.
    void setRemoved(const cVSVersion& version);
    void setSourceInfo(const kucs::cString& source, unsigned int line);
    /// Sets the revert flag; it cannot be cleared.
    void setRevertTS() noexcept { mRevertTS = true; }

    /// "New feature", "Removed feature", "Bug detected", "Bug fixed", "Tag" or "unknown".
    [[nodiscard]] const char* typeString() const noexcept;
    /// The time stamp text of the referenced item: the first flag without its leading "#"
    /// (non-ASCII characters as "?") when it begins with "#"; otherwise empty.
    [[nodiscard]] kstd::cAsciiString hasRefID() const;
    /// Whether both time stamps fall in the same whole second.
    [[nodiscard]] bool conflictsWith(const cVSItem& other) const noexcept;
    /// Equal type, level, time stamp, name, new flag and version, and every description line
    /// and flag of this item occurs somewhere in the other's lists. Removal, source and
    /// revert fields are not compared.
    [[nodiscard]] bool operator==(const cVSItem& other) const;
    [[nodiscard]] bool operator!=(const cVSItem& other) const { return !(*this == other); }

    /// The text form: letter, "{", time stamp text, "}".
    [[nodiscard]] kstd::cAsciiString encode() const;
    /// Writes the item record: letter (signed 8-bit), level, name, an untyped context of the
    /// flags, then with cStoreTimeStamp the label "TS" and the time stamp, and with
    /// cStoreDescription and a long description the label "LD" and an untyped context of its
    /// lines. Returns s.
    ksa::cAbstractSerializer& store(ksa::cAbstractSerializer& s, unsigned int flags) const;

private:
    friend class cVSHistory;

    /// Reads the text form: the letter, and from a longer text the time stamp text between
    /// position 2 and the last character. Changes type and stamp only when both are valid.
    void decode(const kstd::tConstArrayRef<char>& text);
    /// Refreshes tsID() from ts().
    void encodeTS();
    /// Forgets what a history calculation set: the version and the closure.
    void resetCalculation();

    Type mType = T;
    unsigned int mLevel = 0;
    bool mNew = true;
    kstd::cDateTime mTS;
    kucs::cString mName;
    kstd::cAsciiString mTSID;
    kstd::tList<kucs::cString> mDescription;
    kstd::tList<kucs::cString> mFlags;
    cVSVersion mVersion;
    cVSVersion mRemovedAt;
    bool mRemoved = false;
    kucs::cString mSource;
    unsigned int mSourceLine = 0;
    bool mRevertTS = false;
};
