// The Qt device tree on a generated chip database of 10^4 definition files with the real
// device-tree reader as its source, offscreen, against a plain QTreeWidget given the same
// items in the same run. BM_ChipTreeView_Reload: a view-filter change reloads the tree in list
// order (every row, one item per level), run step by step as the scan work would;
// BM_ChipTreeView_PlainTree builds the same items into a plain QTreeWidget, finding each
// parent through a hash of its path. BM_ChipTreeView_ExpandLargestGroup: the tree sorted by
// family, maker, device and package; every maker group is expanded and the largest expansion
// is timed; BM_ChipTreeView_PlainGroup adds as many items under one parent.
// BM_ChipTreeView_SortChange: each sort order in turn (0 to 4 and list order), scanned to the
// end. The counters "worst_step_ms" (the longest scan step) and "worst_expand_ms" are the
// targets: under 16 ms each; the reload's time is to stay within 2x of the plain tree's.
#include "chipdbgenerator.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4components/src/qmod_q4chiptree/cdevicetreewidget.h"
#include "mod_lcchiptree/cdevicetreereader.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using kq4chiptree::cDeviceTreeWidget;
using tClock = std::chrono::steady_clock;

constexpr unsigned int cChips = 10000;

int gArgc = 1;
char gName[] = "ChipTreeViewBench";
char* gArgv[] = {gName, nullptr};

double msSince(tClock::time_point start) {
    return std::chrono::duration<double, std::milli>(tClock::now() - start).count();
}

/// The offscreen application, the generated database, the reader that scanned it and the view
/// connected to it; made once for the run.
struct cSetup {
    cSetup() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<cKQ4Application>(gArgc, gArgv);
        const std::string root = folder.path() + "/db";
        chipdbgen::generate(root, cChips, 42);
        reader = std::make_unique<cDeviceTreeReader>(app->componentMgr(),
                                                     kucs::cString(root.c_str()), kucs::cString());
        reader->setSettings(false, false);
        view = std::make_unique<cDeviceTreeWidget>(nullptr, app->componentMgr(),
                                                   kucs::cString(folder.path().c_str()));
        view->cDTUIManagerInterface::connect(*reader);
        view->show();
        view->sigDTUiRescan();
        while (!reader->dtUiGetLoadingState())
            QCoreApplication::processEvents();
        // The view's polling reload is replaced by one run by hand.
        view->dtUiDeviceTreeChanged();
        settle();
    }
    /// Runs the scan to its end step by step; the longest step in ms.
    double settle() {
        double worst = 0;
        while (view->scanWork().isStarted()) {
            const tClock::time_point start = tClock::now();
            view->scanStep();
            worst = std::max(worst, msSince(start));
        }
        return worst;
    }

    chipdbgen::cTempDir folder;
    std::unique_ptr<cKQ4Application> app;
    std::unique_ptr<cDeviceTreeReader> reader;
    std::unique_ptr<cDeviceTreeWidget> view;
};

cSetup& setup() {
    static cSetup s;
    return s;
}

/// Every item below item (null: the whole tree).
int countItems(QTreeWidget& tree) {
    int n = 0;
    std::vector<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        pending.push_back(tree.topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* const item = pending.back();
        pending.pop_back();
        ++n;
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back(item->child(i));
    }
    return n;
}

void BM_ChipTreeView_Reload(benchmark::State& state) {
    cSetup& s = setup();
    s.view->setSortOrder(cDeviceTreeWidget::cUnsorted);
    s.settle();
    double worst = 0;
    bool hidden = false;
    for (auto _ : state) {
        // Alternately all rows and a filter that every row passes.
        hidden = !hidden;
        s.view->setViewFilter(kucs::cString(hidden ? "VORTA QN" : ""));
        worst = std::max(worst, s.settle());
    }
    state.counters["worst_step_ms"] = worst;
    state.counters["items"] = countItems(*s.view);
    state.SetItemsProcessed(state.iterations() * cChips);
}
BENCHMARK(BM_ChipTreeView_Reload)->Iterations(6)->Unit(benchmark::kMillisecond);

