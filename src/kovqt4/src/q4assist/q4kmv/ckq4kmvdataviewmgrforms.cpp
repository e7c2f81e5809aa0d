// The Qt data-view manager's form operations: building dialogs, menus and tool bars from form
// files, running forms and standard dialogs modally, deploying forms into the places the
// application offers, and the mouse cursor.
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/clocaleventloop.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/sa/cabstractdeserializer.h"
#include "kov_core/sa/ccontext.h"
#include "kov_core/sa/cserializebinary.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kovqt4/src/q4assist/ckq4appexceptions.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"
#include "kovqt4/src/q4assist/ckq4focusreturn.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdialogfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenufactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvmenuform.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarfactory.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvtoolbarform.h"
#include "kovqt4/src/q4assist/q4kmv/cq4kmvabstractappbinding.h"
#include "kovqt4/src/q4assist/q4kmv/cq4stddialogs.h"
#include "mva2/kov_mva/view/cdvcursor.h"
#include "mva2/kov_mva/view/cdvforminfo.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>

namespace {

constexpr const char* cFormsSource = "kovqt4/q4assist/ckq4kmvdataviewmgrforms";

/// The "Type" text of the form header; the reader is back at the document's start after.
kstd::cAsciiString formType(ksa::cAbstractDeserializer& form) {
    kstd::cAsciiString type;
    form.findLabel("FormInfo");
    {
        ksa::cContext info(form.getContext(nullptr));
        form.findLabel("Type");
        form.load(type);
        info.release();
    }
    form.rewind();
    return type;
}

/// Sets *running to a form for its lifetime and back to null at its end (when not null).
class cRunningForm {
public:
    cRunningForm(kmva::cDVFormBase** running, kmva::cDVFormBase& form) noexcept
        : mpRunning(running) {
        if (mpRunning != nullptr)
            *mpRunning = &form;
    }
    cRunningForm(const cRunningForm&) = delete;
    cRunningForm& operator=(const cRunningForm&) = delete;
    ~cRunningForm() {
        if (mpRunning != nullptr)
            *mpRunning = nullptr;
    }

private:
    kmva::cDVFormBase** mpRunning;
};

/// A form handle onto the object a handle of a derived type shares (same count block).
template <class T> kstd::tSharedObject<kmva::cDVFormBase> asForm(const kstd::tSharedObject<T>& h) {
    return kstd::tSharedObject<kmva::cDVFormBase>(h.sharedData(), h.get());
}

/// Links locale to form's own locale and tells the form's widgets to translate anew.
void linkLocale(kmva::cDVFormBase& form, kucs::cLILocale& locale) {
    form.liLocale().link(&locale);
    form.liLocale().sigLocaleChanged();
}

/// A top-level target larger than 90 % × 80 % of the screen under the mouse is fixed at that
/// size; the window is centred on that screen.
void placeTopLevel(QWidget& target) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    const QSize limit(area.width() * 90 / 100, area.height() * 80 / 100);
    QSize size = target.sizeHint();
    if (size.width() > limit.width() || size.height() > limit.height()) {
        size = size.boundedTo(limit);
        target.setMinimumSize(size);
        target.setMaximumSize(size);
    }
    const QSize half = size / 2;
    target.move(area.center() - QPoint(half.width(), half.height()));
}

} // namespace

unsigned int cKQ4KMVDataViewMgr::executeForm(ksa::cAbstractDeserializer& form,
                                             kucs::cLILocale& locale,
                                             kmva::cDVDataViewArgList& args,
                                             kmva::cDVFormBase** running,
                                             const kio::cSearchPaths* paths, tSigShown* shown) {
    const kstd::cAsciiString type = formType(form);
    // Made first, so that it acts after the dialog or menu has gone.
    const cKQ4FocusReturn focus;
    if (type == "Dialog") {
        kstd::tAutoPtr<cKQ4AppWidget> dialog =
            createDialog(form, locale, args, nullptr, nullptr, paths);
        // Translated anew through the locale just linked.
        dialog->setTitle(kucs::cLIMessage(dialog->title()));
        const cRunningForm guard(running, *dialog);
        return dialog->execute(shown);
    }
    if (type == "Menu") {
        const QPoint at = mMenuPosition.value_or(QCursor::pos());
        mMenuPosition.reset();
        kstd::tAutoPtr<QMenu> menu =
            cKQ4KMVMenuFactory(*this, locale, paths).createMenu(nullptr, args, form);
        // Works keep running while the pop-up waits.
        const kpi::cLocalEventLoop local(nullptr);
        return menu->exec(at) != nullptr ? 1 : 0;
    }
    return 0;
}

