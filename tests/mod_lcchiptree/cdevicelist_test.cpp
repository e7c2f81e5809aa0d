// The device list: adding definition files, the sort orders' lists and the next siblings,
// checked on small examples and against plain models on random device lists.
#include "mod_lcchiptree/cdevicelist.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

/// The devices of an order, walked from its first with nextOf.
std::vector<int> walked(const cDeviceList& list, int order) {
    std::vector<int> out;
    for (int d = list.firstOf(order); d >= 0 && out.size() <= std::size_t(list.count());
         d = list.nextOf(d, order))
        out.push_back(d);
    return out;
}

/// A path with the given keys; empty values are left out.
std::string pathOf(const std::string& fm, const std::string& mn, const std::string& dn,
                   const std::string& pk, const std::string& md) {
    std::string group = "db/";
    group += mn.empty() ? "x" : "mn" + mn;
    group += fm.empty() ? "" : ".fm" + fm;
    std::string device = dn.empty() ? "y" : "dn" + dn;
    device += pk.empty() ? "" : ".pk" + pk;
    device += md.empty() ? "" : ".md" + md;
    return group + "/" + device + "/ev1,V4.cfg";
}

/// Insertion one device at a time on a plain sequence: before the first listed device that the new
/// one sorts before (columns without text in the listed one passed over), else at the end.
void modelInsert(const cDeviceList& list, int order, std::vector<int>& sequence, int d) {
    const cDeviceList::cSortOrder& columns = *cDeviceList::columnsOf(order);
    const cCfgDeviceFile& device = *list.device(d);
    for (unsigned int i = 0; i < columns.count; ++i)
        if (!device.part(columns.parts[i]))
            return;
    const auto before = [&](int c) {
        const cCfgDeviceFile& other = *list.device(c);
        for (unsigned int i = 0; i < columns.count; ++i) {
            const std::optional<std::string_view> t = other.part(columns.parts[i]);
            if (!t)
                continue;
            const int r = device.part(columns.parts[i])->compare(*t);
            if (r != 0)
                return r < 0;
        }
        return false;
    };
    std::size_t place = sequence.size();
    for (std::size_t j = 0; j < sequence.size(); ++j)
        if (before(sequence[j])) {
            place = j;
            break;
        }
    sequence.insert(sequence.begin() + std::ptrdiff_t(place), d);
}

/// The next siblings found by stepping along a plain sequence.
std::vector<std::int32_t> modelSiblings(const cDeviceList& list, int order,
                                        const std::vector<int>& sequence, int d,
                                        unsigned int levels) {
    const cDeviceList::cSortOrder& columns = *cDeviceList::columnsOf(order);
    levels = std::min(levels, columns.count);
    std::vector<std::int32_t> next(levels, -7);
    std::vector<bool> resolved(levels, false);
    const auto at = std::find(sequence.begin(), sequence.end(), d);
    if (at == sequence.end())
        return next;
    for (auto n = at + 1; n != sequence.end(); ++n)
        for (unsigned int i = 0; i < levels; ++i) {
            if (resolved[i])
                continue;
            if (i > 0 && resolved[i - 1])
                next[i] = -1;
            else if (i + 1 == levels || list.device(*n)->part(columns.parts[i]) !=
                                            list.device(d)->part(columns.parts[i]))
                next[i] = *n;
            else
                continue;
            resolved[i] = true;
        }
    return next;
}

