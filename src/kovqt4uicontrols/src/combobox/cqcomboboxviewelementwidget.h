// cQComboBoxViewElementWidget: the element widget of the combo box and the tool-bar combo
// box: the strings of a byte-array node as entries, the chosen position in "Index".
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QComboBox>
#include <cstdint>

namespace kmva {
class cDVStdStringListViewProperties;
}

/// Bases in the frame's order: QComboBox, the element view, the property watch. Borrows the
/// manager and the locale; owns its view property holders. The entries are rebuilt from the node (a binary serialization of
/// strings, optionally inside one context) on every change of the node, of
/// "TranslateItems" and of the language; the user's choice goes into "Index", never into
/// the list node. Disabled without a node and for one that is not enabled, readable and
/// writable. Main thread only.
class cQComboBoxViewElementWidget : public QComboBox, public cKQ4ElementView {
    Q_OBJECT

public:
    /// The largest minimum contents length the entries set.
    static constexpr int cMaxContentsLength = 80;

    /// Builds the element and binds its node as a byte array (a node of another value type
    /// raises the binding error "Unable to assign model <node> to <view>!").
    cQComboBoxViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                                const kio::cSearchPaths& paths,
                                const kmva::cDVStdStringListViewProperties& properties);
    ~cQComboBoxViewElementWidget() override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    /// Rebuilds the entries. A list that is not a serialization of strings keeps the
    /// entries read before the fault; the fault goes to the application's exception
    /// handler.
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// "Index": selects that entry; "TranslateItems": rebuilds.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// A choice of the user: written into "Index" unless it is there already.
    void uiCurrentIndexChanged(int index);

private:
    /// Rebuilds the entries in the new language.
    piVoid sltLanguageChanged();
    /// Selects the entry at "Index" when it exists and is not current.
    void applyIndex();

    cKQ4PropertyValue<bool> mTranslateItems;
    cKQ4PropertyValue<std::int64_t> mIndex;
};
