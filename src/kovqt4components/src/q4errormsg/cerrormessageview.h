// cErrorMessageView: the text of one exception page of the error window: the message of the
// exception and of each cause, and a link to the details.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"

#include <QSize>
#include <QTextBrowser>
#include <memory>

namespace kstd {
class cAbstractException;
}
namespace kucs {
class cLILocale;
}

namespace kq4errorbox {

/// Owns a copy of the exception chain; borrows the locale (the application's, which
/// outlives it). Its size hint is the unwrapped text's size plus a margin, fixed when the
/// text is set. Exception texts enter the page escaped: they come from devices and peers.
/// Main thread only.
class cErrorMessageView : public QTextBrowser {
public:
    /// The link "more..." was followed: the argument is the view's copy of the exception.
    krmi::localSignal1<piVoid, const kstd::cAbstractException&> sigMoreInfo;

    cErrorMessageView(const kstd::cAbstractException& e, kucs::cLILocale& locale, QWidget* parent);
    cErrorMessageView(const cErrorMessageView&) = delete;
    cErrorMessageView& operator=(const cErrorMessageView&) = delete;
    ~cErrorMessageView() override;

    /// Builds the HTML text anew in the locale's language and measures it.
    void setTexts();
    /// The page's HTML text (each message cut to the display length, displayText): "<h2>"
    /// the exception's text "</h2>", the causes as a list under
    /// the translated "<h3>Reason</h3>" when there are any, then the link "more...".
    [[nodiscard]] QString html() const;
    [[nodiscard]] const kstd::cAbstractException& exception() const noexcept { return *mpCopy; }

    [[nodiscard]] QSize sizeHint() const override { return mSizeHint; }
    /// "blank" for anything but the HTML resource "extended", which emits sigMoreInfo and
    /// answers the page's own text (the page stays). A click on a link asks for it here;
    /// the view does not follow links.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    /// The escaped text of one exception: its translated message, else "Problem <what>".
    [[nodiscard]] QString textOf(const kstd::cAbstractException& e) const;

    std::unique_ptr<kstd::cAbstractException> mpCopy;
    kucs::cLILocale& mLocale;
    QSize mSizeHint;
};

} // namespace kq4errorbox
