// cKQ4SpinBox64: a spin box over signed 64-bit values, for nodes whose values do not fit
// the int of QSpinBox.
#pragma once

#include <QAbstractSpinBox>
#include <QtGlobal>

/// Shows and edits a qint64 in [minimum, maximum] (default 0 to 99, step 1) as a decimal
/// text. Steps saturate at the limits instead of overflowing. valueChanged is emitted for
/// every change of the value: by setValue, by setRange clamping it, by a step and by typing
/// (on every acceptable keystroke while keyboardTracking is on, else when editing finishes).
/// Main thread only.
class cKQ4SpinBox64 : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit cKQ4SpinBox64(QWidget* parent = nullptr);
    ~cKQ4SpinBox64() override;

    [[nodiscard]] qint64 value() const noexcept { return mValue; }
    [[nodiscard]] qint64 minimum() const noexcept { return mMinimum; }
    [[nodiscard]] qint64 maximum() const noexcept { return mMaximum; }
    [[nodiscard]] qint64 singleStep() const noexcept { return mStep; }

    /// value clamped to the range; shown at once.
    void setValue(qint64 value);
    /// A maximum below the minimum is taken as the minimum; the value is clamped into it.
    void setRange(qint64 minimum, qint64 maximum);
    /// A step of 0 or less disables stepping.
    void setSingleStep(qint64 step) noexcept { mStep = step; }

    /// Steps by steps × singleStep, saturating at the limits.
    void stepBy(int steps) override;
    /// Acceptable: a decimal number in range; Intermediate: empty, a lone sign, or a number
    /// out of range; Invalid: anything else.
    QValidator::State validate(QString& input, int& pos) const override;
    /// Replaces input with the text of the current value.
    void fixup(QString& input) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    void valueChanged(qint64 value);

protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;

private:
    /// Takes the value of the text when it is acceptable; else, when final, shows the value
    /// again.
    void interpretText(bool final);
    /// The widest of the texts of minimum and maximum added to the base's hint.
    [[nodiscard]] QSize hintFor(QSize base) const;

    qint64 mValue = 0;
    qint64 mMinimum = 0;
    qint64 mMaximum = 99;
    qint64 mStep = 1;
};
