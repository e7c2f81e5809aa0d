// The hex view's content widget: painting, scrolling, cursor, hover mark and selection.
#include "lib_q4hexedit/cdataviewcontentwidget.h"

#include "lib_q4hexedit/cabstractdataviewlayout.h"
#include "lib_q4hexedit/cdatapresenter.h"
#include "lib_q4hexedit/cdataviewlayout.h"
#include "lib_q4hexedit/chexeditexceptions.h"
#include "lib_vmm/cabstractvm.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

cDataViewContentWidget::cDataViewContentWidget(QWidget* parent)
    : QWidget(parent), mContext(mConfig) {
    sigViewChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    setAttribute(Qt::WA_NoSystemBackground);
    setBackgroundRole(QPalette::NoRole);
    setAutoFillBackground(false);
    setMouseTracking(true);
    setTemplate(kstd::tAutoPtr<cAbstractDataViewLayout>(new cDataViewLayoutHex8(mContext)));
}

cDataViewContentWidget::~cDataViewContentWidget() {
    mWatch.reset();
    mAttributeWatch.reset();
}

cDataViewLayout& cDataViewContentWidget::layout() const {
    if (!mpLayout.get())
        cHexEditExceptions::throwNoLayout();
    return *mpLayout;
}

std::uint32_t cDataViewContentWidget::cellBytes() const {
    return mpLayout.get() ? mpLayout->cellBytes() : 1;
}

std::uint32_t cDataViewContentWidget::lastAddress() const {
    std::uint32_t last = 0;
    if (!viewLastAddress(mState, last))
        last = 0;
    return last;
}

void cDataViewContentWidget::attach(const cDataViewState& state,
                                    kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate) {
    detach();
    if (state.buffer)
        mWatch = std::make_unique<cVMMWatch>(state, *this);
    if (state.attributeBuffer) {
        mAttributeWatch = std::make_unique<cVMMAttributeWatch>(state, *this);
        mContext.setAttributeBuffer(state.attributeBuffer);
    }
    mState = state;
    setTemplate(layoutTemplate);
    sigViewChanged();
}

void cDataViewContentWidget::detach() {
    mWatch.reset();
    mAttributeWatch.reset();
    mState = cDataViewState();
    mContext.setAttributeBuffer(nullptr);
    if (mpLayout.get())
        mpLayout->unbindAll();
    update();
    sigViewChanged();
}

void cDataViewContentWidget::attributesInvalid() {
    mAttributeWatch.reset();
    mState.attributeBuffer = nullptr;
    mContext.setAttributeBuffer(nullptr);
    update();
}

void cDataViewContentWidget::setTemplate(kstd::tAutoPtr<cAbstractDataViewLayout> layoutTemplate) {
    mpLayout.reset(new cDataViewLayout(layoutTemplate, mState));
    relayout();
}

void cDataViewContentWidget::relayout() {
    mpLayout->relayout(size());
    mpLayout->bindAll();
    sigViewChanged();
    update();
}

void cDataViewContentWidget::setFirstCell(std::uint32_t cell) {
    mState.firstCell = cell;
    layout().bindAll();
    update();
}

std::uint32_t cDataViewContentWidget::lastVisibleCell() const {
    const std::uint32_t cb = cellBytes();
    const std::uint32_t lastCell = lastAddress() / cb;
    const auto shown = static_cast<std::uint32_t>(layout().rows()) *
                       static_cast<std::uint32_t>(layout().columns());
    const std::uint32_t cell = shown + mState.firstCell - 1;
    if (cell > lastCell || cell < mState.firstCell)
        return lastCell;
    return cell;
}

std::uint32_t cDataViewContentWidget::lastVisibleByte() const {
    const std::uint32_t cb = cellBytes();
    return lastVisibleCell() * cb + cb - 1;
}

void cDataViewContentWidget::scrollRows(int direction, std::uint32_t* aboveByte,
                                        std::uint32_t* belowByte) {
    if (!mState.buffer)
        return;
    const std::int64_t cb = cellBytes();
    const std::int64_t columns = layout().columns();
    if (columns != 0) {
        const std::int64_t n = std::int64_t{mState.firstCell} + columns * cb * direction;
        if (n >= 0 && n <= std::int64_t{lastAddress()} / cb)
            setFirstCell(static_cast<std::uint32_t>(n));
    }
    if (aboveByte)
        *aboveByte = mState.firstCell * static_cast<std::uint32_t>(cb);
    if (belowByte)
        *belowByte = lastVisibleByte();
}

