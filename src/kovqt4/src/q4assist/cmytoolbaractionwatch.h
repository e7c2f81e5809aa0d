// cMyToolBarActionWatch: ties a tool bar's visibility to a "Visible" node in the main
// window's control model, in both directions, through the tool bar's toggle action.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kovqt4/src/q4assist/ckq4signal2signal.h"

#include <memory>

class QToolBar;

namespace kmva {
class cBasicModelProperties;
class cDMDataModel;
template <class T, class P> class tGenericNode;
} // namespace kmva

/// A Qt child of its tool bar (which deletes it). Owns its tool-bar model, a sub-model of the
/// main window's "ToolBars" model named by uniqueName("ToolBar"), and that model's "Visible"
/// node (true at first). Checking or unchecking the toggle action sets the node; setting the
/// node checks the action and shows or hides the tool bar; a counter keeps each side from
/// answering the other's update. Main thread only.
class cMyToolBarActionWatch : public cKQ4Signal2Signal, public krmi::cConnectable {
public:
    /// toolBar is the Qt parent and must not be null; toolBars must outlive the watch.
    cMyToolBarActionWatch(QToolBar* toolBar, kmva::cDMDataModel& toolBars);
    cMyToolBarActionWatch(const cMyToolBarActionWatch&) = delete;
    cMyToolBarActionWatch& operator=(const cMyToolBarActionWatch&) = delete;
    ~cMyToolBarActionWatch() override;

    [[nodiscard]] kmva::cDMDataModel& toolBarModel() noexcept { return *mpModel; }

private:
    /// The toggle action changed: the node takes its checked state.
    piVoid sltToggleChanged();
    /// The node changed: the toggle action and the tool bar follow it.
    piVoid sltVisibleChanged();

    QToolBar* mpToolBar;
    std::unique_ptr<kmva::cDMDataModel> mpModel;
    std::unique_ptr<kmva::tGenericNode<bool, kmva::cBasicModelProperties>> mpVisible;
    int mGuard = 0;
};
