// Access keys for menu entries made from names.
#include "kovqt4components/src/q4kmvdialogeditor/qdialogeditorwidget/menuaccesskeys.h"

namespace kformdesigner {

QString withAccessKey(const QString& text, QString& used, char preferred) {
    QString entry = text;
    entry.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const auto freeAt = [&](qsizetype at) {
        const QChar c = entry[at];
        return c.unicode() < 0x80 && c.isLetter() && !used.contains(c, Qt::CaseInsensitive);
    };
    qsizetype at = -1;
    if (preferred != 0)
        for (qsizetype i = 0; i < entry.size() && at < 0; ++i)
            if (entry[i].toUpper() == QLatin1Char(preferred) && freeAt(i))
                at = i;
    for (qsizetype i = 0; i < entry.size() && at < 0; ++i)
        if (freeAt(i))
            at = i;
    if (at < 0)
        return entry;
    used += entry[at].toUpper();
    return entry.insert(at, QLatin1Char('&'));
}

} // namespace kformdesigner
