// The 64-bit spin box: range, saturating steps, validation and typed input.
#include "kovqt4/src/q4assist/ckq4spinbox64.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

namespace {

/// value + steps × step without overflow, limited to [lo, hi].
qint64 steppedValue(qint64 value, int steps, qint64 step, qint64 lo, qint64 hi) {
    qint64 delta = 0;
    if (__builtin_mul_overflow(static_cast<qint64>(steps), step, &delta))
        return steps > 0 ? hi : lo;
    qint64 sum = 0;
    if (__builtin_add_overflow(value, delta, &sum))
        return delta > 0 ? hi : lo;
    return std::clamp(sum, lo, hi);
}

} // namespace

cKQ4SpinBox64::cKQ4SpinBox64(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(QString::number(mValue));
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (keyboardTracking())
            interpretText(false);
    });
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { interpretText(true); });
}

cKQ4SpinBox64::~cKQ4SpinBox64() = default;

void cKQ4SpinBox64::setValue(qint64 value) {
    const qint64 clamped = std::clamp(value, mMinimum, mMaximum);
    const QString text = QString::number(clamped);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
    if (clamped == mValue)
        return;
    mValue = clamped;
    Q_EMIT valueChanged(mValue);
}

void cKQ4SpinBox64::setRange(qint64 minimum, qint64 maximum) {
    mMinimum = minimum;
    mMaximum = std::max(minimum, maximum);
    setValue(mValue);
    updateGeometry();
}

void cKQ4SpinBox64::stepBy(int steps) {
    if (mStep <= 0)
        return;
    setValue(steppedValue(mValue, steps, mStep, mMinimum, mMaximum));
    lineEdit()->selectAll();
}

QValidator::State cKQ4SpinBox64::validate(QString& input, int&) const {
    const QString text = input.trimmed();
    if (text.isEmpty() || ((text == "-") && mMinimum < 0) || ((text == "+") && mMaximum >= 0))
        return QValidator::Intermediate;
    // Digits and one leading sign only (toLongLong would also take blanks and a "0x").
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == '-' || c == '+')))
            return QValidator::Invalid;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return QValidator::Invalid; // beyond 64 bits
    return value >= mMinimum && value <= mMaximum ? QValidator::Acceptable
                                                  : QValidator::Intermediate;
}

void cKQ4SpinBox64::fixup(QString& input) const { input = QString::number(mValue); }

void cKQ4SpinBox64::interpretText(bool final) {
    QString text = lineEdit()->text();
    int pos = 0;
    if (validate(text, pos) == QValidator::Acceptable) {
        const qint64 value = text.trimmed().toLongLong();
        if (value != mValue) {
            mValue = value;
            Q_EMIT valueChanged(mValue);
        }
        if (!final)
            return;
    }
    if (final)
        setValue(mValue);
}

QAbstractSpinBox::StepEnabled cKQ4SpinBox64::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    StepEnabled enabled = StepNone;
    if (mValue < mMaximum)
        enabled |= StepUpEnabled;
    if (mValue > mMinimum)
        enabled |= StepDownEnabled;
    return enabled;
}

QSize cKQ4SpinBox64::hintFor(QSize base) const {
    const QFontMetrics metrics(font());
    const int text = std::max(metrics.horizontalAdvance(QString::number(mMinimum)),
                              metrics.horizontalAdvance(QString::number(mMaximum)));
    base.rwidth() += text;
    return base;
}

QSize cKQ4SpinBox64::sizeHint() const { return hintFor(QAbstractSpinBox::sizeHint()); }

QSize cKQ4SpinBox64::minimumSizeHint() const {
    return hintFor(QAbstractSpinBox::minimumSizeHint());
}
