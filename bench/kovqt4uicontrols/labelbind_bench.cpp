// The label view plug-in showing a string node: 10^5 changes of the node, each shown by a
// label that a form built from the plug-in KPQtKMVTextLabel binds to it, against
// QLabel::setText of the same texts on a plain label in the same layout. Target:
// BM_BoundLabel_NodeChanges within 3x of BM_QLabel_SetText. Compare the times of one run;
// build optimised (-DKOV_BUILD_BENCH=ON). Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "../../tests/kovqt4/formbytes.h"
#include "../../tests/kovqt4/nullappbinding.h"
#include "../qtbenchmain.h"
#include "kov_app/cabstractkovapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "pluginbenchapp.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int cChanges = 100000;

using cBinding = kovformtest::cNullAppBinding;

/// The application with the plug-in(s) the benchmark needs.
class cBenchApp : public kovbench::cPlugInBenchApp {
public:
    cBenchApp() : cPlugInBenchApp({KOV_LABEL_PLUGIN}) {}
};

/// A Dialog form: a VBox holding a Label bound to "dev.text".
kovformtest::tBytes labelForm() {
    const kovformtest::cElement element{
        "Label", {}, "", "", kovformtest::modelBinding("dev", "text")};
    return kovformtest::formBytes("Dialog", "Bench", {{"VBox", {element}, "", "", {}}});
}

/// The texts of the changes, each as the framework's and as Qt's string.
struct cTexts {
    cTexts() {
        for (int i = 0; i < cChanges; ++i) {
            const std::string text =
                "Programmed " + std::to_string(i) + " of " + std::to_string(cChanges) + " devices";
            framework.emplace_back(text.c_str());
            qt.push_back(QString::fromStdString(text));
        }
    }
    std::vector<kucs::cString> framework;
    std::vector<QString> qt;
};

const cTexts& texts() {
    static const cTexts t;
    return t;
}

void BM_BoundLabel_NodeChanges(benchmark::State& state) {
    const cTexts& t = texts();
    cBenchApp app;
    kmva::cDMDataModel dev(app.componentMgr(), "Dev", kmva::cDMDataModel::RegisterAtRoot);
    kmva::tGenericNode<kucs::cString, kmva::cIndexModelProperties> text("text");
    dev.addNode(text);
    kmva::cDVDataViewArgList args;
    args.setParameter("dev", dev);
    kucs::cLILocale locale;
    const kovformtest::tBytes bytes = labelForm();
    ksa::cDeserializeBinary form = kovformtest::reader(bytes);
    const kstd::tAutoPtr<cKQ4AppWidget> dialog =
        app.mgr.createDialog(form, locale, args, nullptr, nullptr, nullptr);
    auto* const label = dialog->findChild<QLabel*>();
    for (auto _ : state) {
        for (const kucs::cString& s : t.framework)
            text = s;
    }
    if (label == nullptr || label->text() != t.qt.back())
        state.SkipWithError("the label does not show the node");
    state.SetItemsProcessed(state.iterations() * cChanges);
}

void BM_QLabel_SetText(benchmark::State& state) {
    const cTexts& t = texts();
    QWidget form;
    auto* const layout = new QVBoxLayout(&form);
    auto* const label = new QLabel(&form);
    layout->addWidget(label);
    for (auto _ : state) {
        for (const QString& s : t.qt)
            label->setText(s);
    }
    benchmark::DoNotOptimize(label->text());
    state.SetItemsProcessed(state.iterations() * cChanges);
}

BENCHMARK(BM_BoundLabel_NodeChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QLabel_SetText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return kovbench::runQtBenchmarks(argc, argv); }
