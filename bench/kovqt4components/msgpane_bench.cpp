// 10^5 plain log records through the message view (cMessageViewWidget::sltLogMessage: the
// kind looked up, the row record with its time, the cells, the level filter, the trimming of
// the oldest row) at the message limits 50, 1000 and 10000 (BM_MsgPane_View), against a plain
// QTreeWidget that appends a row of the same text and drops its first row beyond the limit
// (BM_MsgPane_PlainTree), in the same run, offscreen, both shown, Qt's events processed
// after every 1000 records in both. Compare the items/s (records per second) at the same
// limit; the target is within 3x, and the view's rate should not fall as the limit grows.
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4application.h"
#include "kovqt4components/src/qmod_q4msgpane/cmessageviewwidget.h"
#include "kovqt4components/src/qmod_q4msgpane/cmsgpanenodes.h"

#include <QCoreApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr int cRecords = 100000;
constexpr int cEventsEvery = 1000;

int gArgc = 1;
char gName[] = "MsgPaneBench";
char* gArgv[] = {gName, nullptr};

/// The offscreen application of the run, made on first use.
cKQ4Application& application() {
    static std::unique_ptr<cKQ4Application> app;
    if (!app) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app = std::make_unique<cKQ4Application>(gArgc, gArgv);
    }
    return *app;
}

void BM_MsgPane_View(benchmark::State& state) {
    cKQ4Application& app = application();
    kq4msgpane::cMsgPaneNodes nodes;
    nodes.policyMaxMsgNumber = state.range(0);
    nodes.policyMaxIndentLevel = 5;
    kq4msgpane::cMessageViewWidget view(app, nullptr, app.componentMgr(), nodes);
    view.show();
    const kucs::cString source("bench");
    const kucs::cString kind("message");
    const kucs::cString file("bench.cpp");
    const kucs::cLIMessage message = kucs::cLIMessage() << "$KTR$a record of the benchmark";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        view.sltLogMessage(source, kind, message, file, 1, 0);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int i = 1; i <= cRecords; ++i) {
            view.sltLogMessage(source, kind, message, file, static_cast<unsigned int>(i), 0);
            if (i % cEventsEvery == 0)
                QCoreApplication::processEvents();
        }
    }
    if (view.rowCount() != static_cast<unsigned int>(state.range(0)))
        state.SkipWithError("the view does not hold the limit");
    state.SetItemsProcessed(state.iterations() * cRecords);
}
BENCHMARK(BM_MsgPane_View)
    ->Arg(50)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

void BM_MsgPane_PlainTree(benchmark::State& state) {
    (void)application();
    QTreeWidget tree;
    tree.show();
    const QString text = QStringLiteral("a record of the benchmark");
    const int limit = static_cast<int>(state.range(0));
    for (int i = 0; i < limit; ++i)
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        for (int i = 1; i <= cRecords; ++i) {
            tree.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
            if (tree.topLevelItemCount() > limit)
                delete tree.topLevelItem(0);
            if (i % cEventsEvery == 0)
                QCoreApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations() * cRecords);
}
BENCHMARK(BM_MsgPane_PlainTree)
    ->Arg(50)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
