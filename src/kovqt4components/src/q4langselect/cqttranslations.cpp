// The translators of Qt code: our classes' texts from the application's locale, Qt's own from
// Qt's catalogue of the locale's language.
#include "kovqt4components/src/q4langselect/cqttranslations.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>

namespace kq4langselect {

cLocaleTranslator::cLocaleTranslator(const kucs::cLILocale& locale) : mLocale(locale) {}

QString cLocaleTranslator::translate(const char* context, const char* sourceText,
                                     const char* /*disambiguation*/, int /*n*/) const {
    if (sourceText == nullptr || (context != nullptr && context[0] == 'Q'))
        return {};
    const kucs::cString* const text = mLocale.lookup(kstd::cAsciiString(sourceText));
    return text != nullptr ? qstr(*text) : QString();
}

cQtTranslations::cQtTranslations(const kucs::cLILocale& locale)
    : mLocale(locale), mOwnTexts(locale) {}

cQtTranslations::~cQtTranslations() { uninstall(); }

void cQtTranslations::uninstall() {
    QCoreApplication::removeTranslator(&mOwnTexts);
    if (mpQtTexts)
        QCoreApplication::removeTranslator(mpQtTexts.get());
}

void cQtTranslations::apply() {
    uninstall();
    mpQtTexts.reset();
    mQtLanguage.clear();
    const QString name = QFileInfo(qstr(mLocale.fileName())).completeBaseName();
    const QLocale language(name);
    if (!name.isEmpty() && language.language() != QLocale::C &&
        language.language() != QLocale::English) {
        auto catalogue = std::make_unique<QTranslator>();
        if (catalogue->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            mpQtTexts = std::move(catalogue);
            mQtLanguage = name;
            QCoreApplication::installTranslator(mpQtTexts.get());
        }
    }
    QCoreApplication::installTranslator(&mOwnTexts);
}

} // namespace kq4langselect
