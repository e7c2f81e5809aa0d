// The watch that ties a tool bar's visibility to its "Visible" node.
#include "kovqt4/src/q4assist/cmytoolbaractionwatch.h"

#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/model/cdmdatamodel.h"
#include "mva2/kov_mva/model/tgenericnode.h"

#include <QAction>
#include <QToolBar>

namespace {

/// Raises a counter for its lifetime, also when an exception leaves the scope.
class cToolBarGuard {
public:
    explicit cToolBarGuard(int& count) noexcept : mCount(count) { ++mCount; }
    cToolBarGuard(const cToolBarGuard&) = delete;
    cToolBarGuard& operator=(const cToolBarGuard&) = delete;
    ~cToolBarGuard() { --mCount; }

private:
    int& mCount;
};

} // namespace

cMyToolBarActionWatch::cMyToolBarActionWatch(QToolBar* toolBar, kmva::cDMDataModel& toolBars)
    : cKQ4Signal2Signal(toolBar), mpToolBar(toolBar),
      mpModel(
          std::make_unique<kmva::cDMDataModel>(toolBars.uniqueName("ToolBar"), toolBars, nullptr)),
      mpVisible(
          std::make_unique<kmva::tGenericNode<bool, kmva::cBasicModelProperties>>("Visible")) {
    mpModel->addNode(*mpVisible);
    *mpVisible = true;
    QObject::connect(mpToolBar->toggleViewAction(), &QAction::changed, this,
                     &cKQ4Signal2Signal::changed);
    sigChanged.connect(krmi::slotCall(*this, &cMyToolBarActionWatch::sltToggleChanged), 1);
    mpVisible->sigChanged().connect(
        krmi::slotCall(*this, &cMyToolBarActionWatch::sltVisibleChanged), 1);
}

cMyToolBarActionWatch::~cMyToolBarActionWatch() = default;

piVoid cMyToolBarActionWatch::sltToggleChanged() {
    if (mGuard != 0)
        return {};
    const cToolBarGuard guard(mGuard);
    *mpVisible = mpToolBar->toggleViewAction()->isChecked();
    return {};
}

piVoid cMyToolBarActionWatch::sltVisibleChanged() {
    if (mGuard != 0)
        return {};
    const cToolBarGuard guard(mGuard);
    const bool visible = mpVisible->value();
    QAction* const toggle = mpToolBar->toggleViewAction();
    if (toggle->isChecked() != visible) {
        toggle->setChecked(visible);
        if (visible)
            mpToolBar->show();
        else
            mpToolBar->hide();
    }
    return {};
}
