// The texts a window shows and those of them that a locale file translates but that reach the
// screen as their untranslated key: whole ("Vertical Box") or as a longer part of a message
// ("…, line 1: record cut short: …").
#pragma once

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStringList>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kuntranslated {

/// text as the user reads it: access-key marks and a menu entry's shortcut column removed,
/// rich text as plain text, white space simplified.
inline QString readable(QString text) {
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        text.truncate(tab);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out.simplified();
}

/// The entries of a locale file ("key" = "text" lines, include "file" lines read in place)
/// and what they tell about texts on the screen.
class cLocaleTexts {
public:
    /// Reads the file at path; false when it cannot be read.
    bool load(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        static const QRegularExpression entry(
            QStringLiteral(R"re(^"((?:[^"\\]|\\.)*)"\s*=\s*"((?:[^"\\]|\\.)*)"\s*$)re"));
        static const QRegularExpression include(QStringLiteral(R"re(^include\s+"([^"]+)")re"));
        static const QRegularExpression name(QStringLiteral(R"re(^Name\s*=\s*"([^"]*)")re"));
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (const QRegularExpressionMatch m = entry.match(line); m.hasMatch())
                add(unescaped(m.captured(1)), unescaped(m.captured(2)));
            else if (const QRegularExpressionMatch i = include.match(line); i.hasMatch())
                (void)load(QFileInfo(path).dir().filePath(i.captured(1)));
            else if (const QRegularExpressionMatch n = name.match(line);
                     n.hasMatch() && mName.isEmpty())
                mName = n.captured(1);
        }
        return true;
    }

    /// The language's own name ("Deutsch").
    [[nodiscard]] const QString& name() const noexcept { return mName; }
    [[nodiscard]] bool empty() const noexcept { return mWhole.empty(); }
    /// Some keys with their texts, for telling whether the locale is the one in use.
    [[nodiscard]] std::vector<std::pair<QString, QString>> samples(std::size_t count) const {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& [key, text] : mRaw) {
            if (out.size() == count)
                break;
            if (!key.contains(QLatin1Char('%')) && readable(key) != readable(text))
                out.emplace_back(key, text);
        }
        return out;
    }

    /// Why shown is an untranslated text, or empty when it is not: it is a key whose text
    /// differs, or it holds a part of one (three words or more, outside its placeholders)
    /// that its text does not hold.
    [[nodiscard]] QString fault(const QString& shown) const {
        const QString text = readable(shown);
        if (text.isEmpty())
            return {};
        if (const auto it = mWhole.find(text); it != mWhole.end())
            return QStringLiteral("untranslated \"%1\" (\"%2\")").arg(text, it->second);
        for (const auto& [part, key] : mParts)
            if (text.contains(part))
                return QStringLiteral("untranslated part \"%1\" of \"%2\" in \"%3\"")
                    .arg(part, key, text);
        return {};
    }

private:
    static QString unescaped(const QString& text) {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            out += text[i] == QLatin1Char('\\') && i + 1 < text.size() ? text[++i] : text[i];
        return out;
    }

    void add(const QString& key, const QString& text) {
        mRaw.emplace_back(key, text);
        const QString shownKey = readable(key);
        const QString shownText = readable(text);
        if (shownKey == shownText)
            return;
        static const QRegularExpression placeholder(QStringLiteral("%\\w+%|%\\d"));
        if (!key.contains(placeholder))
            mWhole.emplace(shownKey, shownText);
        // The longest piece between placeholders that names something in words.
        QString longest;
        for (const QString& piece : shownKey.split(placeholder)) {
            const QString p = piece.trimmed();
            if (p.size() > longest.size() && p.count(QLatin1Char(' ')) >= 2)
                longest = p;
        }
        if (longest.size() >= 16 && !shownText.contains(longest))
            mParts.emplace_back(longest, shownKey);
    }

    QString mName;
    std::vector<std::pair<QString, QString>> mRaw;
    std::unordered_map<QString, QString> mWhole;
    std::vector<std::pair<QString, QString>> mParts;
};

/// Adds the texts of the item views' headers and items of model below parent (at most limit
/// items in all).
inline void addModelTexts(const QAbstractItemModel& model, const QModelIndex& parent,
                          QStringList& out, int& limit) {
    for (int row = 0; row < model.rowCount(parent) && limit > 0; ++row)
        for (int column = 0; column < model.columnCount(parent) && limit > 0; ++column, --limit) {
            const QModelIndex index = model.index(row, column, parent);
            out << index.data(Qt::DisplayRole).toString() << index.data(Qt::ToolTipRole).toString();
            if (column == 0 && model.hasChildren(index))
                addModelTexts(model, index, out, limit);
        }
}

/// The texts of actions (entries, their tool tips) and of their submenus.
inline void addActionTexts(const QList<QAction*>& actions, QStringList& out) {
    for (const QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        out << action->text() << action->toolTip() << action->statusTip();
        if (const QMenu* const sub = action->menu())
            addActionTexts(sub->actions(), out);
    }
}

/// Whether w lists data rather than texts of the GUI: a file dialog's lists of files, folders
/// and places, the form designer's tree of data models (names and values of nodes).
inline bool listsData(const QWidget& w) {
    for (const QWidget* p = &w; p != nullptr; p = p->parentWidget())
        if (p->inherits("cQModelViewTreeWidget"))
            return true;
    if (qobject_cast<const QAbstractItemView*>(&w) == nullptr &&
        (qobject_cast<const QComboBox*>(&w) == nullptr ||
         w.objectName() == QLatin1String("fileTypeCombo")))
        return false;
    for (const QWidget* p = w.parentWidget(); p != nullptr; p = p->parentWidget())
        if (qobject_cast<const QFileDialog*>(p) != nullptr)
            return true;
    return false;
}

/// The texts window shows: its title, its menus, and those of every part it shows (lists of
/// data left out).
inline QStringList shownTexts(QWidget& window) {
    QStringList out{window.windowTitle()};
    if (auto* const menu = qobject_cast<QMenu*>(&window))
        addActionTexts(menu->actions(), out);
    int limit = 5000;
    for (QWidget* const w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || listsData(*w))
            continue;
        out << w->toolTip() << w->statusTip();
        if (auto* const bar = qobject_cast<QMenuBar*>(w))
            addActionTexts(bar->actions(), out);
        else if (auto* const button = qobject_cast<QAbstractButton*>(w))
            out << button->text();
        else if (auto* const label = qobject_cast<QLabel*>(w))
            out << label->text();
        else if (auto* const box = qobject_cast<QGroupBox*>(w))
            out << box->title();
        else if (auto* const tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                out << tabs->tabText(i) << tabs->tabToolTip(i);
        } else if (auto* const combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                out << combo->itemText(i);
        } else if (auto* const line = qobject_cast<QLineEdit*>(w))
            out << line->placeholderText();
        else if (qobject_cast<QDockWidget*>(w) != nullptr || qobject_cast<QMdiSubWindow*>(w))
            out << w->windowTitle();
        else if (auto* const bar2 = qobject_cast<QStatusBar*>(w))
            out << bar2->currentMessage();
        else if (auto* const view = qobject_cast<QAbstractItemView*>(w);
                 view != nullptr && view->model() != nullptr &&
                 qobject_cast<QHeaderView*>(w) == nullptr) {
            const QAbstractItemModel& model = *view->model();
            for (int column = 0; column < model.columnCount(); ++column)
                out << model.headerData(column, Qt::Horizontal).toString();
            addModelTexts(model, view->rootIndex(), out, limit);
        }
    }
    out.removeAll(QString());
    out.removeDuplicates();
    return out;
}

} // namespace kuntranslated
