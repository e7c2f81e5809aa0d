// The faults of the access keys a user meets: a button, menu entry or field label without a
// key, a letter used twice in one window or menu.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

namespace kaccesskeytest {

/// The letter a text underlines, in lower case; null when it has none ("&&" is no key).
inline QChar accessKey(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        ++i;
    }
    return {};
}

/// The widget that stands after w in the layout that holds it: the field of its row in a
/// form layout, the next column in a grid, the next item in a box; null when none.
inline QWidget* nextInLayout(const QWidget& w) {
    const QWidget* const parent = w.parentWidget();
    if (parent == nullptr)
        return nullptr;
    for (const QLayout* const layout : parent->findChildren<QLayout*>()) {
        const int at = layout->indexOf(&w);
        if (at < 0)
            continue;
        if (const auto* const form = qobject_cast<const QFormLayout*>(layout)) {
            int row = -1;
            QFormLayout::ItemRole role{};
            form->getItemPosition(at, &row, &role);
            const QLayoutItem* const item = form->itemAt(row, QFormLayout::FieldRole);
            return role == QFormLayout::LabelRole && item != nullptr ? item->widget() : nullptr;
        }
        if (const auto* const grid = qobject_cast<const QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(at, &row, &column, &rows, &columns);
            const QLayoutItem* const item = grid->itemAtPosition(row, column + columns);
            return item != nullptr ? item->widget() : nullptr;
        }
        const QLayoutItem* const item = layout->itemAt(at + 1);
        return item != nullptr ? item->widget() : nullptr;
    }
    return nullptr;
}

/// Whether label names a field: it has a buddy, or the widget after it takes the focus by Tab
/// (an entry, not a button or a text shown).
inline bool labelsAField(const QLabel& label) {
    if (label.buddy() != nullptr)
        return true;
    const QWidget* const next = nextInLayout(label);
    return next != nullptr && (next->focusPolicy() & Qt::TabFocus) != 0 &&
           qobject_cast<const QAbstractButton*>(next) == nullptr &&
           qobject_cast<const QLabel*>(next) == nullptr;
}

/// The faults of the access keys shown in dialog (hidden parts left out), beside those of
/// others (a menu bar's titles), one line each: a button with words but no key, a label of a
/// field (its text ends with ':' and it labelsAField) without key or buddy, a letter used
/// twice.
inline std::vector<std::string> accessKeyFaults(const QWidget& dialog,
                                                const QStringList& others = {}) {
    std::vector<std::string> faults;
    std::map<QChar, std::vector<std::string>> used;
    const auto take = [&](const QString& text, bool needed) {
        const QChar key = accessKey(text);
        if (!key.isNull())
            used[key].push_back(text.toStdString());
        else if (needed)
            faults.push_back("no key: " + text.toStdString());
    };
    for (const QString& text : others)
        take(text, false);
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog))
            take(button->text(),
                 button->text().contains(QRegularExpression(QStringLiteral("\\w\\w"))));
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&dialog))
            continue;
        const bool field = label->text().endsWith(QLatin1Char(':')) && labelsAField(*label);
        take(label->text(), field);
        if ((field || !accessKey(label->text()).isNull()) && label->buddy() == nullptr)
            faults.push_back("no field: " + label->text().toStdString());
    }
    for (const auto& [key, texts] : used)
        if (texts.size() > 1) {
            std::string line = "shared key:";
            for (const std::string& text : texts)
                line += " " + text;
            faults.push_back(line);
        }
    return faults;
}

/// The faults of the access keys of the entries actions (of a menu bar or a menu titled
/// title) and of their submenus, one line each: an entry with words but no key, a letter used
/// twice in one menu. Separators, hidden entries and, unless disabledToo, disabled entries
/// that open no submenu (headings) are left out.
inline std::vector<std::string> menuKeyFaults(const QList<QAction*>& actions, const QString& title,
                                              bool disabledToo = true) {
    std::vector<std::string> faults;
    std::map<QChar, std::vector<std::string>> used;
    const QRegularExpression words(QStringLiteral("\\p{L}\\p{L}"));
    for (const QAction* const action : actions) {
        if (action->isSeparator() || !action->isVisible() ||
            (!disabledToo && !action->isEnabled() && action->menu() == nullptr))
            continue;
        const QString text = action->text();
        const QChar key = accessKey(text);
        if (!key.isNull())
            used[key].push_back(text.toStdString());
        else if (text.contains(words))
            faults.push_back("no key: " + title.toStdString() + " > " + text.toStdString());
        if (const QMenu* const sub = action->menu()) {
            const std::vector<std::string> inner =
                menuKeyFaults(sub->actions(), title + " > " + text, disabledToo);
            faults.insert(faults.end(), inner.begin(), inner.end());
        }
    }
    for (const auto& [key, texts] : used)
        if (texts.size() > 1) {
            std::string line = "shared key in " + title.toStdString() + ":";
            for (const std::string& text : texts)
                line += " " + text;
            faults.push_back(line);
        }
    return faults;
}

} // namespace kaccesskeytest
