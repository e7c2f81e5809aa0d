// cCfgDeviceFile: the record of one chip-database device, filled from the path of its
// definition file, whose last three names carry the device's keys (dn, mn, fm, ed, ev, md,
// pk), with the ev rule that gives the version, the programmer-family mask and the icon.
#pragma once

#include "mod_lcchiptree/csortlist.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kstd {
class cAsciiString;
}

/// One device. Owns a copy of its path; the key values and the icon name are ranges of that
/// copy, so a record moves and copies as a value. The sort links are the device's places in
/// the five sort orders (kept by cDeviceList). Filling costs O(path length).
class cCfgDeviceFile {
public:
    /// Part numbers: how sort orders and rows address the texts of a record.
    enum Part : unsigned int { Dn = 0, Mn = 1, Fm = 2, Ed = 3, Ev = 4, Md = 5, None = 6, Pk = 7 };

    /// One item split off a text by splitItem.
    struct cItem {
        int sign = 0; ///< 1 after a "+", -1 after a "-", 0 without marker
        std::string_view item;
        std::string_view rest; ///< the text from the end of item on
    };

    /// An empty record: no path, empty keys, links (-1, -1), version and masks 0.
    cCfgDeviceFile() = default;

    /// Empties every field.
    void clear() noexcept;
    /// Clears the record and fills it from path: the keys of the file name and of the two
    /// directories above it, the version, the family mask and the icon name. A path with
    /// fewer than two separators, or whose second-to-last separator is its first character,
    /// gives no keys; its path is kept as the tail (so the device can still be opened and
    /// indexed). A name token that is exactly a key throws the array view's out-of-range
    /// error (kstd::cOutOfRangeException) and leaves the record as it was.
    void fromPath(std::string_view path);

    /// The text of a part: none for part 6 and for numbers outside 0..7; else the key's
    /// value (empty when the path does not give it). The view lives as long as the record
    /// is unchanged.
    [[nodiscard]] std::optional<std::string_view> part(unsigned int number) const noexcept;
    [[nodiscard]] std::string_view dn() const noexcept { return key(cDnKey); }
    [[nodiscard]] std::string_view mn() const noexcept { return key(cMnKey); }
    [[nodiscard]] std::string_view fm() const noexcept { return key(cFmKey); }
    [[nodiscard]] std::string_view ed() const noexcept { return key(cEdKey); }
    [[nodiscard]] std::string_view ev() const noexcept { return key(cEvKey); }
    [[nodiscard]] std::string_view md() const noexcept { return key(cMdKey); }
    [[nodiscard]] std::string_view pk() const noexcept { return key(cPkKey); }

    /// The path up to and including its second-to-last separator.
    [[nodiscard]] std::string_view prefix() const noexcept {
        return std::string_view(mPath).substr(0, mSplit);
    }
    /// The rest of the path: the last directory, a separator and the file name.
    [[nodiscard]] std::string_view tail() const noexcept {
        return std::string_view(mPath).substr(mSplit);
    }
    /// prefix followed by tail: the path as the scan found it.
    [[nodiscard]] std::string_view pathView() const noexcept { return mPath; }
    /// The same as an 8-bit string.
    [[nodiscard]] kstd::cAsciiString path() const;
    /// ed, ".", ev, ".", md.
    [[nodiscard]] std::string compositeText() const;
    /// The leading number of ev; 0 without one.
    [[nodiscard]] int version() const noexcept { return miVersion; }
    /// (version << 16) | family bits when ed is "VORTA" and ev gives family bits; else 0.
    [[nodiscard]] std::uint32_t programmerFamilyMask() const noexcept { return miFamilyMask; }
    /// Always 0.
    [[nodiscard]] std::uint32_t configVersion() const noexcept { return 0; }
    /// The first code of ev that is not excluded; empty without one.
    [[nodiscard]] std::string_view iconName() const noexcept {
        return std::string_view(mPath).substr(mIcon.pos, mIcon.length);
    }
    [[nodiscard]] const tSortLinks& sortLinks() const noexcept { return mLinks; }
    [[nodiscard]] tSortLinks& sortLinks() noexcept { return mLinks; }

    /// Splits the first item off text. Items are separated by ".", ",", blank or tab; "+"
    /// and "-" in front of an item are markers (and separate as well). An empty text gives
    /// an empty item; a text without any item gives the whole text as item, an empty rest
    /// and the sign of its last marker.
    [[nodiscard]] static cItem splitItem(std::string_view text) noexcept;
    /// True when text is not empty and made of the digits 0 to 9 only; number is then its
    /// value (INT32_MAX for larger values).
    [[nodiscard]] static bool isNumber(std::string_view text, int& number) noexcept;
    /// The ev rule: the version (leading number, else 0) is returned; mask becomes the bits
    /// of the included family codes without those of the excluded ones ("-" marker), with
    /// the version in the upper 16 bits when any bit is left. When icon is given and empty,
    /// it becomes the first included item (a view into ev).
    static int familyMask(std::string_view ev, std::uint32_t& mask, std::string_view* icon);
    /// The bits of one family code ("V3" 1 ... "V5X" 60, "QN" 63), matched in capitals or
    /// wholly in small letters; 0 for any other code.
    [[nodiscard]] static std::uint32_t familyBits(std::string_view code) noexcept;
    /// The first name token of path's key names (the file name and the two directories
    /// above it) that is exactly a key, such as a directory named "ev": the token that
    /// makes fromPath throw. Empty when there is none.
    [[nodiscard]] static std::string_view keyWithoutValue(std::string_view path) noexcept;
    /// Whether token is exactly one of the seven keys.
    [[nodiscard]] static bool isKeyWithoutValue(std::string_view token) noexcept;

private:
    /// Key slots in reading order: the first key a token begins with takes it.
    enum KeySlot : unsigned int {
        cDnKey = 0,
        cFmKey,
        cMnKey,
        cEdKey,
        cEvKey,
        cMdKey,
        cPkKey,
        cKeyCount
    };
    /// A range of mPath.
    struct cRange {
        std::uint32_t pos = 0;
        std::uint32_t length = 0;
    };

    [[nodiscard]] std::string_view key(KeySlot slot) const noexcept {
        return std::string_view(mPath).substr(mKeys[slot].pos, mKeys[slot].length);
    }
    /// Reads the keys of mPath from start to end.
    void readKeys(std::uint32_t start, std::uint32_t end);
    [[nodiscard]] cRange rangeOf(std::string_view text) const noexcept;

    std::string mPath;
    std::uint32_t mSplit = 0; ///< length of the prefix
    cRange mKeys[cKeyCount];
    cRange mIcon;
    tSortLinks mLinks;
    int miVersion = 0;
    std::uint32_t miFamilyMask = 0;
};
