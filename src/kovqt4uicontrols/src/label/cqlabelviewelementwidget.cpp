// The label element: a text or a picture from its view properties or its node, and links
// that open forms.
#include "kovqt4uicontrols/src/label/cqlabelviewelementwidget.h"

#include "kov_core/io/cfile.h"
#include "kov_core/io/cpath.h"
#include "kov_core/io/csearchpaths.h"
#include "kov_core/io/wholefile.h"
#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kovqt4/src/q4assist/q4kmv/ckq4kmvdataviewmgr.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "mva2/kov_mva/view/std/cdvstdlabelviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <vector>

using tKind = cKQ4TypedNodeViews::Kind;

namespace {

/// Longest picture file read, in bytes.
constexpr std::uint64_t cPictureFileLimit = 64u << 20;

/// A document that reads no style sheet its text names: Qt would read any file for it.
class cFormTextDocument : public QTextDocument {
protected:
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::StyleSheetResource)
            return QString();
        return QTextDocument::loadResource(type, name);
    }
};

/// The first widget of item (a widget, its children, or a layout's widgets) that takes the
/// focus by Tab; null when none does.
QWidget* tabFocusIn(QLayoutItem* item) {
    if (item == nullptr)
        return nullptr;
    if (QWidget* const widget = item->widget()) {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0)
            return widget;
        for (QWidget* const child : widget->findChildren<QWidget*>())
            if ((child->focusPolicy() & Qt::TabFocus) != 0)
                return child;
        return nullptr;
    }
    if (QLayout* const layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* const widget = tabFocusIn(layout->itemAt(i)))
                return widget;
    return nullptr;
}

/// Where a widget sits in a layout tree: its box and index there, and the box's own box and
/// index (null at the top).
struct cPlace {
    QLayout* box = nullptr;
    int index = -1;
    QLayout* outer = nullptr;
    int outerIndex = -1;
};

bool findPlace(QLayout& layout, const QWidget& widget, cPlace& place) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* const item = layout.itemAt(i);
        if (item->widget() == &widget) {
            place.box = &layout;
            place.index = i;
            return true;
        }
        if (QLayout* const inner = item->layout();
            inner != nullptr && findPlace(*inner, widget, place)) {
            if (place.box == inner) {
                place.outer = &layout;
                place.outerIndex = i;
            }
            return true;
        }
    }
    return false;
}

/// A scale from its property: 0 (none) for zero and negative values, at most cMaxScale.
int scaleOf(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, 0, cQLabelViewElementWidget::cMaxScale));
}

} // namespace