TEST(cDeviceListTest, EqualKeysKeepTheirInsertionOrder) {
    cDeviceList list;
    for (const char* fm : {"B", "A", "A"})
        list.addDefinitionFile(pathOf(fm, "M", "D", "P", "MD"), -1, true);
    EXPECT_EQ(walked(list, 0), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(list.firstLast()[0], (cSortFirstLast{1, 0}));
}

TEST(cDeviceListTest, AnEmptyTextSortsFirstAndOrderThreeStaysEmpty) {
    cDeviceList list;
    list.addDefinitionFile(pathOf("A", "M", "D", "P", "MD"), -1, true);
    list.addDefinitionFile(pathOf("", "M", "D", "P", "MD"), -1, true);
    list.addDefinitionFile(pathOf("a", "M", "D", "P", "MD"), -1, true);
    list.addDefinitionFile(pathOf("B", "M", "D", "P", "MD"), -1, true);
    // Capitals sort before small letters.
    EXPECT_EQ(walked(list, 0), (std::vector<int>{1, 0, 3, 2}));
    EXPECT_EQ(list.firstOf(3), -1);
    EXPECT_EQ(list.firstLast()[3], cSortFirstLast());
    for (int d = 0; d < list.count(); ++d)
        EXPECT_EQ(list.device(d)->sortLinks()[3], cSortlist());
}

TEST(cDeviceListTest, SiblingsResolveEachTreeLevel) {
    struct {
        const char* name;
        const char* a2dn;
        const char* a2pk;
        std::vector<std::int32_t> expected;
    } const cases[] = {
        // A1 and A2 differ in dn: level 2 is A2, level 3 (A1's packages) ends with -1.
        {"dn differs", "D2", "P", {2, -1, 1, -1}},
        // Same dn, other package: level 3 is A2, level 2 is resolved only at B1, with -1.
        {"pk differs", "D1", "Q", {2, -1, -1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cDeviceList list;
        list.addDefinitionFile(pathOf("A", "M", "D1", "P", "MD"), -1, true); // A1
        list.addDefinitionFile(pathOf("A", "M", c.a2dn, c.a2pk, "MD"), -1, true);
        list.addDefinitionFile(pathOf("B", "M", "D1", "P", "MD"), -1, true); // B1
        std::int32_t next[10] = {-7, -7, -7, -7, -7, -7, -7, -7, -7, -7};
        unsigned int levels = 10;
        list.siblings(0, 0, levels, next);
        EXPECT_EQ(levels, 4u);
        EXPECT_EQ(std::vector<std::int32_t>(next, next + 4), c.expected);
        EXPECT_EQ(next[4], -7);
        // The last device has no next: its levels stay as the caller set them.
        std::int32_t last[4] = {-1, -1, -1, -1};
        levels = 4;
        list.siblings(2, 0, levels, last);
        EXPECT_EQ(std::vector<std::int32_t>(last, last + 4), (std::vector<std::int32_t>(4, -1)));
    }
}

TEST(cDeviceListTest, OrdersOutsideTheTable) {
    cDeviceList list;
    list.addDefinitionFile(pathOf("A", "M", "D", "P", "MD"), -1, true);
    EXPECT_EQ(cDeviceList::columnsOf(-1), nullptr);
    EXPECT_EQ(cDeviceList::columnsOf(5), nullptr);
    ASSERT_NE(cDeviceList::columnsOf(4), nullptr);
    EXPECT_EQ(cDeviceList::columnsOf(4)->count, 1u);
    EXPECT_EQ(list.firstOf(7), 0);
    EXPECT_EQ(list.firstOf(-1), 0);
    EXPECT_EQ(list.nextOf(0, -1), 1);
    EXPECT_EQ(list.nextOf(41, -1), 42);
    EXPECT_EQ(list.nextOf(0, 0), -1); // the only device: not linked
    std::int32_t next[4] = {-7, -7, -7, -7};
    unsigned int levels = 4;
    list.siblings(0, 9, levels, next);
    EXPECT_EQ(levels, 0u);
    EXPECT_EQ(list.device(-1), nullptr);
    EXPECT_EQ(list.device(1), nullptr);
}

TEST(cDeviceListTest, ASecondDefinitionFileFillsOnlyADeviceWithoutDn) {
    cDeviceList list;
    const int named = list.addDefinitionFile("db/mnA.fmF/dnX.pkP/ev1.cfg", -1, true);
    const int unnamed = list.addDefinitionFile("db/mnA.fmF/pkQ/ev1.cfg", -1, true);
    EXPECT_EQ(list.addDefinitionFile("db/mnB.fmG/dnY.pkP/ev2.cfg", named, true), named);
    EXPECT_EQ(std::string(list.device(named)->pathView()), "db/mnA.fmF/dnX.pkP/ev1.cfg");
    const tSortLinks links = list.device(unnamed)->sortLinks();
    EXPECT_EQ(list.addDefinitionFile("db/mnB.fmG/dnY.pkP/ev2.cfg", unnamed, true), unnamed);
    EXPECT_EQ(std::string(list.device(unnamed)->dn()), "Y");
    EXPECT_EQ(list.device(unnamed)->sortLinks(), links); // still linked where it was
    EXPECT_EQ(list.count(), 2);
    // An index beyond the list makes a new device.
    EXPECT_EQ(list.addDefinitionFile("db/mnC.fmH/dnZ/ev1.cfg", 9, false), 2);
}

/// Random device lists with few distinct texts, so that equal keys are common.
cDeviceList randomList(std::mt19937& random, int count) {
    const char* texts[] = {"", "A", "B", "a", "AB", "A~"};
    const auto pick = [&] { return std::string(texts[random() % std::size(texts)]); };
    cDeviceList list;
    for (int i = 0; i < count; ++i)
        list.addDefinitionFile(pathOf(pick(), pick(), pick(), pick(), pick()), -1, false);
    return list;
}

TEST(cDeviceListTest, BatchInsertionEqualsOneByOneInsertion) {
    std::mt19937 random(1234);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int count = 1 + int(random() % 60);
        const cDeviceList plain = randomList(random, count);
        cDeviceList batch = plain;
        batch.insertSortedFrom(0);
        cDeviceList single = plain;
        for (int d = 0; d < count; ++d)
            single.insertSorted(d);
        for (int order = 0; order < 5; ++order) {
            std::vector<int> model;
            for (int d = 0; d < count; ++d)
                modelInsert(plain, order, model, d);
            EXPECT_EQ(walked(batch, order), model) << "order " << order;
            EXPECT_EQ(walked(single, order), model) << "order " << order;
            EXPECT_EQ(batch.firstLast(), single.firstLast());
        }
        for (int d = 0; d < count; ++d)
            EXPECT_EQ(batch.device(d)->sortLinks(), single.device(d)->sortLinks());
    }
}

TEST(cDeviceListTest, BatchInsertionIntoAnUnsortedListEqualsOneByOneInsertion) {
    // Lists taken from an index need not be sorted; later devices go before the first
    // listed device they sort before all the same.
    std::mt19937 random(99);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const int present = 1 + int(random() % 30);
        const int added = 1 + int(random() % 30);
        cDeviceList list = randomList(random, present + added);
        std::vector<std::vector<int>> model(5);
        tSortFirstLast ends;
        std::vector<tSortLinks> links(std::size_t(present + added));
        for (int order = 0; order < 5; ++order) {
            if (order == 3)
                continue;
            std::vector<int>& sequence = model[std::size_t(order)];
            for (int d = 0; d < present; ++d)
                sequence.push_back(d);
            std::shuffle(sequence.begin(), sequence.end(), random);
            for (std::size_t i = 0; i < sequence.size(); ++i) {
                cSortlist& l = links[std::size_t(sequence[i])][std::size_t(order)];
                l.prev = i == 0 ? -1 : sequence[i - 1];
                l.next = i + 1 == sequence.size() ? -1 : sequence[i + 1];
            }
            ends[std::size_t(order)] = {sequence.front(), sequence.back()};
        }
        for (int d = 0; d < present; ++d)
            list.setSortLinks(d, links[std::size_t(d)]);
        list.setFirstLast(ends);
        cDeviceList single = list;
        list.insertSortedFrom(present);
        for (int d = present; d < present + added; ++d)
            single.insertSorted(d);
        for (int order = 0; order < 5; ++order) {
            for (int d = present; d < present + added; ++d)
                modelInsert(list, order, model[std::size_t(order)], d);
            EXPECT_EQ(walked(list, order), model[std::size_t(order)]) << "order " << order;
            EXPECT_EQ(walked(single, order), model[std::size_t(order)]) << "order " << order;
        }
    }
}

TEST(cDeviceListTest, SiblingsEqualAStepByStepWalk) {
    std::mt19937 random(7);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        const int count = 1 + int(random() % 50);
        cDeviceList list = randomList(random, count);
        list.insertSortedFrom(0);
        for (int order = 0; order < 5; ++order) {
            const std::vector<int> sequence = walked(list, order);
            for (const int d : sequence)
                for (unsigned int levels = 1; levels <= 6; ++levels) {
                    std::vector<std::int32_t> next(levels, -7);
                    unsigned int asked = levels;
                    list.siblings(d, order, asked, next);
                    const std::vector<std::int32_t> expected =
                        modelSiblings(list, order, sequence, d, levels);
                    EXPECT_EQ(asked, expected.size());
                    next.resize(asked);
                    EXPECT_EQ(next, expected) << "order " << order << " device " << d;
                }
        }
        // A device that an order does not list (order 3): nothing is resolved.
        std::int32_t next[4] = {-7, -7, -7, -7};
        unsigned int levels = 4;
        list.siblings(0, 3, levels, next);
        EXPECT_EQ(std::vector<std::int32_t>(next, next + 4), (std::vector<std::int32_t>(4, -7)));
    }
}

TEST(cDeviceListTest, SiblingsFollowLinksThatChange) {
    cDeviceList list;
    list.addDefinitionFile(pathOf("A", "M", "D1", "P", "MD"), -1, true);
    list.addDefinitionFile(pathOf("B", "M", "D1", "P", "MD"), -1, true);
    std::int32_t next[1] = {-7};
    unsigned int levels = 1;
    list.siblings(0, 0, levels, next);
    EXPECT_EQ(next[0], 1);
    list.addDefinitionFile(pathOf("A", "M", "D2", "P", "MD"), -1, true);
    levels = 1;
    list.siblings(0, 0, levels, next);
    EXPECT_EQ(next[0], 2);
}

} // namespace
