// The text of an exception page: messages of the chain, escaped, and the details link.
#include "kovqt4components/src/q4errormsg/cerrormessageview.h"

#include "kov_core/pi/debugline.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QUrl>
#include <cmath>
#include <exception>

namespace kq4errorbox {

cErrorMessageView::cErrorMessageView(const kstd::cAbstractException& e, kucs::cLILocale& locale,
                                     QWidget* parent)
    : QTextBrowser(parent), mpCopy(e.createObject()), mLocale(locale) {
    QPalette colours = palette();
    colours.setBrush(QPalette::Base, colours.brush(QPalette::Window));
    setPalette(colours);
    setFrameStyle(QFrame::NoFrame);
    // The page never changes: each click on "more..." asks for the details again, also after
    // their window was closed.
    setOpenLinks(false);
    QObject::connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        (void)loadResource(QTextDocument::HtmlResource, link);
    });
    setTexts();
}

cErrorMessageView::~cErrorMessageView() = default;

QString cErrorMessageView::textOf(const kstd::cAbstractException& e) const {
    const kucs::cLIMessage* const message = e.liMessage();
    // A message with an empty key says nothing: the what text stands in.
    const kucs::cString text =
        message && !message->key().empty()
            ? mLocale.translate(*message)
            : mLocale.translate(kucs::cLIMessage() << "$KTR$Problem %problem%" << e.what());
    // The copy of the exception keeps the whole text; the page shows its start.
    return qstrDisplay(text).toHtmlEscaped();
}

QString cErrorMessageView::html() const {
    QString text = QStringLiteral("<h2>") + textOf(*mpCopy) + QStringLiteral("</h2>");
    if (const kstd::cAbstractException* cause = mpCopy->history()) {
        text += QStringLiteral("<h3>") +
                qstr(mLocale.translate(kucs::cLIMessage() << "$KTR$Reason")).toHtmlEscaped() +
                QStringLiteral("</h3>");
        text += QStringLiteral("<ul>");
        for (; cause; cause = cause->history())
            text += QStringLiteral("<li>") + textOf(*cause) + QStringLiteral("</li>");
        text += QStringLiteral("</ul>");
    }
    return text + QStringLiteral("<br><a href=extended>") +
           qstr(mLocale.translate(kucs::cLIMessage() << "$KTR$more...")).toHtmlEscaped() +
           QStringLiteral("</a>");
}

void cErrorMessageView::setTexts() {
    setHtml(html());
    const LineWrapMode wrap = lineWrapMode();
    setLineWrapMode(NoWrap);
    QTextDocument& text = *document();
    text.setTextWidth(-1);
    const QSizeF size = text.documentLayout()->documentSize();
    mSizeHint = QSize(static_cast<int>(std::ceil(size.width())) + 50,
                      static_cast<int>(std::ceil(size.height())) + 20);
    setLineWrapMode(wrap);
    updateGeometry();
}

QVariant cErrorMessageView::loadResource(int type, const QUrl& name) {
    QVariant answer(QStringLiteral("blank"));
    if (type != QTextDocument::HtmlResource)
        return answer;
    const QString path = name.path();
    kpi::debugLine(__FILE_NAME__, __LINE__, "cErrorDialog: ", path.toLatin1().constData());
    if (path != QStringLiteral("extended"))
        return answer;
    // The page stays as it is, also when the details fail.
    answer = html();
    try {
        sigMoreInfo(*mpCopy);
    } catch (const kstd::cAbstractException& e) {
        kpi::debugLine(__FILE_NAME__, __LINE__, "cErrorDialog: Exception while show more info...");
        e.dump();
    } catch (const std::exception& e) {
        // The details are a convenience: their failure leaves the page as it is.
        kpi::debugLine(__FILE_NAME__, __LINE__, "cErrorDialog: ", e.what());
    }
    return answer;
}

} // namespace kq4errorbox