cQLabelViewElementWidget::cQLabelViewElementWidget(
    QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr, kmva::cDVDataViewArgList& args,
    kucs::cLILocale& locale, const kio::cSearchPaths& paths,
    const kmva::cDVStdLabelViewProperties& properties)
    : QLabel(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    createWidgetProperties(*this, properties);
    connect(this, &QLabel::linkActivated, this, &cQLabelViewElementWidget::sltLinkActivated);
    locale.sigLocaleChanged.connect(krmi::slotCall(*this, &cQLabelViewElementWidget::sltShowText),
                                    1);
    setWordWrap(false);
    bindProperty(mLabel, properties.mLabel);
    bindProperty(mStringModelIsPixmapName, properties.mStringModelIsPixmapName);
    bindProperty(mTranslateStringModel, properties.mTranslateStringModel);
    bindProperty(mPixmap, properties.mPixmap);
    bindProperty(mScalable, properties.mScalable);
    bindProperty(mScaleWidth, properties.mScaleWidth);
    bindProperty(mScaleHeight, properties.mScaleHeight);
    bindProperty(mWordWrap, properties.mWordWrap);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQLabelViewElementWidget::~cQLabelViewElementWidget() = default;

bool cQLabelViewElementWidget::isFormLink(const kucs::cString& link) {
    const kstd::cAsciiString text = link.ascii('?');
    const char* const p = text.c_str();
    const std::size_t n = text.length();
    if (n == 0 || p[0] == '\\' || kio::cPath::isAbsolute(link))
        return false;
    // No part of the name may be "..".
    std::size_t start = 0;
    for (std::size_t i = 0; i <= n; ++i) {
        if (i == n || p[i] == '/' || p[i] == '\\') {
            if (i - start == 2 && p[start] == '.' && p[start + 1] == '.')
                return false;
            start = i + 1;
        }
    }
    return true;
}

kucs::cString cQLabelViewElementWidget::formImage(const QString& name) const {
    const QUrl url(name);
    const kucs::cString file = qstr(url.path());
    if (!url.scheme().isEmpty() || !url.host().isEmpty() || url.hasQuery() || url.hasFragment() ||
        !isFormLink(file))
        return {};
    kucs::cString path = searchPaths().tryFindFile(file, kio::cSearchPaths::File);
    if (path.empty()) {
        const auto* const forms = dynamic_cast<const cKQ4KMVDataViewMgr*>(&viewMgr());
        if (forms != nullptr && !forms->uiRootPath().empty()) {
            kio::cSearchPaths root;
            root.addPath(forms->uiRootPath());
            path = root.tryFindFile(file, kio::cSearchPaths::File);
        }
    }
    return path;
}

QString cQLabelViewElementWidget::formText(const QString& text) const {
    cFormTextDocument document;
    // The text comes back as a whole document: in the label's font.
    document.setDefaultFont(font());
    document.setHtml(text);
    // Every picture names a file of the form folders by its path, or nothing.
    struct cChange {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<cChange> changes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const kucs::cString path = formImage(image.name());
            image.setName(path.empty() ? QString() : qstr(path));
            changes.push_back({fragment.position(), fragment.length(), image});
        }
    }
    QTextCursor cursor(&document);
    for (const cChange& change : changes) {
        cursor.setPosition(change.position);
        cursor.setPosition(change.position + change.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(change.format);
    }
    // Background pictures are read by name too: none are kept.
    static const QRegularExpression backgrounds(
        QStringLiteral(R"( background="[^"]*"|background-image:\s*url\([^)]*\);?)"));
    return document.toHtml().remove(backgrounds);
}

void cQLabelViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    if (nodeViews().bind(node, {tKind::String, tKind::Message, tKind::ByteArray}) == tKind::None)
        return;
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQLabelViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    mpMessage.reset();
    nodePropertiesChanged();
    // The node's text or picture goes with it: the label's own ones are shown again.
    QLabel::clear();
    mText = mLabel.value();
    mTextIsOwn = true;
    showPicture(mPixmap.value());
    if (!(mText.empty() && !pixmap().isNull()))
        sltShowText();
}

void cQLabelViewElementWidget::nodePropertiesChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    // Without a node the label shows its own text or picture, enabled.
    setEnabled(views.kind() == tKind::None ||
               (views.isReadable() && views.isEnabled() && views.isWritable()));
}

void cQLabelViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    if (!views.isReadable())
        return;
    if (const auto* const text = views.stringNode()) {
        if (mStringModelIsPixmapName.value()) {
            showNamedPicture(text->value());
            return;
        }
        mText = text->value();
        mTextIsOwn = false;
        mpMessage.reset();
        sltShowText();
    } else if (const auto* const message = views.messageNode()) {
        // Kept, so that a change of the language shows it anew.
        mpMessage = std::make_unique<kucs::cLIMessage>(message->value());
        sltShowText();
    } else if (const auto* const bytes = views.byteArrayNode()) {
        showPicture(bytes->value());
    }
}

void cQLabelViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mWordWrap.reports(changed))
        setWordWrap(mWordWrap.value());
    const bool labelChanged = mLabel.reports(changed);
    if (labelChanged) {
        mText = mLabel.value();
        mTextIsOwn = true;
        mpMessage.reset();
    }
    if (mPixmap.reports(changed) || mScaleWidth.reports(changed) || mScaleHeight.reports(changed) ||
        mScalable.reports(changed))
        showPicture(mPixmap.value());
    // An empty text would clear the picture just shown.
    if (labelChanged && !(mText.empty() && !pixmap().isNull()))
        sltShowText();
}

