// Building a dialog from a binary form (a vertical box of rows of ten test labels, read by
// the dialog builder with the linked-in layout factories and the tests' label leaf) against
// creating the same form widget, layouts and labels by hand with Qt in the same run, offscreen:
// plain labels (BM_FormBuild_ByHand), and labels that also get what the form's defaults give
// them (size policy with stretch 1, the default font, an empty tool tip:
// BM_FormBuild_ByHandStyled). All include the destruction of what they built. Compare the
// items/s (labels per second) at the same size; the target is within 3x of the plain labels.
// Most of the builder's time goes to each element's view property set (read per element).
#include "../../tests/kovqt4/formbytes.h"
#include "../../tests/kovqt4/nullappbinding.h"
#include "../../tests/kovqt4/testleaf/ctestlabelfactory.h"
#include "../support/formbenchapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using kovformtest::tBytes;

constexpr int cColumns = 10;

using cBinding = kovformtest::cNullAppBinding;

/// The offscreen application and a manager with the factories, made once for the run.
struct cWorld {
    cWorld() { kovbench::addFormFactories(mgr); }

    kovbench::cOffscreenArgs command{"formbench"};
    QApplication app{command.argc, command.argv};
    cBinding binding;
    kcs::cModuleMgr moduleMgr{kpi::system().coreExtensionMgr};
    cKQ4KMVDataViewMgr mgr{moduleMgr, kcs::cComponentAddr(1, 1), binding};
    kmva::cDVDataViewArgList args;
};

cWorld& world() {
    static cWorld* const w = new cWorld; // lives to the end of the run
    return *w;
}

std::string labelText(int i) {
    return "Label " + std::to_string(i / cColumns) + "," + std::to_string(i % cColumns);
}

/// A dialog form: a VBox of rows (HBoxes) of ten labels, leaves labels in all.
tBytes dialogForm(int leaves) {
    kovformtest::cElement outer{"VBox", {}, "", "", {}};
    for (int row = 0; row * cColumns < leaves; ++row) {
        kovformtest::cElement& rowBox = outer.children.emplace_back();
        rowBox.type = "HBox";
        for (int i = row * cColumns; i < leaves && i < (row + 1) * cColumns; ++i)
            rowBox.children.push_back({"TestLabel", {}, labelText(i), "", {}});
    }
    return kovformtest::formBytes("Dialog", "Bench", {outer});
}

void BM_FormBuild_Builder(benchmark::State& state) {
    cWorld& w = world();
    const int leaves = static_cast<int>(state.range(0));
    const tBytes bytes = dialogForm(leaves);
    for (auto _ : state) {
        ksa::cDeserializeBinary form{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
        cKQ4KMVDialogFactory builder(w.mgr, nullptr);
        kstd::tAutoPtr<cKQ4AppWidget> dialog = builder.createDialog(nullptr, w.args, form, nullptr);
        benchmark::DoNotOptimize(dialog.get());
    }
    state.SetItemsProcessed(state.iterations() * leaves);
}

/// The dialog built by hand as the builder builds it, rows of leaves made by label(dialog, i);
/// destroyed again.
template <class Label> void buildByHand(benchmark::State& state, Label label) {
    (void)world();
    const int leaves = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* const dialog = new cKQ4AppWidget(nullptr);
        dialog->setAutoFillBackground(true);
        dialog->setObjectName("/");
        auto* const outer = new QVBoxLayout(dialog);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        for (int row = 0; row * cColumns < leaves; ++row) {
            auto* const rowBox = new QHBoxLayout;
            rowBox->setContentsMargins(0, 0, 0, 0);
            rowBox->setSpacing(0);
            outer->addLayout(rowBox);
            for (int i = row * cColumns; i < leaves && i < (row + 1) * cColumns; ++i)
                rowBox->addWidget(label(dialog, i));
        }
        benchmark::DoNotOptimize(dialog);
        delete dialog;
    }
    state.SetItemsProcessed(state.iterations() * leaves);
}

void BM_FormBuild_ByHand(benchmark::State& state) {
    buildByHand(state, [](QWidget* dialog, int i) {
        return new QLabel(QString::fromStdString(labelText(i)), dialog);
    });
}

void BM_FormBuild_ByHandStyled(benchmark::State& state) {
    buildByHand(state, [](QWidget* dialog, int i) {
        auto* const label = new QLabel(dialog);
        QSizePolicy policy = label->sizePolicy();
        policy.setHorizontalStretch(1);
        policy.setVerticalStretch(1);
        label->setSizePolicy(policy);
        label->setFont(QFont());
        label->setToolTip(QString());
        label->setText(QString::fromStdString(labelText(i)));
        return label;
    });
}

BENCHMARK(BM_FormBuild_Builder)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormBuild_ByHand)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormBuild_ByHandStyled)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
