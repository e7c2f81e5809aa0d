// cDeviceList: the devices of the chip database in the order they were added, with the five
// sort orders' doubly linked lists through them, which let a view walk the devices in tree
// order and find each tree level's next sibling without sorting at request time.
#pragma once

#include "mod_lcchiptree/ccfgdevicefile.h"
#include "mod_lcchiptree/csortlist.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

/// The device records (owned; a device's index is its position, records are never removed)
/// and the first/last pair of each sort order. Sort order k is a list of columns (part
/// numbers of cCfgDeviceFile, see columnsOf); its list holds the devices sorted by those
/// columns, texts compared as unsigned bytes with the shorter text first, equal devices in
/// the order they were inserted. A device that lacks a column's text is not in that order
/// (only part 6 has no text, so order 3 is filled from an index file only).
///
/// Costs: insertSorted walks the list from its first device, O(n) per device;
/// insertSortedFrom inserts a batch of devices with the same result in O((n + m) log m);
/// siblings is O(levels) after a pass over the order's list, which is repeated only after
/// the links changed. Records and views into them stay valid until the next add.
class cDeviceList {
public:
    /// The columns of one sort order, from the top tree level down.
    struct cSortOrder {
        unsigned int count;
        unsigned char parts[5];
    };

    cDeviceList();
    cDeviceList(const cDeviceList& other);
    cDeviceList& operator=(const cDeviceList& other);
    ~cDeviceList();

    /// The sort order's columns; null for an order outside 0..4.
    [[nodiscard]] static const cSortOrder* columnsOf(int order) noexcept;

    /// Adds the definition file path. An index that names a device uses that record, else a
    /// new record is made. A record without dn is filled from path (fromPath; an existing
    /// record keeps its sort links); a record with dn already belongs to another definition
    /// file: a debug line, nothing changes. A new record is appended and, when insert is
    /// set, put into the sort lists (insertSorted). Returns the record's index. fromPath's
    /// error passes through, and then nothing is added.
    int addDefinitionFile(std::string_view path, int index, bool insert);
    /// Device index, or null when index is negative or not below count().
    [[nodiscard]] const cCfgDeviceFile* device(int index) const noexcept;
    [[nodiscard]] int count() const noexcept { return static_cast<int>(mDevices.size()); }
    /// Room for n devices.
    void reserve(std::size_t n) { mDevices.reserve(n); }

    /// Resets device d's five link pairs and inserts it into the lists of orders 4, 0, 1, 2
    /// and 3, in this sequence. d must name a device.
    void insertSorted(int d);
    /// The same result as insertSorted for each device from first to the last one, in that
    /// sequence; for devices added without insertion.
    void insertSortedFrom(int first);

    /// The first device of the order's list; 0 for an order outside 0..4.
    [[nodiscard]] int firstOf(int order) const noexcept;
    /// In orders 0..4: the next device, or -1 when d is not linked (both links -1) or has no
    /// next; for any other order d + 1.
    [[nodiscard]] int nextOf(int d, int order) const noexcept;
    /// Next siblings of device d per tree level of the order: levels becomes the smaller of
    /// itself, the order's column count and next.size() (0 for a missing order); next[i]
    /// becomes the first later device in a new level-i group under the same parent, -1 when
    /// the parent group ends first, and stays as the caller set it when the list ends first.
    void siblings(int d, int order, unsigned int& levels, std::span<std::int32_t> next) const;

    [[nodiscard]] const tSortFirstLast& firstLast() const noexcept { return mFirstLast; }
    void setFirstLast(const tSortFirstLast& pairs) noexcept;
    /// Replaces device d's links (d must name a device).
    void setSortLinks(int d, const tSortLinks& links) noexcept;

private:
    struct cOrderCache;

    void insertInto(int d, int order);
    /// Whether d sorts before c in the order (columns without text in c are passed over).
    [[nodiscard]] bool sortsBefore(const cCfgDeviceFile& d, const cCfgDeviceFile& c,
                                   const cSortOrder& columns) const noexcept;
    void insertBatch(int first, int order);
    /// The order's list and its group ends, made when the links changed.
    const cOrderCache& cache(int order) const;
    /// The siblings by stepping along the list, for a device the list walk does not reach.
    void siblingsByWalk(int d, int order, unsigned int levels, std::span<std::int32_t> next) const;
    void linksChanged() noexcept;

    std::vector<cCfgDeviceFile> mDevices;
    tSortFirstLast mFirstLast;
    mutable std::unique_ptr<cOrderCache[]> mpCaches;
};