/// The paths of every row in list order.
std::vector<std::vector<QString>> listPaths() {
    cSetup& s = setup();
    std::vector<std::vector<QString>> paths;
    cDTUIDeviceDesc row;
    int next = -1;
    bool more = true;
    for (int index = 0; index >= 0;) {
        row.setLevelCount(10);
        if (!s.reader->dtUiRequestDevice(index, cDeviceTreeWidget::cUnsorted, row, next, more))
            break;
        std::vector<QString> path;
        for (unsigned int l = 0; l < row.getNum(); ++l)
            path.push_back(QString::fromLatin1(row.getString(l)));
        paths.push_back(std::move(path));
        index = more ? next : -1;
    }
    return paths;
}

void BM_ChipTreeView_PlainTree(benchmark::State& state) {
    (void)setup();
    const std::vector<std::vector<QString>> paths = listPaths();
    QTreeWidget tree;
    tree.show();
    for (auto _ : state) {
        tree.clear();
        std::unordered_map<QString, QTreeWidgetItem*> items;
        for (const std::vector<QString>& path : paths) {
            QTreeWidgetItem* parent = nullptr;
            QString key;
            for (std::size_t l = 0; l < path.size(); ++l) {
                key += QLatin1Char('/') + path[l];
                const bool leaf = l + 1 == path.size();
                auto found = leaf ? items.end() : items.find(key);
                if (found == items.end()) {
                    auto* const item =
                        parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
                    item->setText(0, path[l]);
                    found = items.emplace(key, item).first;
                }
                parent = found->second;
            }
        }
        QCoreApplication::processEvents();
    }
    state.counters["items"] = countItems(tree);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paths.size()));
}
BENCHMARK(BM_ChipTreeView_PlainTree)->Iterations(6)->Unit(benchmark::kMillisecond);

int gLargestGroup = 0;

void BM_ChipTreeView_ExpandLargestGroup(benchmark::State& state) {
    cSetup& s = setup();
    double worst = 0;
    int largest = 0;
    for (auto _ : state) {
        s.view->setSortOrder(0);
        s.settle();
        // Families first (not timed), then every maker group, timed one by one.
        std::vector<QTreeWidgetItem*> makers;
        for (int f = 0; f < s.view->topLevelItemCount(); ++f) {
            QTreeWidgetItem* const family = s.view->topLevelItem(f);
            family->setExpanded(true);
            for (int m = 0; m < family->childCount(); ++m)
                makers.push_back(family->child(m));
        }
        double longest = 0;
        for (QTreeWidgetItem* maker : makers) {
            const int before = maker->childCount();
            const tClock::time_point start = tClock::now();
            maker->setExpanded(true);
            const double ms = msSince(start);
            if (ms > longest) {
                longest = ms;
                largest = std::max(largest, maker->childCount() - before);
            }
        }
        worst = std::max(worst, longest);
        state.SetIterationTime(longest / 1000.0);
    }
    gLargestGroup = largest;
    state.counters["worst_expand_ms"] = worst;
    state.counters["rows"] = largest;
}
BENCHMARK(BM_ChipTreeView_ExpandLargestGroup)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ChipTreeView_PlainGroup(benchmark::State& state) {
    (void)setup();
    const int rows = std::max(gLargestGroup, 1);
    QTreeWidget tree;
    tree.show();
    for (auto _ : state) {
        tree.clear();
        auto* const parent = new QTreeWidgetItem(&tree);
        parent->setText(0, QStringLiteral("maker"));
        for (int i = 0; i < rows; ++i) {
            auto* const device = new QTreeWidgetItem(parent);
            device->setText(0, QString::number(i));
            (new QTreeWidgetItem(device))->setText(0, QStringLiteral("DIP8"));
        }
        parent->setExpanded(true);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ChipTreeView_PlainGroup)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ChipTreeView_SortChange(benchmark::State& state) {
    cSetup& s = setup();
    s.view->setViewFilter(kucs::cString(""));
    s.settle();
    const unsigned int orders[] = {1, 2, 3, 4, cDeviceTreeWidget::cUnsorted, 0};
    double worst = 0;
    for (auto _ : state) {
        for (unsigned int order : orders) {
            if (!s.view->setSortOrder(order))
                state.SkipWithError("the view refused the sort order");
            worst = std::max(worst, s.settle());
        }
    }
    state.counters["worst_step_ms"] = worst;
}
BENCHMARK(BM_ChipTreeView_SortChange)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
