// The device list: adding definition files, sorted insertion (single and batched) and the
// walk and sibling queries over the sort orders.
#include "mod_lcchiptree/cdevicelist.h"

#include "kov_core/pi/debugline.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* cDeviceListUnit = "mod_lcchiptree/cdevicelist";

constexpr cDeviceList::cSortOrder cOrders[cSortOrderCount] = {
    {4, {cCfgDeviceFile::Fm, cCfgDeviceFile::Mn, cCfgDeviceFile::Dn, cCfgDeviceFile::Pk}},
    {4, {cCfgDeviceFile::Mn, cCfgDeviceFile::Fm, cCfgDeviceFile::Dn, cCfgDeviceFile::Md}},
    {4, {cCfgDeviceFile::Md, cCfgDeviceFile::Fm, cCfgDeviceFile::Mn, cCfgDeviceFile::Dn}},
    {4, {cCfgDeviceFile::None, cCfgDeviceFile::Fm, cCfgDeviceFile::Mn, cCfgDeviceFile::Dn}},
    {1, {cCfgDeviceFile::Dn}}};

/// The sequence in which insertSorted fills the orders.
constexpr int cInsertSequence[cSortOrderCount] = {4, 0, 1, 2, 3};

bool hasAllColumns(const cCfgDeviceFile& device, const cDeviceList::cSortOrder& columns) {
    for (unsigned int i = 0; i < columns.count; ++i)
        if (!device.part(columns.parts[i]))
            return false;
    return true;
}

} // namespace

/// One order's list as a sequence, and per level i below the last the position of the first
/// later device whose texts of columns 0..i differ (the list's length when there is none).
struct cDeviceList::cOrderCache {
    bool valid = false;
    std::vector<std::int32_t> list;
    std::vector<std::int32_t> position; ///< per device; -1 when the walk does not reach it
    std::vector<std::int32_t> groupEnd[4];
};

cDeviceList::cDeviceList() = default;

cDeviceList::cDeviceList(const cDeviceList& other)
    : mDevices(other.mDevices), mFirstLast(other.mFirstLast) {}

cDeviceList& cDeviceList::operator=(const cDeviceList& other) {
    if (this != &other) {
        mDevices = other.mDevices;
        mFirstLast = other.mFirstLast;
        linksChanged();
    }
    return *this;
}

cDeviceList::~cDeviceList() = default;

const cDeviceList::cSortOrder* cDeviceList::columnsOf(int order) noexcept {
    if (order < 0 || order >= static_cast<int>(cSortOrderCount))
        return nullptr;
    return &cOrders[order];
}

int cDeviceList::addDefinitionFile(std::string_view path, int index, bool insert) {
    if (index >= 0 && index < count()) {
        cCfgDeviceFile& device = mDevices[static_cast<std::size_t>(index)];
        if (!device.dn().empty()) {
            kpi::debugLine(cDeviceListUnit, __LINE__,
                           "<!> cCfgDeviceFile::add_file: ", std::string(path).c_str(),
                           "mehrere .cfg dateien: nicht implementiert");
            return index;
        }
        // The device may be linked already: its neighbours keep pointing at it.
        const tSortLinks links = device.sortLinks();
        device.fromPath(path);
        device.sortLinks() = links;
        linksChanged();
        return index;
    }
    cCfgDeviceFile device;
    device.fromPath(path);
    mDevices.push_back(std::move(device));
    const int added = count() - 1;
    if (insert)
        insertSorted(added);
    return added;
}

const cCfgDeviceFile* cDeviceList::device(int index) const noexcept {
    if (index < 0 || index >= count())
        return nullptr;
    return &mDevices[static_cast<std::size_t>(index)];
}

void cDeviceList::insertSorted(int d) {
    mDevices[static_cast<std::size_t>(d)].sortLinks() = tSortLinks();
    for (const int order : cInsertSequence)
        insertInto(d, order);
    linksChanged();
}

