// cQTextBrowserElementWidget: the element widget of the text browser: the translated text
// of its "Label" as rich text, with topic links and a "Home" entry in its context menu.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"
#include "mva2/kov_mva/view/cdvabstractviewpropertywatch.h"
#include "mva2/kov_mva/view/cdvdataviewarglist.h"

#include <QTextBrowser>

class cKQ4BasicWidgetProperties;

namespace kmva {
class cDVAbstractDataViewMgr;
class cDVStdTextViewProperties;
} // namespace kmva
namespace kucs {
class cLILocale;
}

/// Bases in the frame's order: QTextBrowser, the connectable, the property watch (no
/// element view: it binds no node of its own). Borrows the manager and the locale; owns a
/// copy of the form's argument list and search paths, its "Label" holder and its standard
/// widget properties. Always read-only. A safe ".xui" link opens its form after the event.
/// Main thread only.
class cQTextBrowserElementWidget : public QTextBrowser,
                                   public krmi::cConnectable,
                                   public kmva::cDVAbstractViewPropertyWatch {
    Q_OBJECT

public:
    cQTextBrowserElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                               kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                               const kio::cSearchPaths& paths,
                               const kmva::cDVStdTextViewProperties& properties);
    ~cQTextBrowserElementWidget() override;

    /// cQBrowserResources::load with the translated "Label" as the page.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    /// "Label": shows it again.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// The standard menu, a separator and "Home" (translated), which shows "Label" again.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    /// Shows "Label" again.
    void uiHome(bool checked);
    /// A followed link: a safe ".xui" name opens that form after the event.
    void uiSourceChanged(const QUrl& url);

private:
    /// The translated "Label".
    [[nodiscard]] QString page() const;
    /// Shows page().
    piVoid sltShow();
    /// Writes the focus into a bound "Focused" node.
    void notifyFocused(bool focused) noexcept;

    kmva::cDVAbstractDataViewMgr* mpMgr;
    kmva::cDVDataViewArgList mArgs;
    kucs::cLILocale* mpLocale;
    kio::cSearchPaths mSearchPaths;
    cKQ4PropertyValue<kucs::cString> mLabel;
    kstd::tAutoPtr<cKQ4BasicWidgetProperties> mpWidgetProperties;
};
