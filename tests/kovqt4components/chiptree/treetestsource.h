// A source side of "DeviceTreeUI-Interface" for the device tree view's tests: rows in memory,
// already in tree order, answered by the paging protocol (list order, or the one sort order of
// the rows as given with the level indices worked out from the texts), with names that rows
// suit and counters of what the view asked.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_chiptree/ifchiptree/cdtuiproviderinterface.h"

#include <map>
#include <string>
#include <vector>

namespace chiptreetest {

/// One row of the source: its texts from the top level down, its family mask and icon name.
struct cRow {
    cRow(std::vector<std::string> texts_) : texts(std::move(texts_)) {}
    std::vector<std::string> texts;
    unsigned int mask = 0xFFFF;
    std::string icon;
};

class cTestSource : public cDTUIProviderInterface {
public:
    explicit cTestSource(std::vector<cRow> initial = {}) : rows(std::move(initial)) {}

    void dtUiHandleDeviceSelect(int row) override { selected.push_back(row); }
    void dtUiHandleRescan() override { ++rescans; }
    bool dtUiRequestDevice(int index, unsigned int order, cDTUIDeviceDesc& row, int& next,
                           bool& more) override {
        ++requests;
        if (failRequests)
            throw kstd::cRuntimeException(kucs::cLIMessage() << "$KTR$source broken", nullptr, 0);
        const int n = static_cast<int>(rows.size());
        if (order > 4) {
            const int i = index < 0 ? 0 : index;
            row.setLevelCount(0);
            if (i >= n) {
                more = !loaded;
                return false;
            }
            fill(i, row);
            next = i + 1;
            more = !loaded || next < n;
            return true;
        }
        if (!loaded) {
            more = true;
            return false;
        }
        const int i = index == -1 ? 0 : index;
        if (i < 0 || i >= n) {
            more = false;
            return false;
        }
        const unsigned int asked = row.levelCount();
        fill(i, row);
        next = i + 1 < n ? i + 1 : -1;
        more = next != -1;
        const unsigned int levels = std::min<unsigned int>(
            asked, static_cast<unsigned int>(rows[static_cast<std::size_t>(i)].texts.size()));
        row.setLevelCount(levels);
        for (unsigned int l = 0; l < cDTUIDeviceDesc::cMaxLevels; ++l)
            row.levelNext()[l] = -1;
        if (more) {
            for (unsigned int l = 0; l < levels; ++l)
                row.levelNext()[l] = nextGroup(i, l, l + 1 == levels);
        }
        return true;
    }
    bool dtUiGetLoadingState() override {
        ++loadingStateCalls;
        return loaded;
    }
    int dtUiIsProgUnitSuitably(int row, const kstd::cAsciiString& name) override {
        const auto it = suits.find(name.c_str());
        if (it == suits.end())
            return 0;
        for (int r : it->second) {
            if (r == row)
                return 1;
        }
        return 0;
    }
    unsigned int dtUiCreateBitMask(const kstd::cAsciiString&) override { return 0; }

    std::vector<cRow> rows;
    /// Names and the rows that suit them (1); every other row gives 0.
    std::map<std::string, std::vector<int>> suits;
    bool loaded = true;
    bool failRequests = false;
    int requests = 0;
    int rescans = 0;
    int loadingStateCalls = 0;
    std::vector<int> selected;

private:
    void fill(int i, cDTUIDeviceDesc& row) const {
        const cRow& r = rows[static_cast<std::size_t>(i)];
        row.NewDevice(static_cast<unsigned int>(i));
        for (const std::string& t : r.texts)
            row.AddText(t);
        row.SetPrgUnit(r.mask);
        row.setIconName(r.icon);
    }
    /// Whether rows a and b share their texts of the levels 0 to level.
    bool samePrefix(int a, int b, int level) const {
        for (int l = 0; l <= level; ++l) {
            if (rows[static_cast<std::size_t>(a)].texts[static_cast<std::size_t>(l)] !=
                rows[static_cast<std::size_t>(b)].texts[static_cast<std::size_t>(l)])
                return false;
        }
        return true;
    }
    /// Where the next group of level starts inside row i's group of level - 1; the last
    /// level's groups are single rows.
    int nextGroup(int i, unsigned int level, bool last) const {
        const int n = static_cast<int>(rows.size());
        const int l = static_cast<int>(level);
        for (int j = i + 1; j < n; ++j) {
            if (l > 0 && !samePrefix(i, j, l - 1))
                return -1;
            if (last || !samePrefix(i, j, l))
                return j;
        }
        return -1;
    }
};

} // namespace chiptreetest
