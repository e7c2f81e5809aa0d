// The progress bar element: an integer node painted as a bar, an error or a busy band, with
// the percentage or a label fitted into it.
#include "kovqt4uicontrols/src/progress/cqpbviewelementwidget.h"

#include "kovqt4/src/q4assist/q4kmv/qkmvgeneric/ckq4basicwidgetproperties.h"
#include "kovqt4/src/q4assist/qstr.h"
#include "kovqt4uicontrols/src/progress/cqpbviewproperties.h"
#include "mva2/kov_mva/view/tdvnodeview.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

using tKind = cKQ4TypedNodeViews::Kind;

cQPBViewElementWidget::cQPBViewElementWidget(QWidget* parent, kmva::cDVAbstractDataViewMgr& mgr,
                                             kmva::cDVDataViewArgList& args,
                                             kucs::cLILocale& locale,
                                             const kio::cSearchPaths& paths,
                                             const cQPBViewProperties& properties)
    : QWidget(parent), cKQ4ElementView(properties.mModel.value(), args, mgr, locale, paths) {
    createWidgetProperties(*this, properties);
    probe();
    bindProperty(mLabel, properties.mLabel);
    bindProperty(mTranslateLabel, properties.mTranslateLabel);
    bindProperty(mIncreaseFont, properties.mIncreaseFont);
    bindProperty(mShowPercentLavel, properties.mShowPercentLavel);
    bindProperty(mBackgroundColor, properties.mBackgroundColor);
    notifyViewPropertiesChanged(nullptr);
}

cQPBViewElementWidget::~cQPBViewElementWidget() = default;

QSize cQPBViewElementWidget::minimumSizeHint() const { return {24, 22}; }

QColor cQPBViewElementWidget::colorFromText(const kucs::cString& text) {
    const QColor black(0, 0, 0);
    if (text.length() <= 1)
        return black;
    const kstd::cAsciiString ascii = text.ascii('?');
    const char* digits = ascii.c_str();
    std::size_t n = ascii.length();
    if (n > 6) {
        ++digits;
        --n;
    }
    // At most 16 digits fit the number.
    if (n > 16)
        return black;
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = digits[i];
        unsigned int digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned int>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned int>(c - 'A' + 10);
        else
            return black;
        number = number << 4 | digit;
    }
    if (n < 6)
        number <<= 8;
    if (n < 4)
        number <<= 8;
    return QColor(static_cast<int>((number >> 16) & 0xff), static_cast<int>((number >> 8) & 0xff),
                  static_cast<int>(number & 0xff), 255);
}

void cQPBViewElementWidget::nodeValid(kmva::cAbstractNodeUI& node) {
    if (nodeViews().bind(node, {tKind::Int64}) == tKind::None)
        return;
    nodePropertiesChanged();
    nodeValueChanged();
}

void cQPBViewElementWidget::nodeInvalid() {
    nodeViews().reset();
    nodePropertiesChanged();
    stopBusy();
}

void cQPBViewElementWidget::nodePropertiesChanged() {
    update();
    const cKQ4TypedNodeViews& views = nodeViews();
    setEnabled(views.int64Node() && views.isReadable() && views.isEnabled() && views.isWritable());
}

void cQPBViewElementWidget::nodeValueChanged() {
    const cKQ4TypedNodeViews& views = nodeViews();
    const auto* const node = views.int64Node();
    // An unreadable node changes nothing (its value would raise the not-readable error).
    if (!node || !views.isReadable())
        return;
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(node->value()));
    if (v > 100) {
        if (!mpBusyTimer) {
            mpBusyTimer = new QTimer(this);
            connect(mpBusyTimer, &QTimer::timeout, this, &cQPBViewElementWidget::uiSltTimer);
            mBusyPosition = 0;
            mBusyStep = 4;
            mpBusyTimer->start(cBusyInterval);
        }
    } else {
        stopBusy();
    }
    update();
}

void cQPBViewElementWidget::notifyViewPropertiesChanged(
    const kmva::cDVAbstractModelElementView* changed) {
    if (mBackgroundColor.reports(changed))
        mBackground = colorFromText(mBackgroundColor.value());
    update();
}

void cQPBViewElementWidget::stopBusy() {
    delete mpBusyTimer;
    mpBusyTimer = nullptr;
}

