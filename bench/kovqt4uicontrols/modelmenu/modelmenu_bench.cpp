// The model menu following its model group: n sub-models registered under the group of a
// model menu (built by the plug-in KPQtKMVModelMenu into a menu of KPQtKMVMenuBar) and then
// destroyed, each turning into a menu item before the menu's anchor and out again, against
// inserting n QActions before an anchor of a plain QMenu and deleting them. The same
// registrations and removals without a menu show what the models cost alone. Target:
// BM_ModelMenu_RegisterRemove within 3x of BM_QMenu_InsertDelete at every n, and both
// growing linearly with n (items per second about level from 10 to 1000). Compare the
// times of one run; build optimised (-DKOV_BUILD_BENCH=ON). Runs offscreen unless
// QT_QPA_PLATFORM says otherwise.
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
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

/// The application with the plug-in(s) the benchmark needs.
class cBenchApp : public kovbench::cPlugInBenchApp {
public:
    cBenchApp() : cPlugInBenchApp({KOV_MENU_PLUGIN, KOV_MODELMENU_PLUGIN}) {}
};

/// A Menu form: a menu holding a model menu over the argument "grp".
kstd::tArray<char> modelMenuForm() {
    ksa::cSerializeBinary s;
    s.setPreferNoLabels(false);
    s.newLabel("FormInfo");
    ksa::cContext info(s.newContext("FormInfo"));
    s.newLabel("Type").store(kstd::cAsciiString("Menu"));
    s.newLabel("Name").store(kstd::cAsciiString("Bench"));
    info.release();
    s.newLabel("ViewElement");
    ksa::cContext entry(s.newContext("ViewElement"));
    s.newLabel("Element");
    ksa::cContext menu(s.newContext("Menu"));
    s.newLabel("Label").store(kstd::cAsciiString("Models"));
    s.newLabel("ViewElement");
    ksa::cContext inner(s.newContext("ViewElement"));
    s.newLabel("Element");
    ksa::cContext modelMenu(s.newContext("ModelMenu"));
    s.newLabel("rootModelPath").store(kstd::cAsciiString("grp"));
    modelMenu.release();
    inner.release();
    menu.release();
    entry.release();
    kstd::tArray<char> bytes;
    s.swapData(bytes);
    return bytes;
}

/// The sub-model names "m0" ... "m<n-1>".
std::vector<kstd::cAsciiString> names(int n) {
    std::vector<kstd::cAsciiString> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(("m" + std::to_string(i)).c_str());
    return out;
}

/// Registers n sub-models under group, then destroys them in the order they came.
void registerRemove(kmva::cDMDataModel& group, const std::vector<kstd::cAsciiString>& names,
                    std::vector<std::unique_ptr<kmva::cDMDataModel>>& models) {
    for (const kstd::cAsciiString& name : names)
        models.push_back(std::make_unique<kmva::cDMDataModel>(name, group, nullptr));
    for (std::unique_ptr<kmva::cDMDataModel>& model : models)
        model.reset();
    models.clear();
}

void BM_ModelMenu_RegisterRemove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<kstd::cAsciiString> subNames = names(n);
    cBenchApp app;
    kmva::cDMDataModel root(app.componentMgr(), "Root", kmva::cDMDataModel::RegisterAtRoot);
    kmva::cDMDataModel group("Grp", root, nullptr);
    kmva::cDVDataViewArgList args;
    args.setParameter("grp", group);
    kucs::cLILocale locale;
    const kstd::tArray<char> bytes = modelMenuForm();
    ksa::cDeserializeBinary form{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
    const kstd::tAutoPtr<QMenu> menu = app.mgr.createMenu(form, locale, args, nullptr, nullptr);
    std::vector<std::unique_ptr<kmva::cDMDataModel>> models;
    models.reserve(static_cast<std::size_t>(n));
    // One sub-model shows as one more entry.
    models.push_back(std::make_unique<kmva::cDMDataModel>("probe", group, nullptr));
    const qsizetype withProbe = menu->actions().size();
    models.clear();
    if (withProbe != menu->actions().size() + 1)
        state.SkipWithError("the model menu does not follow its group");
    for (auto _ : state)
        registerRemove(group, subNames, models);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Models_RegisterRemove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<kstd::cAsciiString> subNames = names(n);
    cBenchApp app;
    kmva::cDMDataModel root(app.componentMgr(), "Root", kmva::cDMDataModel::RegisterAtRoot);
    kmva::cDMDataModel group("Grp", root, nullptr);
    std::vector<std::unique_ptr<kmva::cDMDataModel>> models;
    models.reserve(static_cast<std::size_t>(n));
    for (auto _ : state)
        registerRemove(group, subNames, models);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_QMenu_InsertDelete(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<QString> texts;
    for (int i = 0; i < n; ++i)
        texts.push_back(QString::fromStdString("m" + std::to_string(i)));
    QMenu menu;
    auto* const anchor = new QAction(&menu);
    anchor->setVisible(false);
    menu.addAction(anchor);
    std::vector<QAction*> actions;
    actions.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (const QString& text : texts) {
            auto* const action = new QAction(text, &menu);
            menu.insertAction(anchor, action);
            actions.push_back(action);
        }
        for (QAction* const action : actions)
            delete action;
        actions.clear();
    }
    benchmark::DoNotOptimize(menu.actions().size());
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ModelMenu_RegisterRemove)->RangeMultiplier(10)->Range(10, 1000);
BENCHMARK(BM_Models_RegisterRemove)->RangeMultiplier(10)->Range(10, 1000);
BENCHMARK(BM_QMenu_InsertDelete)->RangeMultiplier(10)->Range(10, 1000);

} // namespace

int main(int argc, char** argv) { return kovbench::runQtBenchmarks(argc, argv); }
