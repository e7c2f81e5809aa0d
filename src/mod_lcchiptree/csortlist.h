// The links of the device tree's five sort orders: a device's neighbours in each order's
// list and the first and last device of each list, all as device indices.
#pragma once

#include <array>
#include <cstdint>

/// Number of sort orders (0 to 4).
inline constexpr unsigned int cSortOrderCount = 5;

/// A device's neighbours in one sort order's doubly linked list; -1 = none. (-1, -1) is a
/// device that the order does not link (or the only one in it).
struct cSortlist {
    std::int32_t next = -1;
    std::int32_t prev = -1;

    [[nodiscard]] bool operator==(const cSortlist&) const = default;
};

/// The first and last device of one sort order's list; (-1, -1) = empty list.
struct cSortFirstLast {
    std::int32_t first = -1;
    std::int32_t last = -1;

    [[nodiscard]] bool operator==(const cSortFirstLast&) const = default;
};

/// A device's links in orders 0 to 4.
using tSortLinks = std::array<cSortlist, cSortOrderCount>;
/// The first and last devices of orders 0 to 4.
using tSortFirstLast = std::array<cSortFirstLast, cSortOrderCount>;