void cQPBViewElementWidget::uiSltTimer() {
    mBusyPosition += mBusyStep;
    if (mBusyPosition >= 100) {
        mBusyStep = -mBusyStep;
        mBusyPosition = 100;
    }
    if (mBusyPosition <= 0) {
        mBusyStep = -mBusyStep;
        mBusyPosition = 0;
    }
    update();
}

QString cQPBViewElementWidget::barText(int percent, bool showPercent) const {
    QString text = mTranslateLabel.value() ? translated(mLabel.value()) : qstr(mLabel.value());
    if (text.isEmpty() && showPercent)
        text = QString::number(percent) + QLatin1Char('%');
    return text;
}

int cQPBViewElementWidget::fitText(int start, const QString& text, QRect& box, QFont& font,
                                   int limit) {
    const bool pixels = font.pixelSize() > 0;
    auto setSize = [&font, pixels](int size) {
        if (pixels)
            font.setPixelSize(size);
        else
            font.setPointSize(size);
    };
    if (text.isEmpty()) {
        setSize(1);
        return 1;
    }
    QFont probe = font;
    auto fits = [&](int size) {
        if (pixels)
            probe.setPixelSize(size);
        else
            probe.setPointSize(size);
        const QRect b = QFontMetrics(probe).boundingRect(text);
        return std::abs(b.right()) + std::abs(b.left()) < box.width() &&
               std::abs(b.top()) + std::abs(b.bottom()) < box.height();
    };
    int size = 1;
    if (start != 0) {
        size = start;
        while (size >= 1 && !fits(size))
            --size;
        if (size < 1)
            return 0;
    }
    while (fits(size + 1) && (limit == 0 || size + 1 <= limit))
        ++size;
    setSize(size);
    box = QFontMetrics(font).boundingRect(text);
    return size;
}

void cQPBViewElementWidget::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, w, h), mBackground);
    painter.setPen(QColor(255, 255, 255));
    painter.drawRect(QRect(0, 0, w, h));

    const auto* const node = nodeViews().int64Node();
    int p = 0;
    try {
        // The stored value, without the readability check.
        if (node)
            p = static_cast<std::int32_t>(static_cast<std::uint32_t>(node->object()));
    } catch (...) {
        handleUiException("cQPBViewElementWidget::paintEvent");
    }
    if (h <= 2)
        return;
    const bool busy = mpBusyTimer != nullptr;
    bool error = false;
    if (busy) {
        const int s = w / 3;
        const int x0 = (w - s - 1) * mBusyPosition / 100;
        const int floor = mBackground.blue();
        int step = 255 / std::max(s / 3, 1);
        if (step == 0)
            step = 1;
        int level = floor;
        for (int i = 0; i < s; ++i) {
            if (i < s / 3)
                level += step;
            if (i >= s - s / 3)
                level -= step;
            level = std::max(std::min(level, 255), floor);
            painter.setPen(QColor(level, level, level));
            painter.drawLine(x0 + i + 2, 1, x0 + i + 2, h);
        }
    } else {
        QColor bar(80, 80, 120);
        if (p < 0) {
            p = 100;
            bar = QColor(80, 0, 0);
            error = true;
        }
        const int barWidth = p >= 0 && p <= 100 ? (w - 1) * p / 100 : 0;
        painter.fillRect(QRect(1, 1, barWidth, h - 1), bar);
    }

    const QString text = barText(p, node && !error && !busy);
    if (w <= 10 || h <= 5 || !mShowPercentLavel.value())
        return;
    const cKQ4BasicWidgetProperties* const basic = widgetProperties();
    int base = basic ? static_cast<int>(std::clamp<std::int64_t>(basic->fontSize(), 0, 1000)) : 0;
    if (base == 0) {
        base = font().pixelSize();
        if (base < 1)
            base = font().pointSize();
    }
    int start = mFontSize;
    int limit = 0;
    if (!mIncreaseFont.value()) {
        mFontSize = base;
        start = base;
        limit = base;
    }
    QRect box(0, 0, w - 10, h);
    QFont fitted = font();
    mFontSize = fitText(start, text, box, fitted, limit);
    // Nothing fits: no text.
    if (mFontSize == 0)
        return;
    const int x = 5 + ((w - 5) - box.width()) / 2;
    const int y = ((h - box.height()) / 2) - box.top();
    painter.setFont(fitted);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(QPoint(x, y), text);
}
