// The hex view's go-to dialog.
#include "lib_q4hexedit/viewplugin/element/cqhexgotodialog.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

/// value in upper-case hex, at least digits long, with "0x".
QString hexText(std::uint64_t value, int digits) {
    return QStringLiteral("0x") +
           QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

const char* const cOutsideBuffer =
    "$KTR$The address %address% lies outside the buffer (%first% .. %last%).";
const char* const cOutsideView =
    "$KTR$The address %address% lies outside the range this view shows (%first% .. %last%).";

} // namespace

cQHexGotoDialog::cQHexGotoDialog(QWidget* parent, const kucs::cLILocale& locale,
                                 std::uint64_t current, std::uint64_t lastCell, bool wholeBuffer)
    : QDialog(parent), mLocale(locale), mLastCell(lastCell), mbWholeBuffer(wholeBuffer),
      mpField(new QLineEdit(this)), mpRefusal(new QLabel(this)) {
    auto text = [&](const char* key) { return qstr(mLocale.translate(kstd::cAsciiString(key))); };
    setWindowTitle(text("$KTR$Go to address"));
    setModal(true);
    const int digits = static_cast<int>(QString::number(lastCell, 16).size());
    auto* const label = new QLabel(text("$KTR$&Address (hex):"), this);
    label->setBuddy(mpField);
    mpField->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(0[xX])?[0-9A-Fa-f]{1,16}")), mpField));
    mpField->setText(QString::number(current, 16).toUpper().rightJustified(digits, QLatin1Char('0')));
    mpField->selectAll();
    // The whole address shows, with room for "0x" and the frame.
    mpField->setMinimumWidth(mpField->fontMetrics().horizontalAdvance(
                                 QString(digits + 4, QLatin1Char('W'))));
    mpRefusal->setWordWrap(true);
    mpRefusal->hide();
    auto* const buttons = new QDialogButtonBox(this);
    QPushButton* const go = buttons->addButton(text("$KTR$&Go"), QDialogButtonBox::AcceptRole);
    go->setDefault(true);
    (void)buttons->addButton(text("$KTR$&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &cQHexGotoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &cQHexGotoDialog::reject);
    connect(mpField, &QLineEdit::textEdited, mpRefusal, &QLabel::hide);
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(mpField);
    layout->addWidget(mpRefusal);
    layout->addWidget(buttons);
    // The refusal wraps within the dialog's width instead of widening it.
    mpRefusal->setMinimumWidth(mpField->minimumWidth());
}

void cQHexGotoDialog::accept() {
    QString typed = mpField->text().trimmed();
    if (typed.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        typed.remove(0, 2);
    bool ok = false;
    const std::uint64_t cell = typed.toULongLong(&ok, 16);
    if (ok && cell <= mLastCell) {
        mCell = cell;
        QDialog::accept();
        return;
    }
    const int digits = static_cast<int>(QString::number(mLastCell, 16).size());
    kucs::cLIMessage message;
    message << (mbWholeBuffer ? cOutsideBuffer : cOutsideView)
            << qstr(ok ? hexText(cell, digits) : mpField->text()) << qstr(hexText(0, digits))
            << qstr(hexText(mLastCell, digits));
    mpRefusal->setText(qstr(mLocale.translate(message)));
    mpRefusal->show();
    // Tall enough for the wrapped refusal.
    layout()->activate();
    resize(width(), qMax(height(), layout()->totalHeightForWidth(width())));
    mpField->setFocus();
    mpField->selectAll();
}