unsigned int cKQ4KMVDataViewMgr::executeForm(const kucs::cString& file, kucs::cLILocale& locale,
                                             kmva::cDVDataViewArgList& args,
                                             kmva::cDVFormBase** running,
                                             const kio::cSearchPaths* paths, tSigShown* shown) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form = openForm(file, paths);
    return executeForm(*form, locale, args, running, paths, shown);
}

kstd::tSharedObject<kmva::cDVFormBase>
cKQ4KMVDataViewMgr::deployUI(kcs::cAbstractComponent* owner, ksa::cAbstractDeserializer& form,
                             const kstd::cAsciiString& place, kucs::cLILocale& locale,
                             kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths,
                             bool show) {
    const kmva::cDVFormInfo::FormType type = kmva::cDVFormInfo(form).type();
    form.rewind();
    kstd::tSharedObject<kmva::cDVFormBase> result;
    switch (type) {
    case kmva::cDVFormInfo::Menu: {
        kstd::tSharedObject<QMenu> parentMenu = mBinding.abFindParentMenu(owner, place);
        if (QMenu* const parent = parentMenu.get()) {
            kstd::tAutoPtr<cKQ4KMVMenuForm> menuForm(new cKQ4KMVMenuForm(parentMenu));
            kstd::tAutoPtr<QMenu> menu =
                createMenu(form, menuForm->liLocale(), args, nullptr, paths);
            parent->addMenu(menu.get());
            menuForm->setMenu(std::move(menu));
            result.reset(menuForm.release());
            break;
        }
        kstd::tSharedObject<QMenuBar> menuBar = mBinding.abFindMenu(owner, place);
        if (QMenuBar* const bar = menuBar.get()) {
            kstd::tAutoPtr<cKQ4KMVMenuForm> menuForm(new cKQ4KMVMenuForm(menuBar));
            menuForm->setMenu(createMenu(form, menuForm->liLocale(), args, bar, paths));
            result.reset(menuForm.release());
        }
        break;
    }
    case kmva::cDVFormInfo::ToolBar: {
        kstd::tAutoPtr<cKQ4KMVToolBarForm> toolBarForm(new cKQ4KMVToolBarForm);
        kstd::tAutoPtr<QToolBar> toolBar = createToolBar(form, locale, args, paths);
        if (toolBar.get() != nullptr && mBinding.abDeployToolBar(place, toolBar.get())) {
            toolBarForm->setToolBar(kstd::tSharedObject<QToolBar>(toolBar.release()));
            result.reset(toolBarForm.release());
        }
        break;
    }
    case kmva::cDVFormInfo::Dialog: {
        kstd::tSharedObject<cKQ4AppWidget> target = mBinding.abFindWidget(owner, place);
        cKQ4AppWidget* const widget = target.get();
        if (widget == nullptr)
            break;
        QLayout* layout = widget->layout();
        if (layout == nullptr) {
            auto* const box = new QHBoxLayout(widget);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(0);
            layout = box;
        }
        kstd::tAutoPtr<cKQ4AppWidget> dialog =
            createDialog(form, widget->liLocale(), args, widget, widget, paths);
        dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        layout->addWidget(dialog.get());
        widget->setTitle(kucs::cLIMessage(dialog->title()));
        // The target is the dialog's Qt parent from here on.
        (void)dialog.release();
        if (widget->parentWidget() == nullptr)
            placeTopLevel(*widget);
        if (show)
            widget->showForm();
        result = asForm(target);
        break;
    }
    case kmva::cDVFormInfo::Unknown:
        cKQ4AppExceptions::throwUnknownFormType();
    }
    if (result.get() == nullptr)
        cKQ4AppExceptions::throwNoTargetPlace(place);
    linkLocale(*result, locale);
    return result;
}

kstd::tSharedObject<kmva::cDVFormBase>
cKQ4KMVDataViewMgr::deployUI(kcs::cAbstractComponent* owner, const kucs::cString& file,
                             const kstd::cAsciiString& place, kucs::cLILocale& locale,
                             kmva::cDVDataViewArgList& args, const kio::cSearchPaths* paths,
                             bool show) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form = openForm(file, paths);
    return deployUI(owner, *form, place, locale, args, paths, show);
}

unsigned int cKQ4KMVDataViewMgr::executeStdDialog(unsigned int id, kucs::cLILocale& locale,
                                                  kmva::cDVDataViewArgList& args,
                                                  kmva::cDVFormBase** running,
                                                  const kio::cSearchPaths* paths,
                                                  tSigShown* shown) {
    const kstd::tSharedObject<kmva::cDVFormBase> dialog(
        cQ4StdDialogs::createStdDialog(id, locale, args, paths));
    const cRunningForm guard(running, *dialog);
    return dialog->execute(shown);
}

