// The form widgets that the main window puts into its places: the central widget, the
// container of an MDI document and the container of a dock. The last two keep a sub-model
// with a "Visible" node in the main window's control model, in step with their visibility.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kovqt4/src/q4assist/ckq4appwidget.h"

#include <memory>

class QDockWidget;
class QMdiSubWindow;
class cKQ4Signal2Signal;

namespace kmva {
class cBasicModelProperties;
class cDMDataModel;
template <class T, class P> class tGenericNode;
} // namespace kmva

/// The "Visible" node of a dock, document or tool bar.
using tKQ4VisibleNode = kmva::tGenericNode<bool, kmva::cBasicModelProperties>;

/// The central widget in single-document mode; a plain form widget.
class cSDIWidget : public cKQ4AppWidget {
public:
    explicit cSDIWidget(QWidget* parent);
    cSDIWidget(const cSDIWidget&) = delete;
    cSDIWidget& operator=(const cSDIWidget&) = delete;
    ~cSDIWidget() override;
};

/// The form widget of an MDI document, a Qt child of its sub-window. Owns its document
/// model, a sub-model of the main window's "Documents" model named by that model's
/// uniqueName("Document"), and the model's "Visible" node (true at first): setting the node
/// shows or hides this widget and its sub-window. The sub-window's title follows the
/// translated form title when the locale changes. Main thread only.
class cDocumentWidget : public cKQ4AppWidget {
public:
    /// subWindow is the Qt parent (may be null); documents must outlive the widget.
    cDocumentWidget(QMdiSubWindow* subWindow, kmva::cDMDataModel& documents);
    cDocumentWidget(const cDocumentWidget&) = delete;
    cDocumentWidget& operator=(const cDocumentWidget&) = delete;
    ~cDocumentWidget() override;

    /// Shows the widget (fitting the sub-window to it, see cKQ4AppWidget::showForm), then
    /// the sub-window.
    void showForm() override;

    [[nodiscard]] kmva::cDMDataModel& documentModel() noexcept { return *mpModel; }

private:
    /// The node changed: show or hide the widget to match it.
    piVoid sltVisibleChanged();
    /// The locale changed: the sub-window's title is the translated form title.
    piVoid sltLocaleChanged();

    QMdiSubWindow* mpSubWindow;
    std::unique_ptr<kmva::cDMDataModel> mpModel;
    std::unique_ptr<tKQ4VisibleNode> mpVisible;
};

/// The form widget of a dock, a Qt child of its dock. Owns its window model, a sub-model of
/// the main window's "DockWidgets" model named by uniqueName("Window"), the model's
/// "Visible" node (true at first) and the watch of the dock's toggle action; the dock's
/// object name is the model's name. The node and
/// the toggle action follow each other: checking or unchecking the action sets the node,
/// setting the node checks the action and shows or hides the dock. A counter keeps each
/// side from answering the other's update. Main thread only.
class cMyDockAppWidget : public cKQ4AppWidget {
public:
    /// dock is the Qt parent (may be null); dockWidgets must outlive the widget.
    cMyDockAppWidget(QDockWidget* dock, kmva::cDMDataModel& dockWidgets);
    cMyDockAppWidget(const cMyDockAppWidget&) = delete;
    cMyDockAppWidget& operator=(const cMyDockAppWidget&) = delete;
    ~cMyDockAppWidget() override;

    /// The dock's window title is the translated form title.
    void languageChanged() override;
    using cKQ4AppWidget::setCaptionRecursive;
    /// The base's: nothing.
    void setCaptionRecursive(const kucs::cLIMessage& title) override;

    [[nodiscard]] kmva::cDMDataModel& windowModel() noexcept { return *mpModel; }

private:
    /// The toggle action changed: the node takes its checked state.
    piVoid sltToggleChanged();
    /// The node changed: the toggle action and the dock follow it.
    piVoid sltVisibleChanged();

    QDockWidget* mpDock;
    std::unique_ptr<kmva::cDMDataModel> mpModel;
    std::unique_ptr<tKQ4VisibleNode> mpVisible;
    kstd::tAutoPtr<cKQ4Signal2Signal> mpToggleWatch;
    int mGuard = 0;
};
