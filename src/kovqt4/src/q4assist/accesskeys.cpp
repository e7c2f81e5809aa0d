// Access keys for the entries of a menu that have none and for Qt's file dialog.
#include "kovqt4/src/q4assist/accesskeys.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QString>
#include <utility>

namespace {

/// The lower-case letter text underlines ("&&" is none), or a null character.
QChar keyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

} // namespace

void giveAccessKeys(QMenu& menu) {
    const QList<QAction*> actions = menu.actions();
    QString used;
    for (const QAction* const action : actions)
        if (const QChar key = keyOf(action->text()); !key.isNull())
            used += key;
    for (QAction* const action : actions) {
        QString text = action->text();
        if (action->isSeparator() || !keyOf(text).isNull())
            continue;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar key = text[i].toLower();
            // "&&" shows one "&": the letter after it is no key of its own.
            if (text[i] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            if (!key.isLetterOrNumber() || used.contains(key) ||
                QStringLiteral("gjpqy").contains(text[i]))
                continue;
            used += key;
            text.insert(i, QLatin1Char('&'));
            action->setText(text);
            break;
        }
    }
}

void giveAccessKeys(QFileDialog& dialog) {
    const auto text = [](const char* key) {
        return QCoreApplication::translate("cKQ4StdFileDialog", key);
    };
    dialog.setLabelText(QFileDialog::LookIn, text("&Look in:"));
    dialog.setLabelText(QFileDialog::FileType, text("Files of &type:"));
    dialog.setLabelText(QFileDialog::Reject, text("&Cancel"));
    for (const auto& [label, field] :
         {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"}}) {
        auto* const shown = dialog.findChild<QLabel*>(QLatin1String(label));
        auto* const buddy = dialog.findChild<QWidget*>(QLatin1String(field));
        if (shown != nullptr && buddy != nullptr)
            shown->setBuddy(buddy);
    }
}
