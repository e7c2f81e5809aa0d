// The form editor with "Auto Update": one property edit (a label's text, as the property
// table writes it) and the preview refresh it plans, run by one pass of the main work queue
// (BM_FormEditor_PropertyEdit), against building the same form once through the data-view
// manager's dialog builder (BM_FormEditor_BuildOnce), for forms of 50 and 500 labels in rows of
// ten. Both include the destruction of the page they replace or build. Compare the times at
// the same size; the target is within 2x (one rebuild per edit). Offscreen; the tests' label
// leaf is built in; the preview's trace on the debug output is filtered out.
#include "../../../tests/kov_core/manualmainqueue.h"
#include "../../../tests/kovqt4/formbytes.h"
#include "../../../tests/kovqt4/nullappbinding.h"
#include "../../../tests/kovqt4/testleaf/ctestlabelfactory.h"
#include "../../support/formbenchapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/celementregistry.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqmodelviewdialogeditorwidget.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cabstractdialogitemfactory.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cqdialoglayoutrootitem.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"
#include "mva2/kov_mva/view/cdviasciistringproperty.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int cColumns = 10;

/// The offscreen application, a manager with the factories and the main queue run by hand,
/// made once for the run.
struct cWorld {
    cWorld() { kovbench::addFormFactories(mgr); }

    kovbench::cOffscreenArgs command{"designerbench"};
    QApplication app{(qputenv("PIDBG_FILTER", "cserializedebug"), command.argc), command.argv};
    kovtest::cManualMainQueue queue;
    kovformtest::cNullAppBinding binding;
    kcs::cModuleMgr moduleMgr{kpi::system().coreExtensionMgr};
    cKQ4KMVDataViewMgr mgr{moduleMgr, kcs::cComponentAddr(1, 1), binding};
    kmva::cDVDataViewArgList args;
    kucs::cLILocale locale;
};

cWorld& world() {
    static cWorld* const w = new cWorld; // lives to the end of the run
    return *w;
}

std::string labelText(int i) {
    return "Label " + std::to_string(i / cColumns) + "," + std::to_string(i % cColumns);
}

/// A new element of type under parent.
cQAbstractDialogLayoutItem& add(cQModelViewDialogEditorWidget& editor,
                                cQAbstractDialogLayoutItem& parent, const char* type) {
    kstd::tAutoPtr<cQAbstractDialogLayoutItem> item =
        editor.registry().tryFindFactory(type)->createItem(&parent, &world().mgr);
    cQAbstractDialogLayoutItem& added = *item;
    parent.insertChild(nullptr, item);
    return added;
}

/// An editor per size holding a VBox of rows (HBoxes) of ten labels, leaves labels in all,
/// its preview built; the last label is the one edited.
struct cEditor {
    explicit cEditor(int leaves) : editor(world().mgr, world().locale, world().args) {
        cQAbstractDialogLayoutItem& outer = add(editor, editor.root(), "VBox");
        cQAbstractDialogLayoutItem* row = nullptr;
        for (int i = 0; i < leaves; ++i) {
            if (i % cColumns == 0)
                row = &add(editor, outer, "HBox");
            edited = &add(editor, *row, "TestLabel");
            edited->tryFindProperty("Label")->isAsciiString()->setValue(labelText(i).c_str());
        }
        editor.sltElementInserted(outer);
        kovtest::cManualMainQueue::process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    cQModelViewDialogEditorWidget editor;
    cQAbstractDialogLayoutItem* edited = nullptr;
};

cEditor& editorOf(int leaves) {
    static std::map<int, std::unique_ptr<cEditor>> editors;
    std::unique_ptr<cEditor>& entry = editors[leaves];
    if (!entry)
        entry = std::make_unique<cEditor>(leaves);
    return *entry;
}

/// The same form as form bytes.
kovformtest::tBytes formOf(int leaves) {
    kovformtest::cElement outer{"VBox", {}, "", "", {}};
    for (int row = 0; row * cColumns < leaves; ++row) {
        kovformtest::cElement& rowBox = outer.children.emplace_back();
        rowBox.type = "HBox";
        for (int i = row * cColumns; i < leaves && i < (row + 1) * cColumns; ++i)
            rowBox.children.push_back({"TestLabel", {}, labelText(i), "", {}});
    }
    return kovformtest::formBytes("Dialog", "Bench", {outer});
}

void BM_FormEditor_PropertyEdit(benchmark::State& state) {
    (void)world();
    cEditor& e = editorOf(static_cast<int>(state.range(0)));
    kmva::cDVIAsciiStringProperty& label = *e.edited->tryFindProperty("Label")->isAsciiString();
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        label.setValue(odd ? "Edited" : "Edited again");
        e.editor.sltPropertiesEdited();
        kovtest::cManualMainQueue::process();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (e.editor.previewPending())
            state.SkipWithError("the preview was not rebuilt");
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FormEditor_BuildOnce(benchmark::State& state) {
    cWorld& w = world();
    const kovformtest::tBytes bytes = formOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ksa::cDeserializeBinary form{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        cKQ4KMVDialogFactory builder(w.mgr, nullptr);
        kstd::tAutoPtr<cKQ4AppWidget> dialog = builder.createDialog(nullptr, w.args, form, nullptr);
        benchmark::DoNotOptimize(dialog.get());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FormEditor_PropertyEdit)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormEditor_BuildOnce)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
