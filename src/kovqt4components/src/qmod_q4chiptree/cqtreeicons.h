// kq4chiptree::cQTreeIcons: the icon table of the device tree: the built-in icon "DevDefault"
// and the image files of an icon folder, looked up by name in upper case and loaded from
// their files on first use.
#pragma once

#include <QPixmap>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QIcon;

namespace kucs {
class cString;
}

namespace kq4chiptree {

/// Owns its records in table order (built-in icons first, then the folder's files in the
/// order listed) and a hash of their names; a name maps to its first record. Images of
/// files are loaded on first use; a load that fails is tried again at the next use. Lookups
/// cost O(name length). Main thread only.
class cQTreeIcons {
public:
    /// One icon: its upper-case name, the image file's path (empty for a built-in icon)
    /// and the image (null until loaded from the path).
    struct cIconDef {
        std::string name;
        std::string path;
        QPixmap pixmap;
    };

    /// Every image-file extension the table takes, in upper case.
    static constexpr std::string_view cExtensions[] = {".XPM", ".PNG", ".JTP",
                                                       ".PCX", ".BMP", ".GIF"};

    /// Empty: LoadIcons fills it.
    cQTreeIcons() = default;

    /// Appends the built-in icons, then takes every file of folder whose extension (from
    /// the first point of its name on, upper case) is one of cExtensions: its base name
    /// (upper case) reuses the record of that name or a new one, which gets the file's
    /// path (8-bit, '?' for code points above 0x7F) and drops its image. A folder that
    /// cannot be listed adds no file. Writes debug lines.
    void LoadIcons(const kucs::cString& folder);

    /// The first record whose name is name in upper case, or null.
    [[nodiscard]] cIconDef* find(std::string_view name);
    /// The image of name: loaded from its path when it is null and there is a path; null
    /// when there is no record or no image.
    [[nodiscard]] const QPixmap* pixmap(std::string_view name);
    /// False for an empty name. Else the image of name, or else (with a fallback) of
    /// fallback, is added to icon (mode normal, state off) and the result is true; false
    /// when neither has an image.
    bool icon(std::string_view name, QIcon& icon, const char* fallback);
    /// The family icon of mask: bit 0 "V3", else bit 1 "V4", bit 2 "V5M", bit 3 "V5D", bit
    /// 4 "V5P", each with fallback; without these bits fallback itself, without further
    /// fallback.
    bool iconForMask(unsigned int mask, QIcon& icon, const char* fallback);

    [[nodiscard]] const std::vector<cIconDef>& records() const noexcept { return mRecords; }

private:
    /// The record of an upper-case name, appended when missing.
    cIconDef& record(const std::string& upperName);

    std::vector<cIconDef> mRecords;
    std::unordered_map<std::string, std::size_t> mIndex; ///< upper-case name -> first record
    std::string mScratch;                                ///< the name being looked up
};

} // namespace kq4chiptree
