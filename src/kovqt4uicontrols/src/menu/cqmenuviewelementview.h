// cQMenuViewElementView: the element of the menu: a QMenu into which the elements nested in
// the menu element are built, titled, iconed and enabled by its view properties.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tarray.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QMenu>

class QIcon;

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVStdMenuViewProperties;
} // namespace kmva
namespace kucs {
class cLILocale;
}

/// Bases: QMenu, the connectable, the property watch; it binds no node of its own and has no
/// widget properties. Borrows the manager and the locale; owns a copy of the form's argument
/// list and its view property holders. A missing "Label" becomes "Menu". Main thread only.
class cQMenuViewElementView : public QMenu,
                              public krmi::cConnectable,
                              public kmva::cDVAbstractViewPropertyWatch {
    Q_OBJECT

public:
    /// Builds the menu with parent as its Qt parent (the menu it is a sub-menu of, or the
    /// widget of the form) and applies its view properties.
    cQMenuViewElementView(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                          const kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                          const kmva::cDVStdMenuViewProperties& properties);
    ~cQMenuViewElementView() override;

    /// The icon of image bytes in mode Normal, state Off; an empty icon for bytes that are
    /// empty or no image.
    [[nodiscard]] static QIcon iconOf(const kstd::tArray<char>& bytes);

protected:
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

private:
    /// The title: "Label" translated; a label from a node gets its first letter as access key
    /// when it has none.
    piVoid sltLanguageChanged();

    kmva::cDVAbstractDataViewMgr& mMgr;
    kucs::cLILocale& mLocale;
    kmva::cDVDataViewArgList mArgs;
    cKQ4PropertyValue<kucs::cString> mLabel;
    cKQ4PropertyValue<kstd::tArray<char>> mPixmap;
    cKQ4PropertyValue<bool> mEnabled;
};