bool cDeviceList::sortsBefore(const cCfgDeviceFile& d, const cCfgDeviceFile& c,
                              const cSortOrder& columns) const noexcept {
    for (unsigned int i = 0; i < columns.count; ++i) {
        const std::optional<std::string_view> other = c.part(columns.parts[i]);
        if (!other)
            continue;
        const int relation = d.part(columns.parts[i]).value_or(std::string_view()).compare(*other);
        if (relation != 0)
            return relation < 0;
    }
    return false;
}

void cDeviceList::insertInto(int d, int order) {
    const cSortOrder& columns = cOrders[order];
    cCfgDeviceFile& device = mDevices[static_cast<std::size_t>(d)];
    if (!hasAllColumns(device, columns))
        return;
    cSortFirstLast& ends = mFirstLast[static_cast<std::size_t>(order)];
    cSortlist& links = device.sortLinks()[static_cast<std::size_t>(order)];
    if (count() == 1 || ends.first == -1) {
        ends.first = d;
        ends.last = d;
        return;
    }
    int c = ends.first;
    // A list is at most as long as the device list; more steps mean a broken list, which
    // then ends here.
    for (int steps = 0; c >= 0 && c < count() && c != d && steps < count(); ++steps) {
        cCfgDeviceFile& at = mDevices[static_cast<std::size_t>(c)];
        cSortlist& atLinks = at.sortLinks()[static_cast<std::size_t>(order)];
        if (sortsBefore(device, at, columns)) {
            links.next = c;
            links.prev = atLinks.prev;
            if (atLinks.prev >= 0 && atLinks.prev < count())
                mDevices[static_cast<std::size_t>(atLinks.prev)]
                    .sortLinks()[static_cast<std::size_t>(order)]
                    .next = d;
            atLinks.prev = d;
            if (ends.first == c)
                ends.first = d;
            return;
        }
        if (atLinks.next == c || atLinks.next < 0)
            break;
        c = atLinks.next;
    }
    if (ends.last >= 0 && ends.last < count() && ends.last != d)
        mDevices[static_cast<std::size_t>(ends.last)]
            .sortLinks()[static_cast<std::size_t>(order)]
            .next = d;
    links.prev = ends.last != d ? ends.last : -1;
    links.next = -1;
    ends.last = d;
}

void cDeviceList::insertSortedFrom(int first) {
    if (first < 0)
        first = 0;
    if (first >= count())
        return;
    for (int d = first; d < count(); ++d)
        mDevices[static_cast<std::size_t>(d)].sortLinks() = tSortLinks();
    for (const int order : cInsertSequence)
        insertBatch(first, order);
    linksChanged();
}

