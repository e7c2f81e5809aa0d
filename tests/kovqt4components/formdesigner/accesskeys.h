// Helpers of the designer's access-key tests: Qt's translation from the shipped German locale
// file, and the faults of the access keys of a dialog and of menus.
#pragma once

#include "../../support/testpaths.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <map>
#include <string>
#include <vector>

namespace kaccesskeytest {

/// Answers Qt's translation from the shipped German locale file while it lives.
class cGermanTexts : public QTranslator {
public:
    cGermanTexts() {
        mLocale.loadFromFile(kucs::cString(
            (std::string(KOV_TEST_PATH("KOV_SOURCE_DIR")) + "/data/gui/lang/de.lng").c_str()));
        QCoreApplication::installTranslator(this);
    }
    cGermanTexts(const cGermanTexts&) = delete;
    cGermanTexts& operator=(const cGermanTexts&) = delete;
    ~cGermanTexts() override { QCoreApplication::removeTranslator(this); }
    QString translate(const char*, const char* source, const char*, int) const override {
        const kucs::cString* const text = mLocale.lookup(kstd::cAsciiString(source));
        return text != nullptr ? qstr(*text) : QString();
    }
    [[nodiscard]] bool isEmpty() const override { return false; }

private:
    kucs::cLILocale mLocale;
};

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

/// The faults of the access keys shown in dialog (hidden parts left out), beside those of
/// others (a menu bar's titles), one line each: a button with words but no key, a label of a
/// field (its text ends with ':') without key or buddy, a letter used twice.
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
        const bool field = label->text().endsWith(QLatin1Char(':'));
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