void cQLabelViewElementWidget::showPicture(const kstd::tArray<char>& bytes) {
    QImage image = decodeImage(bytes);
    if (image.isNull())
        return;
    const int w = scaleOf(mScaleWidth.value());
    const int h = scaleOf(mScaleHeight.value());
    if (w != 0 && h == 0)
        image = image.scaled(w, w, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (w == 0 && h != 0)
        image = image.scaled(h, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else if (w != 0 && h != 0)
        image = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPixmap picture = QPixmap::fromImage(image);
    if (picture.isNull())
        return;
    setScaledContents(mScalable.value());
    setPixmap(picture);
}

void cQLabelViewElementWidget::showNamedPicture(const kucs::cString& name) {
    if (!name.empty()) {
        try {
            kucs::cString path = searchPaths().tryFindFile(name, kio::cSearchPaths::File);
            if (path.empty())
                path = name;
            kio::cFile file(path, kio::OpenRead, kio::CreateMode(2), kio::WriteMode(1));
            showPicture(kio::readWholeFile(file, cPictureFileLimit));
            return;
        } catch (const kstd::cAbstractException& e) {
            // The file cannot be read: the label's own picture stands in.
            kpi::cAbstractOut& out = kpi::system().debugOut;
            const kp::cLocker::cLock lock(&out.mutex());
            out.debugMessage("kovqt4uicontrols/label", __LINE__)
                << "cQLabelViewElementWidget: no picture " << name.ascii('?') << ": " << e.what()
                << kpi::cAbstractOut::endl
                << kpi::cAbstractOut::clearDebugMessage();
        }
    }
    showPicture(mPixmap.value());
}

piVoid cQLabelViewElementWidget::sltShowText() {
    if (mpMessage) {
        // A message node's text is its translation through the locale of the moment.
        const QString text = qstrDisplay(liLocale().translate(*mpMessage));
        setText(Qt::mightBeRichText(text) ? formText(text) : text);
        return {};
    }
    // The label's own text is a text of the form, translated like a button's; a string
    // node's text only when asked. A text longer than is shown is no translation key: only
    // its start is converted.
    const bool translate = (mTextIsOwn || mTranslateStringModel.value()) &&
                           mText.length() <= static_cast<unsigned int>(cDisplayTextLimit);
    const QString text = translate ? displayText(translated(mText)) : qstrDisplay(mText);
    setText(Qt::mightBeRichText(text) ? formText(text) : text);
    return {};
}

void cQLabelViewElementWidget::sltLinkActivated(const QString& link) {
    try {
        const kucs::cString file = qstr(link);
        if (isFormLink(file))
            launchForm(file);
    } catch (...) {
        handleUiException("cQLabelViewElementWidget::sltLinkActivated");
    }
}

QWidget* cQLabelViewElementWidget::labelledField() const {
    QWidget* const owner = parentWidget();
    cPlace place;
    if (owner == nullptr || owner->layout() == nullptr ||
        !findPlace(*owner->layout(), *this, place))
        return nullptr;
    if (QWidget* const next = tabFocusIn(place.box->itemAt(place.index + 1)))
        return next;
    if (place.outer == nullptr || place.outerIndex + 1 >= place.outer->count())
        return nullptr;
    QLayout* const column = place.outer->itemAt(place.outerIndex + 1)->layout();
    return column != nullptr && place.index < column->count()
               ? tabFocusIn(column->itemAt(place.index))
               : nullptr;
}

void cQLabelViewElementWidget::showEvent(QShowEvent* event) {
    if (buddy() == nullptr && text().contains(QLatin1Char('&')))
        setBuddy(labelledField());
    QLabel::showEvent(event);
}

void cQLabelViewElementWidget::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    notifyFocused(true);
}

void cQLabelViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QLabel::focusOutEvent(event);
    notifyFocused(false);
}