void cDeviceList::insertBatch(int first, int order) {
    const cSortOrder& columns = cOrders[order];
    const std::size_t k = static_cast<std::size_t>(order);
    std::vector<std::int32_t> added;
    for (int d = first; d < count(); ++d)
        if (hasAllColumns(mDevices[static_cast<std::size_t>(d)], columns))
            added.push_back(d);
    if (added.empty())
        return;
    // The list of the devices before first, as far as its links hold.
    std::vector<std::int32_t> present;
    std::vector<bool> listed(static_cast<std::size_t>(first), false);
    cSortFirstLast& ends = mFirstLast[k];
    for (std::int32_t c = ends.first; c >= 0 && c < first && !listed[static_cast<std::size_t>(c)];
         c = mDevices[static_cast<std::size_t>(c)].sortLinks()[k].next) {
        listed[static_cast<std::size_t>(c)] = true;
        present.push_back(c);
    }
    // The column texts of the listed devices, then of the added ones, by row; a text that
    // a listed device lacks is a view without data and passed over, as in a single insert.
    const std::size_t width = columns.count;
    std::vector<std::string_view> keys((present.size() + added.size()) * width);
    const auto fill = [&](std::size_t row, std::int32_t d) {
        for (std::size_t c = 0; c < width; ++c) {
            const std::optional<std::string_view> text =
                mDevices[static_cast<std::size_t>(d)].part(columns.parts[c]);
            keys[row * width + c] =
                text ? (text->data() != nullptr ? *text : "") : std::string_view();
        }
    };
    for (std::size_t j = 0; j < present.size(); ++j)
        fill(j, present[j]);
    const std::size_t addedRow = present.size();
    for (std::size_t i = 0; i < added.size(); ++i)
        fill(addedRow + i, added[i]);
    const auto before = [&](std::size_t a, std::size_t b) {
        for (std::size_t c = 0; c < width; ++c) {
            const std::string_view other = keys[b * width + c];
            if (other.data() == nullptr)
                continue;
            const int relation = keys[a * width + c].compare(other);
            if (relation != 0)
                return relation < 0;
        }
        return false;
    };
    // A single insertion goes before the first listed device it sorts before. Against the
    // running maximum of the list that place is found by bisection; devices inserted
    // before it keep it, and those that share it end up stably sorted among themselves.
    std::vector<std::uint32_t> gap(added.size(), 0);
    if (!present.empty()) {
        std::vector<std::size_t> maximum(present.size());
        maximum[0] = 0;
        for (std::size_t j = 1; j < present.size(); ++j)
            maximum[j] = before(maximum[j - 1], j) ? j : maximum[j - 1];
        for (std::size_t i = 0; i < added.size(); ++i)
            gap[i] = static_cast<std::uint32_t>(
                std::partition_point(maximum.begin(), maximum.end(),
                                     [&](std::size_t m) { return !before(addedRow + i, m); }) -
                maximum.begin());
    }
    std::vector<std::uint32_t> rank(added.size());
    for (std::size_t i = 0; i < rank.size(); ++i)
        rank[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(rank.begin(), rank.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (gap[a] != gap[b])
            return gap[a] < gap[b];
        return before(addedRow + a, addedRow + b);
    });
    std::vector<std::int32_t> sequence;
    sequence.reserve(present.size() + added.size());
    std::size_t next = 0;
    for (std::size_t j = 0; j <= present.size(); ++j) {
        while (next < rank.size() && gap[rank[next]] == j)
            sequence.push_back(added[rank[next++]]);
        if (j < present.size())
            sequence.push_back(present[j]);
    }
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        cSortlist& links = mDevices[static_cast<std::size_t>(sequence[i])].sortLinks()[k];
        links.prev = i == 0 ? -1 : sequence[i - 1];
        links.next = i + 1 == sequence.size() ? -1 : sequence[i + 1];
    }
    ends.first = sequence.front();
    ends.last = sequence.back();
}

int cDeviceList::firstOf(int order) const noexcept {
    if (order < 0 || order >= static_cast<int>(cSortOrderCount))
        return 0;
    return mFirstLast[static_cast<std::size_t>(order)].first;
}

int cDeviceList::nextOf(int d, int order) const noexcept {
    if (order < 0 || order >= static_cast<int>(cSortOrderCount))
        return d + 1;
    const cCfgDeviceFile* at = device(d);
    if (at == nullptr)
        return -1;
    const cSortlist& links = at->sortLinks()[static_cast<std::size_t>(order)];
    if ((links.next == -1 && links.prev == -1) || links.next < 0)
        return -1;
    return links.next;
}

