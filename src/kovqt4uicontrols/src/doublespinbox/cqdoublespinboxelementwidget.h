// cQDoubleSpinBoxElementWidget: the element widget of the double spin box, bound to a
// double node.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QDoubleSpinBox>

class cQDoubleSpinBoxProperties;

/// Bases in the frame's order: QDoubleSpinBox, the element view, the property watch.
/// Borrows the manager and the locale; owns its view property holders. The range is the
/// node's (all finite doubles when its minimum equals its maximum), the step
/// "IncrementPrecision"; every change by the user is written at once. Enabled for an
/// enabled, readable node; read-only when the node is not writable. Main thread only.
class cQDoubleSpinBoxElementWidget : public QDoubleSpinBox, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element and binds its node (a node that is not a double raises the
    /// binding error "Unable to assign model <node> to <view>!"). A step text that is no
    /// number is reported to the application's exception handler; the step stays 1.
    cQDoubleSpinBoxElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                 kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                                 const kio::cSearchPaths& paths,
                                 const cQDoubleSpinBoxProperties& properties);
    ~cQDoubleSpinBoxElementWidget() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// Applies "IncrementPrecision" as the single step.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// Runs the "ContextMenu" form at once (modal); without one no menu at all.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// The user's value into the node, submitted later (also when it equals the node's).
    void uiValueChanged(double value);

private:
    cKQ4PropertyValue<kucs::cString> mContextMenu;
    cKQ4PropertyValue<kucs::cString> mIncrementPrecision;
};
