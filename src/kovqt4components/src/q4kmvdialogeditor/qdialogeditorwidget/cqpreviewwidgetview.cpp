// The form preview area and its selection overlay.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqpreviewwidgetview.h"

#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/cqemptypreview.h"
#include "kovqt4components/src/q4kmvdialogeditor/qdialoglayoutitems/cformdesignerexceptions.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPainter>
#include <QStackedWidget>

cQPreviewWidgetView::cSelectionWidget::cSelectionWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

cQPreviewWidgetView::cSelectionWidget::~cSelectionWidget() = default;

void cQPreviewWidgetView::cSelectionWidget::setSelection(std::int32_t kind, const QRect& rect) {
    mKind = kind;
    mRect = rect;
    update();
}

void cQPreviewWidgetView::cSelectionWidget::clearSelection() {
    mRect = QRect(0, 0, 0, 0);
    update();
}

void cQPreviewWidgetView::cSelectionWidget::paintEvent(QPaintEvent*) {
    if (mRect.width() < 1)
        return;
    const QColor colour = mKind == 1 ? QColor(0, 255, 255) : QColor(255, 255, 255);
    QPainter painter(this);
    painter.setPen(colour);
    painter.setOpacity(0.3);
    painter.fillRect(mRect, colour);
    painter.setOpacity(0.6);
    const int x = mRect.x();
    const int y = mRect.y();
    const int w = mRect.width();
    const int h = mRect.height();
    const QColor mark(255, 255, 0);
    for (const QPoint corner :
         {QPoint(x - 5, y - 5), QPoint(x + w, y - 5), QPoint(x - 5, y + h), QPoint(x + w, y + h)})
        painter.fillRect(QRect(corner, QSize(5, 5)), mark);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mRect);
}

cQPreviewWidgetView::cQPreviewWidgetView(QWidget* parent) : QWidget(parent) {
    auto* const column = new QVBoxLayout(this);
    auto* const row = new QHBoxLayout;
    column->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    mpFrame = new QFrame(this);
    mpFrame->setFrameStyle(QFrame::Box);
    mpFrame->setAutoFillBackground(true);
    mpFrame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    row->addStretch(1);
    row->addWidget(mpFrame);
    row->addStretch(1);
    auto* const inner = new QHBoxLayout(mpFrame);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    mpPageStack = new QStackedWidget(mpFrame);
    mpPageStack->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    inner->addWidget(mpPageStack);
    // Last, so that it lies above the frame.
    mpSelection = new cSelectionWidget(this);
}

cQPreviewWidgetView::~cQPreviewWidgetView() = default;

void cQPreviewWidgetView::setPreviewWidget(kstd::tAutoPtr<QWidget> page) {
    mpSelectedWidget = nullptr;
    mpSelectedLayout = nullptr;
    if (!page)
        cFormDesignerExceptions::throwInvalidPreview();
    QWidget* const shown = page.get();
    mpPageStack->setUpdatesEnabled(false);
    mpPageStack->addWidget(page.release());
    QWidget* const before = mpPageStack->currentWidget();
    mpPageStack->setUpdatesEnabled(true);
    mpPageStack->setCurrentWidget(shown);
    if (before != nullptr && before != shown) {
        mpPageStack->removeWidget(before);
        before->deleteLater();
    }
    updateSelection();
}

void cQPreviewWidgetView::setEmpty() {
    setPreviewWidget(kstd::tAutoPtr<QWidget>(new cQEmptyPreview(mpPageStack)));
}

void cQPreviewWidgetView::selectElement(const kstd::cAsciiString& name) {
    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    QWidget* const page = mpPageStack->currentWidget();
    if (!name.empty() && page != nullptr) {
        const QString text = qstr(name);
        widget = page->findChild<QWidget*>(text);
        if (widget == nullptr)
            layout = page->findChild<QVBoxLayout*>(text);
        if (widget == nullptr && layout == nullptr)
            layout = page->findChild<QHBoxLayout*>(text);
    }
    mpSelectedWidget = widget;
    mpSelectedLayout = layout;
    updateSelection();
}

void cQPreviewWidgetView::updateSelection() {
    if (mpSelectedWidget != nullptr) {
        const QRect rect = toArea(QRect(QPoint(0, 0), mpSelectedWidget->size()), mpSelectedWidget);
        if (mpSelectedWidget->isVisible())
            mpSelection->setSelection(0, rect);
        else
            mpSelection->clearSelection();
    } else if (mpSelectedLayout != nullptr) {
        mpSelection->setSelection(
            1, toArea(mpSelectedLayout->contentsRect(), mpSelectedLayout->parentWidget()));
    } else {
        mpSelection->clearSelection();
    }
}

void cQPreviewWidgetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0));
}

void cQPreviewWidgetView::resizeEvent(QResizeEvent* event) {
    mpSelection->clearSelection();
    mpSelection->resize(size());
    updateSelection();
    QWidget::resizeEvent(event);
}

QRect cQPreviewWidgetView::toArea(QRect rect, const QWidget* from) const {
    for (const QWidget* w = from; w != nullptr; w = w->parentWidget()) {
        rect.translate(w->pos());
        if (w == mpFrame)
            break;
    }
    return rect;
}
