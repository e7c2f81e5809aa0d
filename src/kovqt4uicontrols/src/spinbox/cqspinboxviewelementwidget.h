// cQSpinBoxViewElementWidget: the element widget of the spin box, bound to an int64 node
// and showing its whole 64-bit value.
#pragma once

#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/ckq4spinbox64.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

namespace kmva {
class cDVStdNumberViewProperties;
}

/// Bases in the frame's order: the 64-bit spin box, the element view, the property watch.
/// Borrows the manager and the locale; owns its view property holder and a copy of the
/// search paths. The range is the node's (-2^30 to 2^30 when its minimum equals its
/// maximum); every change by the user is written at once. Enabled for an enabled, readable
/// node; read-only when the node is not writable. Main thread only.
class cQSpinBoxViewElementWidget : public cKQ4SpinBox64, public cKQ4ElementView {
    Q_OBJECT

public:
    /// The range of a node without one (minimum equal to maximum): -2^30 to 2^30.
    static constexpr qint64 cDefaultLimit = qint64(1) << 30;

    /// Builds the element and binds its node (a node that is not an int64 raises the binding
    /// error "Unable to assign model <node> to <view>!").
    cQSpinBoxViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                               kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                               const kio::cSearchPaths& paths,
                               const kmva::cDVStdNumberViewProperties& properties);
    ~cQSpinBoxViewElementWidget() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// Nothing to apply: "ContextMenu" is read when it is used.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// Opens the "ContextMenu" form after the event; without one no menu at all.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// The user's value into the node, submitted later (also when it equals the node's).
    void uiValueChanged(qint64 value);

private:
    cKQ4PropertyValue<kucs::cString> mContextMenu;
};
