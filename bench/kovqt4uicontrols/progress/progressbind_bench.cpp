// The progress bar view plug-in showing an integer node: 10^5 progress values (0 to 100,
// again and again) written to the node, each shown by a progress bar that a form built from
// the plug-in KPQtKMVProgress binds to it, against QProgressBar::setValue of the same values
// on a plain progress bar. Neither widget is shown: a shown QProgressBar repaints at once on
// every visible change (60 s for 10^5 values offscreen), so the baseline is the cost of the
// value change itself, where the bound bar only schedules a repaint. Target:
// BM_BoundProgressBar_NodeChanges within 2x of BM_QProgressBar_SetValue. Compare the times of
// one run; build optimised (-DKOV_BUILD_BENCH=ON). Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "../../../tests/kovqt4/formbytes.h"
#include "../../../tests/kovqt4/nullappbinding.h"
#include "../../qtbenchmain.h"
#include "../pluginbenchapp.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

constexpr int cValues = 100000;

using cBinding = kovformtest::cNullAppBinding;

/// The application with the plug-in(s) the benchmark needs.
class cProgressBenchApp : public kovbench::cPlugInBenchApp {
public:
    cProgressBenchApp() : cPlugInBenchApp({KOV_PROGRESS_PLUGIN}) {}
};

/// A Dialog form: a VBox holding a ProgressBar bound to "dev.level".
kovformtest::tBytes progressForm() {
    const kovformtest::cElement bar{
        "ProgressBar", {}, "", "bar", kovformtest::modelBinding("dev", "level")};
    return kovformtest::formBytes("Dialog", "Bench", {{"VBox", {bar}, "", "", {}}});
}

/// The progress values: 0 to 100, again and again.
const std::vector<int>& values() {
    static const std::vector<int> v = [] {
        std::vector<int> out;
        out.reserve(cValues);
        for (int i = 0; i < cValues; ++i)
            out.push_back(i % 101);
        return out;
    }();
    return v;
}

void BM_BoundProgressBar_NodeChanges(benchmark::State& state) {
    const std::vector<int>& v = values();
    cProgressBenchApp app;
    kmva::cDMDataModel dev(app.componentMgr(), "Dev", kmva::cDMDataModel::RegisterAtRoot);
    kmva::tGenericNode<std::int64_t, kmva::cRangeModelProperties> level("level");
    dev.addNode(level);
    kmva::cDVDataViewArgList args;
    args.setParameter("dev", dev);
    kucs::cLILocale locale;
    const kovformtest::tBytes bytes = progressForm();
    ksa::cDeserializeBinary form = kovformtest::reader(bytes);
    const kstd::tAutoPtr<cKQ4AppWidget> dialog =
        app.mgr.createDialog(form, locale, args, nullptr, nullptr, nullptr);
    dialog->resize(300, 40);
    QWidget* const bar = dialog->findChild<QWidget*>("bar");
    if (bar == nullptr || !bar->isEnabled()) {
        state.SkipWithError("the progress bar is not bound");
        return;
    }
    QApplication::processEvents();
    for (auto _ : state) {
        for (const int value : v)
            level = value;
        QApplication::processEvents();
    }
    // The last value (9 %) shows as the start of the bar.
    const QImage image = bar->grab().toImage();
    if (image.pixelColor(3, image.height() / 2) != QColor(80, 80, 120))
        state.SkipWithError("the progress bar does not show the node");
    state.SetItemsProcessed(state.iterations() * cValues);
}

void BM_QProgressBar_SetValue(benchmark::State& state) {
    const std::vector<int>& v = values();
    QWidget form;
    auto* const layout = new QVBoxLayout(&form);
    auto* const bar = new QProgressBar(&form);
    bar->setRange(0, 100);
    layout->addWidget(bar);
    form.resize(300, 40);
    QApplication::processEvents();
    for (auto _ : state) {
        for (const int value : v)
            bar->setValue(value);
        QApplication::processEvents();
    }
    benchmark::DoNotOptimize(bar->value());
    state.SetItemsProcessed(state.iterations() * cValues);
}

BENCHMARK(BM_BoundProgressBar_NodeChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QProgressBar_SetValue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kovbench::runQtBenchmarks(argc, argv); }
