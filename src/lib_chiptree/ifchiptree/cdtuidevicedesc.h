// cDTUIDeviceDesc: one row of the device tree, as the source hands it to the view: the chip's
// index in the source's list, its texts from the top tree level down, its programmer-family
// mask and icon name, and where the next group of each tree level starts.
#pragma once

#include "kov_core/sa/typename.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kstd {
class cAsciiString;
template <class T, class Traits> class tConstArrayRef;
template <class T> struct tArrayByteLevelTraits;
} // namespace kstd
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// A value type: copies own their texts. The texts live in one buffer, each followed by a
/// 0 byte, so a row that is refilled again and again (NewDevice, then AddText per level)
/// allocates only while it grows. Invariant: levelCount() <= cMaxLevels.
class cDTUIDeviceDesc {
public:
    /// Most level indices a row carries.
    static constexpr unsigned int cMaxLevels = 10;

    /// devId -1, cfgVer 0, evMask 0xFFFF, no texts, empty icon name, levelCount 0, every
    /// levelNext entry -1.
    cDTUIDeviceDesc();

    /// devId becomes index and every text is dropped; the other fields stay.
    void NewDevice(unsigned int index);
    /// Appends text as the next level, decoded from its path form: "__" becomes "...",
    /// "^^" becomes "/", then every remaining '_' a blank and every remaining '^' a point
    /// (each left to right, without overlaps). A null text appends "[???]". O(length).
    void AddText(const kstd::tConstArrayRef<char, kstd::tArrayByteLevelTraits<char>>* text);
    /// The same for text in memory.
    void AddText(std::string_view text);

    /// The text of level as a C string (valid until the row changes); null when level is
    /// not below getNum().
    [[nodiscard]] const char* getString(unsigned int level) const noexcept;
    /// The same as a view; empty when level is not below getNum().
    [[nodiscard]] std::string_view text(unsigned int level) const noexcept;
    /// Number of texts.
    [[nodiscard]] unsigned int getNum() const noexcept {
        return static_cast<unsigned int>(mTextEnds.size());
    }

    /// devId as unsigned: a row without device reads 0xFFFFFFFF.
    [[nodiscard]] std::uint32_t getDevId() const noexcept {
        return static_cast<std::uint32_t>(miDevId);
    }
    [[nodiscard]] std::uint32_t getCfgVer() const noexcept { return miCfgVer; }
    [[nodiscard]] std::uint32_t getEvMask() const noexcept { return miEvMask; }
    void SetCfgVer(std::uint32_t version) noexcept { miCfgVer = version; }
    /// Sets evMask: family bits in the low 16 bits, a version in the high 16.
    void SetPrgUnit(std::uint32_t mask) noexcept { miEvMask = mask; }

    /// The icon name used for a leaf whose family bits are all 0.
    [[nodiscard]] kstd::cAsciiString getIconName() const;
    [[nodiscard]] std::string_view iconName() const noexcept { return mIconName; }
    void setIconName(const kstd::cAsciiString& name);
    void setIconName(std::string_view name) { mIconName.assign(name); }

    /// How many levelNext entries are valid.
    [[nodiscard]] unsigned int levelCount() const noexcept { return miLevelCount; }
    /// Sets levelCount, at most cMaxLevels (a larger count becomes cMaxLevels).
    void setLevelCount(unsigned int count) noexcept {
        miLevelCount = count < cMaxLevels ? count : cMaxLevels;
    }
    /// All cMaxLevels entries: for level i below levelCount, the index at which the next
    /// group of level i starts inside the same group of level i-1, or -1.
    [[nodiscard]] std::array<std::int32_t, cMaxLevels>& levelNext() noexcept { return mLevelNext; }
    [[nodiscard]] const std::array<std::int32_t, cMaxLevels>& levelNext() const noexcept {
        return mLevelNext;
    }

    /// Writes the row as plain values, without label or context: devId (signed 32-bit),
    /// cfgVer, evMask (unsigned 32-bit), the icon name (8-bit), the number of texts and
    /// the texts, levelCount and the first levelCount levelNext entries (signed 32-bit).
    /// Errors of the serializer pass on.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads what operator>> writes, replacing every field. Strong guarantee: a failure
    /// leaves the row as it was; the deserializer's errors pass on, and a level count above
    /// cMaxLevels raises "Device-tree row with %count% level indices, at most 10!"
    /// (cDTUIExceptions::throwTooManyLevels).
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

    /// Equal fields: texts, icon name, the numbers and the first levelCount entries of
    /// levelNext.
    [[nodiscard]] bool operator==(const cDTUIDeviceDesc& other) const noexcept;

private:
    std::int32_t miDevId = -1;
    std::uint32_t miCfgVer = 0;
    std::uint32_t miEvMask = 0xFFFF;
    std::string mTexts;                   ///< every text followed by a 0 byte
    std::vector<std::uint32_t> mTextEnds; ///< position of each text's 0 byte in mTexts
    std::string mIconName;
    std::uint32_t miLevelCount = 0;
    std::array<std::int32_t, cMaxLevels> mLevelNext;
};

namespace ksa {
KSA_TYPE_NAME("cDTUIDeviceDesc", cDTUIDeviceDesc);
KSA_TYPE_NAME("const cDTUIDeviceDesc", const cDTUIDeviceDesc);
} // namespace ksa
