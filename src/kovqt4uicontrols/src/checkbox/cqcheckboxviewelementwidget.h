// cQCheckBoxViewElementWidget: the element widget of the check box, bound to a bool node.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QCheckBox>

namespace kmva {
class cDVStdButtonViewProperties;
}

/// Bases in the frame's order: QCheckBox, the element view, the property watch. Borrows the
/// manager and the locale; owns its view property holders. Checked follows the node; a
/// toggle by the user is written to it. Disabled without a node and for a node that is not
/// enabled, readable and writable. Main thread only.
class cQCheckBoxViewElementWidget : public QCheckBox, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element, applies its view properties and binds its node (a node that is
    /// not a bool raises the binding error "Unable to assign model <node> to <view>!").
    cQCheckBoxViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                                const kio::cSearchPaths& paths,
                                const kmva::cDVStdButtonViewProperties& properties);
    ~cQCheckBoxViewElementWidget() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// The user's toggle: written to the bool node and submitted later.
    void uiCbToggled(bool checked);

private:
    /// Text and shortcut, translated.
    piVoid sltLanguageChanged();

    cKQ4PropertyValue<kucs::cString> mLabel;
    cKQ4PropertyValue<kucs::cString> mShortCut;
    cKQ4PropertyValue<kstd::tArray<char>> mNormalPixmap;
    cKQ4PropertyValue<kstd::tArray<char>> mCheckedPixmap;
};
