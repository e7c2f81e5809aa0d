// The resources of the browsers' links: pages, images and the placeholder.
#include "kovqt4uicontrols/src/browser/cqbrowserresources.h"

#include "kov_core/io/csearchpaths.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4elementview.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>

namespace {

/// The placeholder, a colour XPM of 78 colours.
const char* const cBrowserPlaceholderXpm[] = {
    "16 16 78 1",       "# c #A54A4A",      "$ c #FF4B3F",      "% c #A51B08",
    "& c #FF8C72",      "' c #A54829",      "( c #FF570C",      ") c #A56C4A",
    "* c #FF923F",      "+ c #A55508",      ", c #FFC072",      "- c #A57529",
    ". c #FFB00C",      "/ c #A58D4A",      "0 c #FFD83F",      "1 c #A58F08",
    "2 c #FFF472",      "3 c #A5A329",      "4 c #F3FF0C",      "5 c #9BA54A",
    "6 c #DEFF3F",      "7 c #81A508",      "8 c #D6FF72",      "9 c #79A529",
    ": c #9AFF0C",      "; c #7AA54A",      "< c #98FF3F",      "= c #47A508",
    "> c #A2FF72",      "@ c #4BA529",      "A c #40FF0C",      "B c #58A54A",
    "C c #51FF3F",      "D c #0DA508",      "E c #72FF77",      "F c #29A534",
    "G c #0CFF32",      "H c #4AA55E",      "I c #3FFF74",      "J c #08A53D",
    "K c #72FFAA",      "L c #29A562",      "M c #0CFF8B",      "N c #4AA57F",
    "O c #3FFFBB",      "P c #08A577",      "Q c #72FFDE",      "R c #29A590",
    "S c #0CFFE4",      "T c #4AA5A1",      "U c #3FFCFF",      "V c #0899A5",
    "W c #72EBFF",      "X c #298CA5",      "Y c #0CBFFF",      "Z c #4A88A5",
    "[ c #3FB5FF",      "] c #085FA5",      "^ c #72B7FF",      "_ c #295EA5",
    "` c #0C66FF",      "a c #4A66A5",      "b c #3F6EFF",      "c c #0825A5",
    "d c #7284FF",      "e c #2931A5",      "f c #0C0CFF",      "g c #504AA5",
    "h c #573FFF",      "i c #2508A5",      "j c #9572FF",      "k c #4F29A5",
    "l c #660CFF",      "m c #714AA5",      "n c #9D3FFF",      "o c #5F08A5",
    "p c #C972FF",      "q c #7D29A5",      "r c #BF0CFF",      "################",
    "#r16;AFKPUZ`ejr#", "#/r9>DINSX^chr$#", "#27rBGLQV[afrp'#", "#5:@rJOTY_drn%*#",
    "#8=CHrRW]brlq(-#", "#;AFKPrZ`rjo&+0#", "#>DINSXrrhm$).3#", "#BGLQV[rrkp',16#",
    "#EJOTYrdir%*/49#", "#HMRWrbglqr-27<#", "#KPUr`ejo&+r5:@#", "#NSr^chm$).3r=C#",
    "#Qr[afkp',16;rF#", "#rY_din%*/49>Dr#", "################"};

/// The file name that url stands for.
QString browserLinkName(const QUrl& url) { return url.path(); }

/// The image of the file, or the placeholder when it cannot be read or decoded.
QPixmap browserImage(const kucs::cString& file) {
    try {
        const QImage image = cKQ4ElementView::decodeImage(kio::readWholeFile(file));
        const QPixmap pixmap = QPixmap::fromImage(image);
        if (!pixmap.isNull())
            return pixmap;
    } catch (const kstd::cAbstractException&) {
        // Unreadable: the placeholder stands in.
    }
    return cQBrowserResources::placeholder();
}

} // namespace

bool cQBrowserResources::isSafeName(const QUrl& url) {
    if (!url.scheme().isEmpty() || !url.host().isEmpty())
        return false;
    const QString name = browserLinkName(url);
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') ||
        (name.size() >= 2 && name[1] == ':'))
        return false;
    const QStringList parts = QString(name).replace('\\', '/').split('/');
    return !parts.contains(QStringLiteral(".."));
}

bool cQBrowserResources::hasExtension(const QUrl& url, const char* extension) {
    return browserLinkName(url).endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

QVariant cQBrowserResources::load(int type, const QUrl& url, const QString& page,
                                  kucs::cLILocale& locale, const kio::cSearchPaths& paths) {
    switch (type) {
    case QTextDocument::HtmlResource: {
        if (hasExtension(url, ".dlg") || hasExtension(url, ".xui"))
            return page;
        const QFileInfo info(browserLinkName(url));
        if (info.suffix().isEmpty() && !info.fileName().isEmpty())
            return qstr(locale.translate(qstr(info.fileName()).ascii('?')));
        return QString();
    }
    case QTextDocument::ImageResource: {
        if (!isSafeName(url))
            return QString();
        const kucs::cString file =
            paths.tryFindFile(qstr(browserLinkName(url)), kio::cSearchPaths::File);
        if (file.empty())
            return QString();
        return browserImage(file);
    }
    case QTextDocument::StyleSheetResource:
    case QTextDocument::MarkdownResource:
        return QVariant();
    default:
        return QString();
    }
}

QPixmap cQBrowserResources::placeholder() { return QPixmap(cBrowserPlaceholderXpm); }
