// cQMenuButtonViewElement: the element of the menu item: one action in the menu being built,
// bound to a void node (an event), a bool node (a checkable item), a string or integer node
// (one choice of several) or, without a node, opening a form.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/std/cdvstdmenuitemviewproperties.h"

#include <QObject>
#include <cstdint>

class QAction;
class QMenu;

/// Bases in the frame's order: QObject (a Qt child of its menu), the element view, the
/// property watch; no widget properties. Borrows the manager, the locale and its action,
/// which the menu owns: once the menu deletes the action the element forgets it and ignores
/// every later change. A launch item binds no node and stays enabled. Main thread only.
class cQMenuButtonViewElement : public QObject, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element and its action at the end of menu, applies its view properties and,
    /// unless it launches a form, binds its node. A missing "Label" becomes "Item".
    cQMenuButtonViewElement(QMenu& menu, kmva::cDVAbstractDataViewMgr& mgr,
                            kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                            const kio::cSearchPaths& paths,
                            const kmva::cDVStdMenuItemViewProperties& properties);
    ~cQMenuButtonViewElement() override;

    /// The action, or null once the menu deleted it.
    [[nodiscard]] QAction* action() const noexcept { return mpAction; }

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private Q_SLOTS:
    /// The item's new checked state: writes the state, "StringPrm" or "DecimalPrm" into the
    /// bound node and submits it later.
    void uiToggled(bool checked);
    /// The item was chosen: a void node fires, a launch item opens its form after the menu
    /// has closed.
    void uiTriggered(bool checked);
    /// The menu deleted the action.
    void uiActionDestroyed(QObject* action);

private:
    /// Text and shortcut, translated.
    piVoid sltLanguageChanged();

    kmva::cDVStdMenuItemViewProperties::ModelType mModelType;
    QAction* mpAction = nullptr;
    cKQ4PropertyValue<kucs::cString> mLabel;
    cKQ4PropertyValue<kucs::cString> mShortCut;
    cKQ4PropertyValue<kstd::tArray<char>> mNormalPixmap;
    cKQ4PropertyValue<kstd::tArray<char>> mCheckedPixmap;
    cKQ4PropertyValue<kucs::cString> mStringPrm;
    cKQ4PropertyValue<std::int64_t> mDecimalPrm;
};
