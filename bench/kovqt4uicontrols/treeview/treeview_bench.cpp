// The tree view plug-in over a tree-table node of 10^3 to 10^5 rows: 10^3 changes of one
// cell, each shown by the tree view that a form built from the plug-in KPQtKMVTreePane binds
// to the node, against QTreeWidgetItem::setText of the same cell in a plain QTreeWidget of as
// many items. Target: BM_TreeView_CellChanges/10000 within 3x of BM_QTreeWidget_SetText/10000
// (a change refills one cell, found through the value's journal), and the time of a change
// the same at every size. Compare the times of one run; build optimised
// (-DKOV_BUILD_BENCH=ON). Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "../../../tests/kovqt4/formbytes.h"
#include "../../../tests/kovqt4/nullappbinding.h"
#include "../../qtbenchmain.h"
#include "../pluginbenchapp.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/ctreeview.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QApplication>
#include <QString>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

/// The most rows of a run; each benchmark takes its count as its argument.
constexpr int cMostRows = 100000;
constexpr int cChanges = 1000;

using cBinding = kovformtest::cNullAppBinding;

/// The application with the plug-in(s) the benchmark needs.
class cBenchApp : public kovbench::cPlugInBenchApp {
public:
    cBenchApp() : cPlugInBenchApp({KOV_TREEVIEW_PLUGIN}) {}
};

/// A Dialog form: a VBox holding a TreeView bound to "dev.tree".
kovformtest::tBytes treeForm() {
    const kovformtest::cElement element{
        "TreeView", {}, "", "", kovformtest::modelBinding("dev", "tree")};
    return kovformtest::formBytes("Dialog", "Bench", {{"VBox", {element}, "", "", {}}});
}

/// The texts of the rows and of the changes.
struct cTexts {
    cTexts() {
        for (int i = 0; i < cMostRows; ++i)
            rows.push_back("Device " + std::to_string(i));
        for (int i = 0; i < cChanges; ++i) {
            changes.push_back("Programmed " + std::to_string(i));
            qt.push_back(QString::fromStdString(changes.back()));
        }
    }
    std::vector<std::string> rows;
    std::vector<std::string> changes;
    std::vector<QString> qt;
};

const cTexts& texts() {
    static const cTexts t;
    return t;
}

void BM_TreeView_CellChanges(benchmark::State& state) {
    const cTexts& t = texts();
    const auto rows = static_cast<int>(state.range(0));
    // The row whose cell changes.
    const int changedRow = rows / 2;
    cBenchApp app;
    kmva::cDMDataModel dev(app.componentMgr(), "Dev", kmva::cDMDataModel::RegisterAtRoot);
    tTreeViewNode tree("tree");
    dev.addNode(tree);
    cTreeView& value = tree.object();
    value.header().addItem(cTreeView::cItem("Device"));
    value.header().addItem(cTreeView::cItem("State"));
    for (int i = 0; i < rows; ++i) {
        cTreeView::cRow& r = value.root().addRow();
        r.addItem(cTreeView::cItem(t.rows[static_cast<std::size_t>(i)].c_str()));
        r.addItem(cTreeView::cItem("idle"));
    }
    tree.submit();
    kmva::cDVDataViewArgList args;
    args.setParameter("dev", dev);
    kucs::cLILocale locale;
    const kovformtest::tBytes bytes = treeForm();
    ksa::cDeserializeBinary form = kovformtest::reader(bytes);
    const kstd::tAutoPtr<cKQ4AppWidget> dialog =
        app.mgr.createDialog(form, locale, args, nullptr, nullptr, nullptr);
    auto* const view = dialog->findChild<QTreeWidget*>();
    cTreeView::cItem& cell = value.root().child(static_cast<unsigned int>(changedRow)).item(1);
    for (auto _ : state) {
        for (const std::string& s : t.changes) {
            cell.setText(s.c_str());
            tree.submit();
        }
    }
    if (view == nullptr || view->topLevelItemCount() != rows ||
        view->topLevelItem(changedRow)->text(1) != t.qt.back())
        state.SkipWithError("the tree view does not show the node");
    state.SetItemsProcessed(state.iterations() * cChanges);
}

void BM_QTreeWidget_SetText(benchmark::State& state) {
    const cTexts& t = texts();
    const auto rows = static_cast<int>(state.range(0));
    QWidget form;
    auto* const layout = new QVBoxLayout(&form);
    auto* const view = new QTreeWidget(&form);
    layout->addWidget(view);
    view->setColumnCount(2);
    view->setHeaderLabels({QStringLiteral("Device"), QStringLiteral("State")});
    for (int i = 0; i < rows; ++i)
        (void)new QTreeWidgetItem(
            view,
            {QString::fromStdString(t.rows[static_cast<std::size_t>(i)]), QStringLiteral("idle")});
    QTreeWidgetItem* const item = view->topLevelItem(rows / 2);
    for (auto _ : state) {
        for (const QString& s : t.qt)
            item->setText(1, s);
    }
    benchmark::DoNotOptimize(item->text(1));
    state.SetItemsProcessed(state.iterations() * cChanges);
}

BENCHMARK(BM_TreeView_CellChanges)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(cMostRows);
BENCHMARK(BM_QTreeWidget_SetText)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(cMostRows);

} // namespace

int main(int argc, char** argv) { return kovbench::runQtBenchmarks(argc, argv); }
