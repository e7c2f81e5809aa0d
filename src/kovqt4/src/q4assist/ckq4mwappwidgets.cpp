// The form widgets of the main window's places: central widget, MDI document and dock.
#include "kovqt4/src/q4assist/ckq4mwappwidgets.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4signal2signal.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiSubWindow>

namespace {

/// A sub-model of parent named by parent.uniqueName(base).
std::unique_ptr<kmva::cDMDataModel> uniqueSubModel(kmva::cDMDataModel& parent, const char* base) {
    return std::make_unique<kmva::cDMDataModel>(parent.uniqueName(base), parent, nullptr);
}

/// A "Visible" node in model, set to true.
std::unique_ptr<tKQ4VisibleNode> visibleNode(kmva::cDMDataModel& model) {
    auto node = std::make_unique<tKQ4VisibleNode>("Visible");
    model.addNode(*node);
    *node = true;
    return node;
}

/// Raises a counter for its lifetime, also when an exception leaves the scope.
class cDockGuard {
public:
    explicit cDockGuard(int& count) noexcept : mCount(count) { ++mCount; }
    cDockGuard(const cDockGuard&) = delete;
    cDockGuard& operator=(const cDockGuard&) = delete;
    ~cDockGuard() { --mCount; }

private:
    int& mCount;
};

} // namespace

cSDIWidget::cSDIWidget(QWidget* parent) : cKQ4AppWidget(parent) {}

cSDIWidget::~cSDIWidget() = default;

cDocumentWidget::cDocumentWidget(QMdiSubWindow* subWindow, kmva::cDMDataModel& documents)
    : cKQ4AppWidget(subWindow), mpSubWindow(subWindow),
      mpModel(uniqueSubModel(documents, "Document")), mpVisible(visibleNode(*mpModel)) {
    mpVisible->sigChanged().connect(krmi::slotCall(*this, &cDocumentWidget::sltVisibleChanged), 1);
    liLocale().sigLocaleChanged.connect(krmi::slotCall(*this, &cDocumentWidget::sltLocaleChanged),
                                        1);
}

cDocumentWidget::~cDocumentWidget() = default;

void cDocumentWidget::showForm() {
    cKQ4AppWidget::showForm();
    if (mpSubWindow != nullptr)
        mpSubWindow->show();
}

piVoid cDocumentWidget::sltVisibleChanged() {
    const bool visible = mpVisible->value();
    // The widget's own flag, not whether its sub-window shows it.
    if (isHidden() == visible)
        setVisible(visible);
    // A hidden document leaves no empty frame behind.
    if (mpSubWindow != nullptr && mpSubWindow->isHidden() == visible)
        mpSubWindow->setVisible(visible);
    return {};
}

piVoid cDocumentWidget::sltLocaleChanged() {
    if (mpSubWindow != nullptr)
        mpSubWindow->setWindowTitle(qstr(liLocale().translate(title())));
    return {};
}

cMyDockAppWidget::cMyDockAppWidget(QDockWidget* dock, kmva::cDMDataModel& dockWidgets)
    : cKQ4AppWidget(dock), mpDock(dock), mpModel(uniqueSubModel(dockWidgets, "Window")),
      mpVisible(visibleNode(*mpModel)), mpToggleWatch(new cKQ4Signal2Signal) {
    // The window model's name identifies the dock in the main window's saved layout.
    if (mpDock != nullptr)
        mpDock->setObjectName(QString::fromLatin1(mpModel->name().c_str()));
    if (mpDock != nullptr)
        QObject::connect(mpDock->toggleViewAction(), &QAction::changed, mpToggleWatch.get(),
                         &cKQ4Signal2Signal::changed);
    mpToggleWatch->sigChanged.connect(krmi::slotCall(*this, &cMyDockAppWidget::sltToggleChanged),
                                      1);
    mpVisible->sigChanged().connect(krmi::slotCall(*this, &cMyDockAppWidget::sltVisibleChanged), 1);
}

cMyDockAppWidget::~cMyDockAppWidget() = default;

void cMyDockAppWidget::languageChanged() {
    if (mpDock != nullptr)
        mpDock->setWindowTitle(qstr(liLocale().translate(title())));
}

void cMyDockAppWidget::setCaptionRecursive(const kucs::cLIMessage& title) {
    cKQ4AppWidget::setCaptionRecursive(title);
}

piVoid cMyDockAppWidget::sltToggleChanged() {
    if (mGuard != 0 || mpDock == nullptr)
        return {};
    const cDockGuard guard(mGuard);
    *mpVisible = mpDock->toggleViewAction()->isChecked();
    return {};
}

piVoid cMyDockAppWidget::sltVisibleChanged() {
    if (mGuard != 0 || mpDock == nullptr)
        return {};
    const cDockGuard guard(mGuard);
    const bool visible = mpVisible->value();
    QAction* const toggle = mpDock->toggleViewAction();
    if (toggle->isChecked() != visible) {
        toggle->setChecked(visible);
        if (visible)
            mpDock->show();
        else
            mpDock->hide();
    }
    return {};
}
