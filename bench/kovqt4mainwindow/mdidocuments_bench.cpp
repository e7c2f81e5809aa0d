// Deploying n MDI documents of a small form (a vertical box of three test labels, read by the
// dialog builder) into the main window and closing them again, until the flush work has
// deleted every sub-window and record (BM_MdiDocuments_MainWindow), against the same widgets
// made by hand in plain QMdiSubWindows of a QMdiArea, closed and deleted
// (BM_MdiDocuments_Plain), in the same run, offscreen, each window shown. Compare the
// items/s (documents deployed and closed per second) at the same n; the target is within 2x.
// The main window's run fails when a record of a closed document is left. Most of both goes
// to Qt's sub-windows (their title bars, and QMdiArea's placement, which grows with the
// windows already open).
#include "../../tests/kovqt4/formbytes.h"
#include "../../tests/kovqt4/nullappbinding.h"
#include "../../tests/kovqt4/testleaf/ctestlabelfactory.h"
#include "../support/formbenchapp.h"
#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/kcs/cmodulemgr.h"
#include "kov_core/pi/cabstractprocessevents.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/sa/cdeserializebinary.h"
#include "kov_core/sa/creferenceframe.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4mainwindow.h"
#include "kovqt4/src/q4assist/cprocesseventsqt.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4staticitemfactories.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using kovformtest::tBytes;

constexpr int cLabels = 3;

using cBinding = kovformtest::cNullAppBinding;

/// The offscreen application, the main work queue run by Qt's event loop, and a manager with
/// the factories, made once for the run.
struct cWorld {
    cWorld() {
        kpi::system().workQueue.setEvents(
            kstd::tAutoPtr<kpi::cAbstractProcessEvents>(new cProcessEventsQt));
        kovbench::addFormFactories(mgr);
    }

    kovbench::cOffscreenArgs command{"mdibench"};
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

std::string labelText(int i) { return "Document line " + std::to_string(i); }

/// The document's form: a VBox of cLabels test labels.
tBytes documentForm() {
    kovformtest::cElement box{"VBox", {}, "", "", {}};
    for (int i = 0; i < cLabels; ++i)
        box.children.push_back({"TestLabel", {}, labelText(i), "", {}});
    return kovformtest::formBytes("Dialog", "Document", {box});
}

void BM_MdiDocuments_MainWindow(benchmark::State& state) {
    cWorld& w = world();
    const int n = static_cast<int>(state.range(0));
    const tBytes bytes = documentForm();
    cKQ4MainWindow window(w.mgr, w.binding.locale, "$KNTR$Bench");
    window.setupMDI();
    window.resize(1024, 768);
    window.show();
    auto* const area = qobject_cast<QMdiArea*>(window.centralWidget());
    std::vector<kstd::tSharedObject<kmva::cDVFormBase>> documents;
    documents.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            ksa::cDeserializeBinary form{ksa::cDeserializeBinary::tConstByteRef(bytes, 0)};
            documents.push_back(
                window.deployForm(form, "/mdi", w.binding.locale, w.args, nullptr, true));
        }
        for (const kstd::tSharedObject<kmva::cDVFormBase>& document : documents)
            document->requestClose(0);
        documents.clear();
        // The flush work runs in the next pass of the main work queue.
        for (int pass = 0; pass < 100 && !window.widgetRecords().empty(); ++pass)
            QCoreApplication::processEvents();
    }
    if (!window.widgetRecords().empty() || !area->subWindowList().isEmpty())
        state.SkipWithError("the flush left records or sub-windows of closed documents");
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_MdiDocuments_Plain(benchmark::State& state) {
    (void)world();
    const int n = static_cast<int>(state.range(0));
    QMainWindow window;
    auto* const area = new QMdiArea;
    window.setCentralWidget(area);
    window.resize(1024, 768);
    window.show();
    std::vector<QMdiSubWindow*> subWindows;
    subWindows.reserve(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            auto* const subWindow = new QMdiSubWindow;
            auto* const container = new QWidget;
            auto* const layout = new QVBoxLayout(container);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            auto* const dialog = new QWidget(container);
            auto* const box = new QVBoxLayout(dialog);
            for (int l = 0; l < cLabels; ++l)
                box->addWidget(new QLabel(QString::fromStdString(labelText(l)), dialog));
            layout->addWidget(dialog);
            subWindow->setWidget(container);
            // Titled as the form's document is: drawing the title is much of a sub-window.
            subWindow->setWindowTitle(QStringLiteral("Document"));
            area->addSubWindow(subWindow);
            subWindow->show();
            subWindows.push_back(subWindow);
        }
        for (QMdiSubWindow* subWindow : subWindows) {
            subWindow->close();
            delete subWindow;
        }
        subWindows.clear();
        QCoreApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_MdiDocuments_MainWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MdiDocuments_Plain)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