const cDeviceList::cOrderCache& cDeviceList::cache(int order) const {
    if (!mpCaches)
        mpCaches = std::make_unique<cOrderCache[]>(cSortOrderCount);
    cOrderCache& cache = mpCaches[static_cast<std::size_t>(order)];
    if (cache.valid)
        return cache;
    const cSortOrder& columns = cOrders[order];
    const std::size_t k = static_cast<std::size_t>(order);
    cache.list.clear();
    cache.position.assign(mDevices.size(), -1);
    for (int c = mFirstLast[k].first;
         device(c) != nullptr && cache.position[static_cast<std::size_t>(c)] == -1;
         c = nextOf(c, order)) {
        cache.position[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(cache.list.size());
        cache.list.push_back(c);
    }
    const std::size_t n = cache.list.size();
    // equal[p]: how many leading columns device p and device p + 1 share.
    std::vector<unsigned char> equal(n, 0);
    for (std::size_t p = 0; p + 1 < n; ++p) {
        const cCfgDeviceFile& a = mDevices[static_cast<std::size_t>(cache.list[p])];
        const cCfgDeviceFile& b = mDevices[static_cast<std::size_t>(cache.list[p + 1])];
        unsigned int same = 0;
        while (same < columns.count && a.part(columns.parts[same]) == b.part(columns.parts[same]))
            ++same;
        equal[p] = static_cast<unsigned char>(same);
    }
    for (unsigned int level = 0; level + 1 < columns.count; ++level) {
        std::vector<std::int32_t>& end = cache.groupEnd[level];
        end.assign(n, static_cast<std::int32_t>(n));
        for (std::size_t p = n; p-- > 0;)
            if (p + 1 < n)
                end[p] = equal[p] > level ? end[p + 1] : static_cast<std::int32_t>(p + 1);
    }
    cache.valid = true;
    return cache;
}

void cDeviceList::siblings(int d, int order, unsigned int& levels,
                           std::span<std::int32_t> next) const {
    const cSortOrder* columns = columnsOf(order);
    if (columns == nullptr) {
        levels = 0;
        return;
    }
    levels = std::min({levels, columns->count, static_cast<unsigned int>(next.size())});
    if (levels == 0 || device(d) == nullptr)
        return;
    const cOrderCache& list = cache(order);
    const std::int32_t p = list.position[static_cast<std::size_t>(d)];
    if (p < 0) {
        siblingsByWalk(d, order, levels, next);
        return;
    }
    const std::int32_t n = static_cast<std::int32_t>(list.list.size());
    // Level i is resolved where the texts of columns 0..i first differ (the last level at
    // the next device); with -1 when the level above was resolved there too.
    std::int32_t above = n;
    for (unsigned int i = 0; i < levels; ++i) {
        const std::int32_t at = i + 1 == levels ? p + 1 : list.groupEnd[i][p];
        // At the list's end a level stays as the caller set it.
        if (at < n)
            next[i] = i > 0 && above == at ? -1 : list.list[static_cast<std::size_t>(at)];
        above = at;
    }
}

void cDeviceList::siblingsByWalk(int d, int order, unsigned int levels,
                                 std::span<std::int32_t> next) const {
    const cSortOrder& columns = cOrders[order];
    const cCfgDeviceFile& from = mDevices[static_cast<std::size_t>(d)];
    bool resolved[5] = {false, false, false, false, false};
    unsigned int open = levels;
    int n = nextOf(d, order);
    for (int steps = 0; open > 0 && device(n) != nullptr && steps < count(); ++steps) {
        const cCfgDeviceFile& at = mDevices[static_cast<std::size_t>(n)];
        for (unsigned int i = 0; i < levels; ++i) {
            if (resolved[i])
                continue;
            if (i > 0 && resolved[i - 1]) {
                next[i] = -1;
            } else if (i + 1 == levels ||
                       at.part(columns.parts[i]) != from.part(columns.parts[i])) {
                next[i] = n;
            } else {
                continue;
            }
            resolved[i] = true;
            --open;
        }
        n = nextOf(n, order);
    }
}

void cDeviceList::setFirstLast(const tSortFirstLast& pairs) noexcept {
    mFirstLast = pairs;
    linksChanged();
}

void cDeviceList::setSortLinks(int d, const tSortLinks& links) noexcept {
    mDevices[static_cast<std::size_t>(d)].sortLinks() = links;
    linksChanged();
}

void cDeviceList::linksChanged() noexcept {
    if (mpCaches)
        for (std::size_t k = 0; k < cSortOrderCount; ++k)
            mpCaches[k].valid = false;
}