kstd::tSharedObject<kmva::cDVFormBase>
cKQ4KMVDataViewMgr::deployStdDialog(unsigned int, const kstd::cAsciiString&, kucs::cLILocale&,
                                    kmva::cDVDataViewArgList&, const kio::cSearchPaths*,
                                    tSigShown*) {
    cKQ4AppExceptions::throwDeployStdDialogUnsupported();
}

void cKQ4KMVDataViewMgr::formFileToBinary(const kucs::cString& file, kstd::tArray<char>& bytes,
                                          const kio::cSearchPaths* paths) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form = openForm(file, paths);
    ksa::cSerializeBinary writer;
    writer.setPreferNoLabels(false);
    form->reserialize(writer);
    writer.swapData(bytes);
}

void cKQ4KMVDataViewMgr::setCursorShape(const kmva::cDVCursor& cursor) {
    switch (cursor.shape()) {
    case kmva::cDVCursor::Normal:
        QGuiApplication::restoreOverrideCursor();
        return;
    case kmva::cDVCursor::Busy:
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        return;
    case kmva::cDVCursor::Custom:
        kpi::system().debugOut.debugMessage(cFormsSource, __LINE__)
            << "*** cKQ4KMVDataViewMgr custom cursor not supported yet ***\n"
            << kpi::cAbstractOut::clearDebugMessage();
        break;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

kstd::tAutoPtr<cKQ4AppWidget>
cKQ4KMVDataViewMgr::createDialog(ksa::cAbstractDeserializer& form, kucs::cLILocale& locale,
                                 kmva::cDVDataViewArgList& args, cKQ4AppWidget* parentForm,
                                 QWidget* parentWidget, const kio::cSearchPaths* paths) {
    kstd::tAutoPtr<cKQ4AppWidget> dialog =
        cKQ4KMVDialogFactory(*this, paths).createDialog(parentWidget, args, form, parentForm);
    linkLocale(*dialog, locale);
    return dialog;
}

kstd::tAutoPtr<cKQ4AppWidget>
cKQ4KMVDataViewMgr::createDialog(const kucs::cString& file, kucs::cLILocale& locale,
                                 kmva::cDVDataViewArgList& args, cKQ4AppWidget* parentForm,
                                 QWidget* parentWidget, const kio::cSearchPaths* paths) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form = openForm(file, paths);
    return createDialog(*form, locale, args, parentForm, parentWidget, paths);
}

kstd::tAutoPtr<QToolBar> cKQ4KMVDataViewMgr::createToolBar(ksa::cAbstractDeserializer& form,
                                                           kucs::cLILocale& locale,
                                                           kmva::cDVDataViewArgList& args,
                                                           const kio::cSearchPaths* paths) {
    return cKQ4KMVToolbarFactory(*this, locale, paths).createToolBar(nullptr, args, form);
}

kstd::tAutoPtr<QToolBar> cKQ4KMVDataViewMgr::createToolBar(const kucs::cString& file,
                                                           kucs::cLILocale& locale,
                                                           kmva::cDVDataViewArgList& args,
                                                           const kio::cSearchPaths* paths) {
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form = openForm(file, paths);
    return createToolBar(*form, locale, args, paths);
}

kstd::tAutoPtr<QMenu> cKQ4KMVDataViewMgr::createMenu(ksa::cAbstractDeserializer& form,
                                                     kucs::cLILocale& locale,
                                                     kmva::cDVDataViewArgList& args,
                                                     QMenuBar* menuBar,
                                                     const kio::cSearchPaths* paths) {
    kstd::tAutoPtr<QMenu> menu =
        cKQ4KMVMenuFactory(*this, locale, paths).createMenu(menuBar, args, form);
    if (menuBar != nullptr)
        menuBar->addMenu(menu.get());
    return menu;
}

void cKQ4KMVDataViewMgr::deployMenu(const kucs::cString& file, kucs::cLILocale& locale,
                                    kmva::cDVDataViewArgList& args, QMenuBar* menuBar,
                                    const kio::cSearchPaths* paths) {
    if (menuBar == nullptr)
        return;
    kstd::tAutoPtr<ksa::cAbstractDeserializer> form = openForm(file, paths);
    // The menu bar keeps the menu as its Qt child.
    (void)createMenu(*form, locale, args, menuBar, paths).release();
}
