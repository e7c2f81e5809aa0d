// cQStringBrowserElementWidget: the element widget of the string browser: the rich text of
// a string, byte-array or message node, editable for a writable string node.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4propertyvalue.h"

#include <QString>
#include <QTextBrowser>

namespace kmva {
class cDVStdStringViewProperties;
}

/// Bases in the frame's order: QTextBrowser, the element view, the property watch. Borrows
/// the manager and the locale; owns the current text, the last text given to the document
/// or taken from the user, its view property holders and a copy of the search paths. Links
/// work as the browsers' help system (cQBrowserResources); a ".dlg" link opens its form.
/// Read-only unless bound to a writable string or byte-array node; only a string node takes
/// what the user types. Main thread only.
class cQStringBrowserElementWidget : public QTextBrowser, public cKQ4ElementView {
    Q_OBJECT

public:
    /// Builds the element and binds its node ("cString", "cByteArray" or "cLIMessage").
    cQStringBrowserElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                 kmva::cDVDataViewArgList& args, kucs::cLILocale& locale,
                                 const kio::cSearchPaths& paths,
                                 const kmva::cDVStdStringViewProperties& properties);
    ~cQStringBrowserElementWidget() override;

    /// 64 × 30.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    /// cQBrowserResources::load with the current text's translation as the page.
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void nodeValid(kmva::cAbstractNodeUI& node) override;
    void nodeInvalid() override;
    void nodeValueChanged() override;
    void nodePropertiesChanged() override;
    /// "TranslateText": shows the text again.
    void notifyViewPropertiesChanged(const kmva::cDVAbstractModelElementView* changed) override;

    /// Opens the "ContextMenu" form after the event; without one no menu at all.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// Follows a link; the page it loads is no input of the user.
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private Q_SLOTS:
    /// A followed link: a safe ".dlg" name opens that form after the event.
    void uiSourceChanged(const QUrl& url);
    /// The user's text (plain) into a writable string node, submitted later.
    void uiTextChanged();

private:
    /// Shows the message, or the current text, translated when "TranslateText" is true; a
    /// result equal to the last text changes nothing. The document is replaced with the
    /// browser's signals blocked, so that showing a text never writes it back.
    piVoid sltShow();

    cKQ4PropertyValue<bool> mTranslateText;
    cKQ4PropertyValue<kucs::cString> mContextMenu;
    kucs::cString mCurrentText;
    QString mLastText;
    /// A link is being followed.
    bool mFollowingLink = false;
};
