// cDecimalValidator: the validator of the integer edit: only the digits of the edit's number
// base may be typed, and letters become capitals.
#pragma once

#include <QString>
#include <QValidator>

/// Holds the text of the allowed characters; a Qt child of its edit. Main thread only.
class cDecimalValidator : public QValidator {
    Q_OBJECT

public:
    /// The digits of base (2 to 16; others are clamped): "01" for 2, "0123456789" for 10,
    /// with "aA" to "fF" added above 10.
    cDecimalValidator(unsigned int base, QObject* parent);
    ~cDecimalValidator() override;

    /// The allowed characters.
    [[nodiscard]] const QString& allowed() const noexcept { return mAllowed; }

    /// Acceptable when every character is allowed (lower-case letters are turned into
    /// capitals in text); else Invalid with pos at the first character that is not.
    State validate(QString& text, int& pos) const override;
    /// Capitals, then removes the characters that validate refuses, one at a time.
    void fixup(QString& text) const override;

private:
    QString mAllowed;
};
