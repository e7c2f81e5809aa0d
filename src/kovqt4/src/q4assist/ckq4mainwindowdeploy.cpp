// The main window as a form: deploying dialog, menu and tool-bar forms into its places.
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/ckmmenuform.h"
#include "kovqt4/src/q4assist/ckq4mainwindow.h"
#include "kovqt4/src/q4assist/ckq4mainwindowexceptions.h"
#include "kovqt4/src/q4assist/ckq4mwappwidgets.h"
#include "kovqt4/src/q4assist/ckq4mwdockwidget.h"
#include "kovqt4/src/q4assist/ckq4mwsubwindow.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenufactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarfactory.h"
#include "mva2/kov_mva/view/cdvforminfo.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr const char* cDeploySource = "kovqt4/q4assist/ckq4mainwindowdeploy";

/// A form handle onto the object that handle shares (same count block).
kstd::tSharedObject<kmva::cDVFormBase> asForm(const kstd::tSharedObject<cKQ4AppWidget>& handle) {
    return kstd::tSharedObject<kmva::cDVFormBase>(handle.sharedData(), handle.get());
}

/// A layout on container without margins and spacing, which takes dialog over as Qt child.
void putInto(cKQ4AppWidget& container, kstd::tAutoPtr<cKQ4AppWidget>& dialog) {
    auto* const layout = new QVBoxLayout(&container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dialog.get(), 0, Qt::Alignment());
    (void)dialog.release();
}

} // namespace

piVoid cKQ4MainWindow::sltDeployForm(ksa::cAbstractDeserializer& form,
                                     kstd::tSharedObject<kmva::cDVFormBase>& result,
                                     const kstd::cAsciiString& place, kucs::cLILocale&,
                                     kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths,
                                     bool show) {
    if (!result.null())
        return {};
    sltFlushDocks();
    const kmva::cDVFormInfo info(form);
    form.rewind();
    switch (info.type()) {
    case kmva::cDVFormInfo::Dialog:
        result = deployDialog(form, info, place, args, paths, show);
        break;
    case kmva::cDVFormInfo::Menu: {
        const kstd::tSharedObject<QMenu> parent = tryFindMenu(place);
        const kstd::tSharedObject<QMenu> menu(
            cKQ4KMVMenuFactory(mViewMgr, mLocale, paths).createMenu(nullptr, args, form));
        if (menu.null())
            kstd::cSTDExceptions::throwAssertionFailed("pNewMenu != 0", cDeploySource, __LINE__);
        if (QMenu* const top = parent.get()) {
            top->addMenu(menu.get());
        } else {
            mMenus.insert(mMenus.end(), tMenuPlacePair{menu, place});
            menuBar()->addMenu(menu.get());
        }
        result.reset(new cKMMenuForm(menu));
        break;
    }
    case kmva::cDVFormInfo::ToolBar: {
        const kstd::tSharedObject<QToolBar> toolBar(
            cKQ4KMVToolbarFactory(mViewMgr, mLocale, paths).createToolBar(this, args, form));
        addToolBar(toolBar.get());
        result.reset(new cKMToolBarForm(toolBar));
        mToolBars.insert(mToolBars.end(), tToolBarPlacePair{toolBar, place});
        break;
    }
    case kmva::cDVFormInfo::Unknown:
        cKQ4MainWindowExceptions::throwUnsupportedForm();
    }
    return {};
}

kstd::tSharedObject<kmva::cDVFormBase>
cKQ4MainWindow::deployDialog(ksa::cAbstractDeserializer& form, const kmva::cDVFormInfo& info,
                             const kstd::cAsciiString& place, kmva::cDVDataViewArgList& args,
                             const kio::cSearchPaths* paths, bool show) {
    kstd::tSharedObject<kmva::cDVFormBase> result;
    kucs::cLIMessage title;
    title << info.name();
    if (place == "/") {
        const kstd::tSharedObject<cKQ4AppWidget> dialog(
            cKQ4KMVDialogFactory(mViewMgr, paths).createDialog(nullptr, args, form, nullptr));
        form.rewind();
        linkLocale(*dialog, mLocale, "Root Widgets locale.");
        if (show)
            dialog->show();
        result = asForm(dialog);
    }
    if (place == "/mdi") {
        if (mMdiArea.null())
            cKQ4MainWindowExceptions::throwNotMDIProvider();
        cKQ4MWSubWindow* const subWindow = newSubWindow();
        if (!show)
            subWindow->hide();
        const kstd::tSharedObject<cKQ4AppWidget> container(
            new cDocumentWidget(subWindow, mDocumentsModel));
        kstd::tAutoPtr<cKQ4AppWidget> dialog =
            cKQ4KMVDialogFactory(mViewMgr, paths)
                .createDialog(container.get(), args, form, container.get());
        form.rewind();
        dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        subWindow->setAppWidget(container);
        container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The document window shows the translated form name, as a dock does.
        container->setTitle(title);
        linkLocale(*container, mLocale, "MDI Widget's locale");
        linkLocale(*dialog, container->liLocale(), "MDI D-Widget's locale");
        putInto(*container, dialog);
        record(container, nullptr, subWindow);
        if (show)
            container->showForm();
        result = asForm(container);
    }
    if (const int area = dockArea(place); area != 0) {
        auto* const dock = new cKQ4MWDockWidget(this);
        const kstd::tSharedObject<cKQ4AppWidget> container(
            new cMyDockAppWidget(dock, mDockWidgetsModel));
        linkLocale(*container, mLocale, "DockAppWidget");
        kstd::tAutoPtr<cKQ4AppWidget> dialog =
            cKQ4KMVDialogFactory(mViewMgr, paths)
                .createDialog(container.get(), args, form, container.get());
        form.rewind();
        dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        linkLocale(*dialog, container->liLocale(), "Dock D-Widget's locale");
        putInto(*container, dialog);
        dock->setAppWidget(container);
        // After the dock took it: taking a widget shows it.
        if (!show)
            container->hide();
        container->setTitle(title);
        dock->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        container->setMinimumSize(0, 0);
        addDockWidget(static_cast<Qt::DockWidgetArea>(area), dock);
        record(container, dock, nullptr);
        result = asForm(container);
    }
    return result;
}
