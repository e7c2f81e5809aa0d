// The QString conversions: Unicode text through UTF-8, 8-bit text as Latin-1.
#include "kovqt4/src/q4assist/qstr.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cconstcstringref.h"
#include "kov_core/ucs/cendecutf8.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"

#include <QByteArray>
#include <QString>
#include <cstring>

QString qstr(const kucs::cString& s) {
    kucs::cString::tByteArray bytes;
    kucs::cEnDecUTF8().encode(s, bytes);
    if (bytes.empty())
        return QString("");
    return QString::fromUtf8(bytes.data(false), static_cast<qsizetype>(bytes.size()));
}

QString qstr(const kstd::cAsciiString& s) {
    const char* const text = s.c_str();
    return QString::fromLatin1(text, static_cast<qsizetype>(std::strlen(text)));
}

QString displayText(const QString& text) {
    if (text.size() <= cDisplayTextLimit)
        return text;
    qsizetype cut = cDisplayTextLimit;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

QString qstrDisplay(const kucs::cString& s) {
    if (s.length() <= static_cast<unsigned int>(cDisplayTextLimit))
        return qstr(s);
    // One code point more than is shown, so that the cut below sees the text is longer.
    kucs::cString head;
    (void)head.append(s.data(), static_cast<unsigned int>(cDisplayTextLimit) + 1);
    return displayText(qstr(head));
}

kucs::cString qstr(const QString& s) {
    const QByteArray bytes = s.toUtf8();
    kucs::cString result;
    if (bytes.isEmpty())
        return result;
    const kstd::cConstCStringRef proxy(bytes.constData(), static_cast<unsigned int>(bytes.size()));
    kucs::cEnDecUTF8().decode(kucs::cString::tConstByteRef(proxy, 0), result);
    return result;
}

QString qstrTranslated(const kucs::cLILocale& locale, const kucs::cString& text) {
    const kstd::cAsciiString key = text.ascii('?');
    if (text != key)
        return qstr(text);
    return qstr(locale.translate(key));
}