void cDataViewContentWidget::ensureVisible(const cDataPosition& position, bool centre) {
    const std::uint64_t cb = cellBytes();
    const std::uint64_t columns = static_cast<std::uint64_t>(layout().columns());
    const std::uint64_t rows = static_cast<std::uint64_t>(layout().rows());
    const std::uint64_t rowBytes = cb * columns;
    if (rowBytes == 0)
        return;
    const std::uint64_t a = position.address();
    std::uint64_t lo = std::uint64_t{mState.firstCell} * cb;
    std::uint64_t hi = lastVisibleByte();
    if (centre) {
        const std::uint64_t half = rowBytes * (rows / 2);
        if (half < a && half < hi) {
            lo += half;
            hi = lo + rowBytes - 1;
        }
    }
    std::uint64_t first = mState.firstCell;
    if (hi >= lo && a > hi) {
        const std::uint64_t n = (a - hi + rowBytes - 1) / rowBytes;
        first += rowBytes * n / cb;
    } else if (hi >= lo && a < lo) {
        const std::uint64_t n = (lo - a + rowBytes - 1) / rowBytes;
        const std::uint64_t cells = rowBytes * n / cb;
        first = first < cells ? 0 : first - cells;
    }
    if (first != mState.firstCell && first <= UINT32_MAX) {
        setFirstCell(static_cast<std::uint32_t>(first));
        sigViewChanged();
    }
}

void cDataViewContentWidget::moveCursor(const cDataPosition& position, int kind, bool centre) {
    if (mContext.cursorVisible())
        hideCursor();
    std::uint32_t last = 0;
    if (!viewLastAddress(mState, last))
        return; // nothing shown: no cursor
    cDataPosition p = position;
    if (p.address() > last)
        p = cDataPosition(last, 0);
    ensureVisible(p, centre);
    cDataPresenter* presenter = layout().find(p, kind);
    if (!presenter)
        return;
    mContext.setCursor(p, presenter->kind());
    setHover(p, kind);
    repaintCursor();
}

void cDataViewContentWidget::hideCursor() {
    mContext.hideCursor();
    repaintCursor();
    clearHover();
}

void cDataViewContentWidget::restoreCursor() {
    // A cursor never placed starts on the first visible byte of the data area.
    if (mContext.cursorKind() == 0)
        moveCursor(cDataPosition(mState.firstCell * cellBytes(), 0), cDataPresenter::DataCell,
                   false);
    else
        moveCursor(mContext.cursorPosition(), mContext.cursorKind(), false);
}

void cDataViewContentWidget::repaintCells(std::uint32_t address) {
    if (!mpLayout.get())
        return;
    const cDataPosition p(address, 0);
    for (const int kind : {cDataPresenter::DataCell, cDataPresenter::TextRow}) {
        if (cDataPresenter* presenter = mpLayout->find(p, kind))
            update(presenter->rect());
    }
}

void cDataViewContentWidget::repaintCursor() {
    repaintCells(mContext.cursorPosition().address());
}

QRect cDataViewContentWidget::cursorRect() {
    if (!mpLayout.get())
        return {};
    cDataPresenter* const presenter =
        mpLayout->find(cDataPosition(mContext.cursorPosition().address(), 0),
                       cDataPresenter::DataCell);
    return presenter ? presenter->rect().intersected(rect()) : QRect();
}

void cDataViewContentWidget::setHover(const cDataPosition& position, int kind) {
    if ((kind != cDataPresenter::DataCell && kind != cDataPresenter::TextRow) ||
        !layout().find(position, kind))
        return;
    const std::uint32_t cb = cellBytes();
    const cDataPosition aligned(position.address() / cb * cb, 0);
    if (mContext.hoverKind() == kind && mContext.hoverPosition() == aligned)
        return;
    if (mContext.hoverKind() != 0)
        repaintCells(mContext.hoverPosition().address());
    mContext.setHover(kind, cb, aligned);
    repaintCells(aligned.address());
}

void cDataViewContentWidget::clearHover() {
    if (mContext.hoverKind() == 0)
        return;
    mContext.clearHover();
    repaintCells(mContext.hoverPosition().address());
}

void cDataViewContentWidget::repaintBetween(std::uint32_t from, std::uint32_t to) {
    if (from > to)
        std::swap(from, to);
    cDataPresenter* top = layout().find(cDataPosition(from, 0), cDataPresenter::DataCell);
    cDataPresenter* bottom = layout().find(cDataPosition(to, 0), cDataPresenter::DataCell);
    if (!top || !bottom) {
        update();
        return;
    }
    const QRect rows(QPoint(0, top->rect().top()), QPoint(width(), bottom->rect().bottom()));
    update(rows);
}

void cDataViewContentWidget::extendSelection(const cDataPosition& position, int kind) {
    if ((kind != cDataPresenter::DataCell && kind != cDataPresenter::TextRow) ||
        !layout().find(position, kind))
        return;
    const std::uint32_t cb = cellBytes();
    const cDataPosition aligned(position.address() / cb * cb, 0);
    const bool existed = mContext.selectionKind() != 0;
    const cDataPosition oldEnd = mContext.selectionEnd();
    const bool moved = mContext.extendSelection(aligned, cb, kind);
    if (!existed || moved)
        selectionChanged();
    repaintBetween(existed ? oldEnd.address() : aligned.address(), aligned.address());
}

