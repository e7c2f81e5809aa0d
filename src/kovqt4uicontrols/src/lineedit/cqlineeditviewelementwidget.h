// cQLineEditViewElementWidget: the element widget of the line edit and the tool-bar line
// edit, bound to a string node or to a byte-array node holding UTF-8 text.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QLineEdit>

class cKQ4AppWidget;
namespace kmva {
class cDVStdStringViewProperties;
}

/// Bases in the frame's order: QLineEdit, the element view, the property watch. Borrows the
/// manager, the locale and the form it lies in (which owns it); owns its view property
/// holders and a copy of the search paths. The text follows the node; the user's text is
/// written on Return, when the field loses the focus or its form is accepted (closed with a
/// code other than 0) after the user changed it, and on every change when
/// "SubmitImmediately" is true. Disabled and empty without a node, "****" for an unreadable
/// one. Main thread only.
class cQLineEditViewElementWidget : public QLineEdit, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element and binds its node: a "cString" node as text, any other as a byte
    /// array (a node of another value type raises the binding error "Unable to assign model
    /// <node> to <view>!"). form is the dialog the field lies in, null in a tool bar.
    cQLineEditViewElementWidget(QWidget* parent, cKQ4AppWidget* form,
                                kmva::cDVAbstractDataViewMgr& mgr,
                                kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                                const kio::cSearchPaths& paths,
                                const kmva::cDVStdStringViewProperties& properties);
    ~cQLineEditViewElementWidget() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// Both properties are read where they are used: nothing to apply.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// Opens the "ContextMenu" form after the event; without one no menu at all.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// Writes the text when "SubmitImmediately" is true.
    void uiTextChanged(const QString& text);
    /// Writes the text.
    void uiReturnPressed();

private:
    /// The form closes with code: an accepting close takes a changed text.
    piVoid sltFormCloseRequested(unsigned int code);
    /// writeText when the user changed the text since it was shown or written.
    void writeChangedText();
    /// Shows text inside a signal blocker, unless it is shown already.
    void showText(const QString& text);
    /// The shown text into the node (UTF-8 for a byte array), submitted later; also when it
    /// equals the node's value.
    void writeText();

    cKQ4PropertyValue<kucs::cString> mContextMenu;
    cKQ4PropertyValue<bool> mSubmitImmediately;
};
