// The device-tree reader's rows on a scanned, generated database of 10^4 chips (written once
// into the temporary folder): every row of every order (the five sort orders with ten level
// indices asked, and list order), requested as the view does, directly and through the
// interface's signal, against walking a std::vector of the same records in the same orders
// and copying each row's column texts. Compare the times per row (items/s) of the requests
// with the vector walk's in the same run.
// The direct and the interface runs walk the same rows on purpose: only the way a row is
// requested differs.
#include "chipdbgenerator.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "lib_chiptree/ifchiptree/cdtuidevicedesc.h"
#include "lib_chiptree/ifchiptree/cdtuimanagerinterface.h"
#include "mod_lcchiptree/cdevicetreereader.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int cChips = 10000;
constexpr unsigned int cUnsorted = 0x7FFFFFFF;
constexpr unsigned int cOrders[] = {0, 1, 2, 3, 4, cUnsorted};

/// A view side that only pulls rows.
class cView : public cDTUIManagerInterface {
public:
    void dtUiDeviceTreeChanged() override {}
    void dtUiNewDevice(unsigned int, const cDTUIDeviceDesc&) override {}
};

/// The generated database and a reader that has scanned it.
struct cTree {
    cTree() : root(folder.path() + "/db"), mgr(kpi::system().coreExtensionMgr) {
        chipdbgen::generate(root, cChips, 42);
        reader =
            std::make_unique<cDeviceTreeReader>(mgr, kucs::cString(root.c_str()), kucs::cString());
        view.connect(*reader);
        reader->setSettings(false, false);
        reader->dtUiHandleRescan();
        while (!reader->dtUiGetLoadingState())
            kpi::system().workQueue.process();
    }
    chipdbgen::cTempDir folder;
    std::string root;
    kcs::cModuleMgr mgr;
    std::unique_ptr<cDeviceTreeReader> reader;
    cView view;
};

cTree& tree() {
    static cTree made;
    return made;
}

/// Every row of order, requested with request(index, order, row, next, more); returns the
/// number of rows.
template <class tRequest>
int walkOrder(unsigned int order, cDTUIDeviceDesc& row, tRequest request) {
    int rows = 0;
    int index = order < 5 ? -1 : 0;
    bool more = true;
    while (more) {
        row.setLevelCount(10);
        int next = -1;
        if (!request(index, order, row, next, more))
            break;
        ++rows;
        index = next;
    }
    return rows;
}

void BM_TreeRows_AllOrders(benchmark::State& state) {
    cDeviceTreeReader& reader = *tree().reader;
    cDTUIDeviceDesc row;
    std::int64_t rows = 0;
    for (auto _ : state)
        for (const unsigned int order : cOrders)
            rows += walkOrder(
                order, row,
                [&reader](int i, unsigned int k, cDTUIDeviceDesc& r, int& next, bool& more) {
                    return reader.dtUiRequestDevice(i, k, r, next, more);
                });
    benchmark::DoNotOptimize(row.getNum());
    state.SetItemsProcessed(rows);
}

void BM_TreeRows_AllOrdersThroughTheInterface(benchmark::State& state) {
    cView& view = tree().view;
    cDTUIDeviceDesc row;
    std::int64_t rows = 0;
    for (auto _ : state)
        for (const unsigned int order : cOrders)
            rows += walkOrder(
                order, row,
                [&view](int i, unsigned int k, cDTUIDeviceDesc& r, int& next, bool& more) {
                    return view.sigDTUiRequestDevice(i, k, r, next, more);
                });
    benchmark::DoNotOptimize(row.getNum());
    state.SetItemsProcessed(rows);
}

/// The records as plain strings, and each order's sequence of them.
struct cPlain {
    struct cRecord {
        std::array<std::string, 8> parts;
        std::uint32_t mask;
        std::string icon;
    };
    struct cRow {
        std::vector<std::string> texts;
        std::uint32_t mask = 0;
        std::string icon;
    };

    cPlain() {
        const cDeviceList& devices = tree().reader->devices();
        for (int d = 0; d < devices.count(); ++d) {
            const cCfgDeviceFile& device = *devices.device(d);
            cRecord r;
            for (unsigned int p = 0; p < 8; ++p)
                if (const auto text = device.part(p))
                    r.parts[p] = std::string(*text);
            r.mask = device.programmerFamilyMask();
            r.icon = std::string(device.iconName());
            records.push_back(std::move(r));
        }
        for (const unsigned int order : cOrders) {
            const cDeviceList::cSortOrder* columns = cDeviceList::columnsOf(int(order));
            std::vector<int> sequence;
            if (columns == nullptr) {
                for (int d = 0; d < devices.count(); ++d)
                    sequence.push_back(d);
            } else {
                for (int d = devices.firstOf(int(order)); d >= 0; d = devices.nextOf(d, int(order)))
                    sequence.push_back(d);
            }
            orders.push_back({columns ? columns : cDeviceList::columnsOf(0), sequence});
        }
    }

    std::vector<cRecord> records;
    std::vector<std::pair<const cDeviceList::cSortOrder*, std::vector<int>>> orders;
};

void BM_VectorWalk_AllOrders(benchmark::State& state) {
    static const cPlain plain;
    cPlain::cRow row;
    std::int64_t rows = 0;
    for (auto _ : state)
        for (const auto& [columns, sequence] : plain.orders) {
            for (const int d : sequence) {
                const cPlain::cRecord& r = plain.records[static_cast<std::size_t>(d)];
                row.texts.clear();
                for (unsigned int c = 0; c < columns->count; ++c)
                    row.texts.push_back(r.parts[columns->parts[c]]);
                row.mask = r.mask;
                row.icon = r.icon;
                benchmark::DoNotOptimize(row.texts.data());
            }
            rows += static_cast<std::int64_t>(sequence.size());
        }
    state.SetItemsProcessed(rows);
}

BENCHMARK(BM_TreeRows_AllOrders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeRows_AllOrdersThroughTheInterface)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VectorWalk_AllOrders)->Unit(benchmark::kMillisecond);

} // namespace