void cDataViewContentWidget::clearSelection() {
    if (mContext.selectionKind() == 0)
        return;
    mContext.clearSelection();
    update();
    selectionChanged();
}

void cDataViewContentWidget::selectAll() {
    std::uint32_t last = 0;
    if (!viewLastAddress(mState, last))
        return;
    // The ends need not be on screen: the selection is set in the context directly.
    const std::uint32_t cb = cellBytes();
    mContext.clearSelection();
    mContext.extendSelection(cDataPosition(0, 0), cb, cDataPresenter::DataCell);
    mContext.extendSelection(cDataPosition(last / cb * cb, 0), cb,
                             cDataPresenter::DataCell);
    selectionChanged();
    update();
}

bool cDataViewContentWidget::selectionRange(cDataPosition& lower, cDataPosition& upper) const {
    if (mContext.selectionKind() == 0)
        return false;
    lower = mContext.selectionLower();
    upper = mContext.selectionUpper();
    return true;
}

void cDataViewContentWidget::selectionChanged() {}

QSize cDataViewContentWidget::minimumSizeHint() const {
    return QSize(320, 160);
}

QSize cDataViewContentWidget::sizeHint() const {
    return QSize(320, 160);
}

void cDataViewContentWidget::scheduleRepaint() {
    update();
}

void cDataViewContentWidget::dataChanged() {
    const std::uint32_t columns = static_cast<std::uint32_t>(layout().columns());
    if (columns != 0 && mState.buffer) {
        std::uint32_t lowest = 0;
        std::uint32_t highest = 0;
        if (mState.buffer->calcLimits(lowest, highest)) {
            const std::uint32_t cb = cellBytes();
            const std::uint64_t shownEnd = std::uint64_t{static_cast<std::uint32_t>(layout().rows())} *
                                               columns + mState.firstCell;
            if (shownEnd < lowest / cb || highest / cb < mState.firstCell) {
                const int kind = mContext.cursorKind() != 0 ? mContext.cursorKind()
                                                            : cDataPresenter::DataCell;
                mContext.setCursor(cDataPosition(lowest, 0), kind);
            }
        }
    }
    sigDataChanged();
    sigViewChanged();
}

void cDataViewContentWidget::mousePressEvent(QMouseEvent* event) {
    mPressPoint = event->position().toPoint();
    mPressButtons = event->buttons();
    mPressModifiers = event->modifiers();
    if (mpLayout.get() && event->button() == Qt::LeftButton && mContext.selectionKind() != 0) {
        if (event->modifiers() == Qt::ShiftModifier) {
            const cDataViewHit hit = mpLayout->hitTest(mPressPoint.x(), mPressPoint.y());
            if (hit.presenter) {
                clearHover();
                extendSelection(hit.position, hit.kind);
            }
        } else {
            clearSelection();
        }
    }
    QWidget::mousePressEvent(event); // the editor places the cursor
}

void cDataViewContentWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!mpLayout.get())
        return;
    const QPoint point = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        const cDataViewHit hit = mpLayout->hitTest(point.x(), point.y());
        if (hit.presenter)
            setHover(hit.position, hit.kind);
        else
            clearHover();
        return;
    }
    if (mpLayout->verticalSide(mPressPoint.y()) != 0 || !(mPressButtons & Qt::LeftButton))
        return;
    const int side = mpLayout->verticalSide(point.y());
    if (side == 0) {
        const cDataViewHit hit = mpLayout->hitTest(point.x(), point.y());
        if (hit.presenter &&
            (hit.kind == cDataPresenter::DataCell || hit.kind == cDataPresenter::TextRow)) {
            clearHover();
            extendSelection(hit.position, hit.kind);
        }
        return;
    }
    std::uint32_t above = 0;
    std::uint32_t below = 0;
    scrollRows(side, &above, &below);
    clearHover();
    extendSelection(cDataPosition(side < 0 ? above : below, 0), cDataPresenter::DataCell);
    sigViewChanged();
}

void cDataViewContentWidget::wheelEvent(QWheelEvent* event) {
    scrollRows(event->angleDelta().y() < 0 ? 1 : -1);
    sigViewChanged();
    event->accept();
}

void cDataViewContentWidget::paintEvent(QPaintEvent*) {
    takeChanges();
    QPainter painter(this);
    const cDataViewConfig::tScheme& scheme = mContext.scheme();
    painter.fillRect(rect(), scheme[cDataViewConfig::ViewBackground]);
    cDataViewLayout& l = layout();
    QRect band = l.headerArea();
    band.setLeft(0);
    band.setTop(band.top() - 1);
    band.setWidth(width());
    painter.fillRect(band, scheme[cDataViewConfig::OffsetAddressViewBackground]);
    painter.fillRect(l.dataArea().united(l.textArea()), scheme[cDataViewConfig::DataViewBackground]);
    l.paint(painter, rect());
}

void cDataViewContentWidget::resizeEvent(QResizeEvent*) {
    relayout();
}
