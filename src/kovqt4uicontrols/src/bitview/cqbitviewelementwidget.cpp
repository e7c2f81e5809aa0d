// The bit view element: the setup's cells painted over the bits of an int64 node, toggled
// with the mouse.
#include "kovqt4uicontrols/src/bitview/cqbitviewelementwidget.h"

#include "kovqt4uicontrols/src/bitview/cqbitviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

using tKind = cKQ4TypedNodeViews::Kind;

namespace {

QColor bitViewColour(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

/// Draws text centred in rect, in the largest size from the painter's font size down that
/// fits; nothing when none does (the loop runs at most the font's size times).
void drawFittedBitViewText(QPainter& painter, const QRect& rect, const QString& text,
                           const QColor& colour) {
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    QFont font = painter.font();
    const bool pixels = font.pixelSize() > 0;
    int size = pixels ? font.pixelSize() : font.pointSize();
    while (size > 0) {
        if (pixels)
            font.setPixelSize(size);
        else
            font.setPointSize(size);
        const QRect bounds = QFontMetrics(font).boundingRect(text);
        if (bounds.width() <= rect.width() && bounds.height() <= rect.height())
            break;
        --size;
    }
    if (size <= 0)
        return;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace

cQBitViewElementWidget::cQBitViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                               kmva::cDVDataViewArgList& args,
                                               kucs::cLILocale& locale,
                                               const kio::cSearchPaths& paths,
                                               const kmva::cQBitViewProperties& properties)
    : QWidget(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAutoFillBackground(false);
    createWidgetProperties(*this, properties);
    bindProperty(mSetup, properties.mSetup);
    notifyViewPropertiesChanged(nullptr);
    probe();
}

cQBitViewElementWidget::~cQBitViewElementWidget() = default;

QSize cQBitViewElementWidget::sizeHint() const { return {80, 60}; }

std::int64_t cQBitViewElementWidget::shownValue() const {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.int64Node();
    return node && views.isReadable() ? node->value() : 0;
}

int cQBitViewElementWidget::bitOf(std::size_t i) const noexcept {
    const std::size_t bit = mCells.size() - 1 - i;
    return bit < 64 ? static_cast<int>(bit) : -1;
}

void cQBitViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    if (nodeViews().bind(node, {tKind::Int64}) == tKind::None)
        return;
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQBitViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    nodePropertiesChanged();
}

void cQBitViewElementWidget::nodePropertiesChanged() { update(); }

void cQBitViewElementWidget::nodeValueChanged() { update(); }

void cQBitViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (!mSetup.reports(changed))
        return;
    const kstd::cAsciiString text = mSetup.value().ascii('?');
    if (mParsed && text == mParsedSetup)
        return;
    mCells = cQBitViewSetup::parse(std::string_view(text.c_str(), text.length()));
    mRects.assign(mCells.size(), QRect());
    mHovered.assign(mCells.size(), false);
    mParsedSetup = text;
    mParsed = true;
    update();
}

void cQBitViewElementWidget::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    const std::size_t n = mCells.size();
    if (w <= 0 || h <= 0 || n == 0)
        return;
    const bool header = std::any_of(mCells.begin(), mCells.end(),
                                    [](const cQBitViewCell& c) { return !c.header.empty(); });
    const bool footer = std::any_of(mCells.begin(), mCells.end(),
                                    [](const cQBitViewCell& c) { return !c.footer.empty(); });
    const int rows = 1 + (header ? 1 : 0) + (footer ? 1 : 0);
    const int headerHeight = header ? h / rows : 1;
    const int footerHeight = footer ? h / rows : 1;
    const int bodyHeight = h - headerHeight - footerHeight;
    // Counted in 64 bits: thousands of cells make the spacing exceed an int.
    const std::int64_t cellWidth64 =
        (std::int64_t(w) - 2 - (std::int64_t(n) - 1) * 2) / std::int64_t(n);
    const int cellWidth = static_cast<int>(std::max<std::int64_t>(cellWidth64, 0));
    const std::int64_t value = shownValue();
    const QColor textDefault = palette().color(QPalette::Text);
    const QColor cellDefault = palette().color(QPalette::Window).darker(150);

    QPainter painter(this);
    int x = 1;
    for (std::size_t i = 0; i < n; ++i) {
        const cQBitViewCell& cell = mCells[i];
        const QRect body(x, headerHeight, cellWidth, bodyHeight);
        mRects[i] = body;
        if (cellWidth > 0) {
            const QColor cellColour =
                cell.hasCellColour ? bitViewColour(cell.cellColour) : cellDefault;
            QColor text = cell.hasTextColour ? bitViewColour(cell.textColour) : textDefault;
            QColor background = cellColour;
            QColor headerText = Qt::black;
            QColor footerText = Qt::black;
            if (mHovered[i]) {
                text = text.lighter(200);
                background = cellColour.lighter(150);
                footerText = Qt::white;
            }
            const int bit = bitOf(i);
            if (bit >= 0 && ((static_cast<std::uint64_t>(value) >> bit) & 1u) != 0) {
                background = cellColour.lighter(180);
                headerText = Qt::white;
            }
            painter.fillRect(body, QBrush(background, Qt::SolidPattern));
            painter.setPen(Qt::white);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(body);
            drawFittedBitViewText(painter, body, QString::fromStdString(cell.name), text);
            drawFittedBitViewText(painter, QRect(x, 0, cellWidth, headerHeight),
                                  QString::fromStdString(cell.header), headerText);
            drawFittedBitViewText(painter, QRect(x, h - footerHeight, cellWidth, footerHeight),
                                  QString::fromStdString(cell.footer), footerText);
        }
        // Past the right edge the remaining cells have no place; x stays put there.
        if (x <= w)
            x += cellWidth + 2;
    }
}

std::ptrdiff_t cQBitViewElementWidget::cellAt(const QPoint& p) const noexcept {
    for (std::size_t i = 0; i < mCells.size(); ++i) {
        if (mCells[i].access == cQBitViewCell::Access::ReadOnly)
            continue;
        if (mRects[i].contains(p))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

void cQBitViewElementWidget::hover(std::ptrdiff_t cell) {
    bool changed = false;
    for (std::size_t i = 0; i < mHovered.size(); ++i) {
        const bool on = static_cast<std::ptrdiff_t>(i) == cell;
        if (mHovered[i] != on) {
            mHovered[i] = on;
            changed = true;
        }
    }
    if (changed)
        update();
}

void cQBitViewElementWidget::mouseMoveEvent(QMouseEvent* event) {
    hover(cellAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void cQBitViewElementWidget::mousePressEvent(QMouseEvent* event) {
    try {
        cKQ4TypedNodeViews& views = nodeViews();
        auto* const node = views.int64Node();
        if (node && !(views.isEnabled() && views.isWritable()))
            return;
        const std::ptrdiff_t cell = cellAt(event->position().toPoint());
        if (cell >= 0 && node) {
            const int bit = bitOf(static_cast<std::size_t>(cell));
            if (bit >= 0) {
                const std::uint64_t bits =
                    static_cast<std::uint64_t>(shownValue()) ^ (std::uint64_t(1) << bit);
                node->object() = static_cast<std::int64_t>(bits);
                submitLater();
            }
        }
        update();
    } catch (...) {
        handleUiException("cQBitViewElementWidget::mousePressEvent");
    }
}

void cQBitViewElementWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    notifyFocused(true);
}

void cQBitViewElementWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    notifyFocused(false);
}
