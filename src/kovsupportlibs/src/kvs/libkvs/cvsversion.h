// cVSVersion: the multi-level version number of the version system, with its text forms,
// comparison, level-wise arithmetic without carry, and its serialized record.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

class cVSItem;

/// An ordered list of unsigned 32-bit levels, level 0 the most significant; may be empty
/// (the empty version). A missing level counts as 0 wherever versions are compared or
/// combined, so 1.2 equals 1.2.0. Plain value, no locking.
///
/// Invariant: at most cMaxLength levels. Every operation that would need more (a long
/// version text, an item or shift at a deep level, possibly from an untrusted file or
/// record) throws cRuntimeException instead and leaves the version unchanged. A level that
/// would leave the 32-bit range throws the same way.
class cVSVersion {
public:
    /// The most levels a version holds.
    static constexpr unsigned int cMaxLength = 256;

    /// The empty version.
    cVSVersion() = default;
    /// The version of text (see fromString).
    explicit cVSVersion(const kstd::cAsciiString& text);
    cVSVersion(const cVSVersion& other) = default;
    cVSVersion& operator=(const cVSVersion& other) = default;
    ~cVSVersion() = default;
    void swap(cVSVersion& other) noexcept { mLevels.swap(other.mLevels); }

    /// Replaces the levels by the pieces of text between "." characters, each a base-10
    /// number (leading blanks skipped, an empty piece is 0). A piece with another character
    /// throws the number conversion's invalid-decimal cRuntimeException, one beyond 32 bits
    /// or too many pieces cRuntimeException; the version is unchanged then.
    void fromString(const kstd::cAsciiString& text);
    /// The levels in decimal joined by "."; trailing zero levels are left out; a version
    /// without a non-zero level gives "0".
    [[nodiscard]] kstd::cAsciiString toString() const;
    /// toString() without the dots: 1.2.10 gives "1210".
    [[nodiscard]] kstd::cAsciiString toPrerequisiteVersionString() const;

    [[nodiscard]] unsigned int length() const noexcept { return mLevels.size(); }
    /// Level i, 0 when i >= length().
    [[nodiscard]] unsigned int operator[](unsigned int i) const noexcept {
        return i < mLevels.size() ? mLevels[i] : 0u;
    }
    /// True when the version has at least one level.
    [[nodiscard]] explicit operator bool() const noexcept { return !mLevels.empty(); }
    /// Removes every level.
    void clear() { mLevels.clear(); }

    /// Level by level over the longer length, missing levels counting as 0.
    [[nodiscard]] bool operator==(const cVSVersion& other) const;
    [[nodiscard]] bool operator!=(const cVSVersion& other) const { return !(*this == other); }
    /// At the first level where the two differ this version's level is the greater.
    [[nodiscard]] bool operator>(const cVSVersion& other) const;
    [[nodiscard]] bool operator<(const cVSVersion& other) const;
    [[nodiscard]] bool operator>=(const cVSVersion& other) const { return !(*this < other); }
    [[nodiscard]] bool operator<=(const cVSVersion& other) const { return !(*this > other); }

    /// Level-wise sum without carry: 1.9 + 0.3 = 1.12.
    [[nodiscard]] cVSVersion operator+(const cVSVersion& other) const;
    /// Level-wise difference with a decimal borrow, from the last level of other down to
    /// level 0: 2.0 - 1.5 = 0.5. A borrow left after level 0 gives the empty version. A
    /// level that falls more than 10 below takes as many borrows as it needs, so no level
    /// ever wraps: 1.0 - 0.15 borrows twice at level 1.
    [[nodiscard]] cVSVersion operator-(const cVSVersion& other) const;
    cVSVersion& operator+=(const cVSVersion& other);
    cVSVersion& operator-=(const cVSVersion& other);

    /// Inserts n zero levels in front: 1.2 shifted by 1 gives 0.1.2.
    void shiftRight(unsigned int n);
    /// Advances the version by one history item: a B item changes nothing; a T item with
    /// at least two flags adds its second flag, read as a version and shifted right by the
    /// item's level; any other item counts at its level L: level L is increased by 1 (or
    /// set to 1 when missing, zero levels filling the gap) and every later level becomes 0.
    void applyItem(const cVSItem& item);

    /// Writes the version record: an untyped context holding a context of the type name
    /// "unknown" with one unsigned 32-bit value per level. Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads a version record; the levels read replace the version's only when the whole
    /// record was read. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    /// Throws unless a version may hold n levels.
    static void checkLength(unsigned long long n);
    /// Appends zero levels up to length n (checked).
    void extendTo(unsigned int n);

    kstd::tVector<unsigned int> mLevels;
};
