// kq4langselect::cQtTranslations: the language of the texts Qt code asks for. Texts of our
// own classes (tr(...), QCoreApplication::translate) come from the application's locale; Qt's
// own dialogs and buttons come from Qt's translation catalogue of the locale's language.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace kucs {
class cLILocale;
}

namespace kq4langselect {

/// Answers QCoreApplication::translate from a locale (borrowed; it must outlive this object):
/// the key is the source text as it stands, so "%1" of a Qt text stays for QString::arg.
/// Contexts of Qt's own classes (starting with "Q") are left to Qt's catalogue. A text the
/// locale lacks gives the null string, so Qt shows the source text. Cost: one table lookup
/// per locale of the fallback chain.
class cLocaleTranslator : public QTranslator {
public:
    explicit cLocaleTranslator(const kucs::cLILocale& locale);

    [[nodiscard]] QString translate(const char* context, const char* sourceText,
                                    const char* disambiguation, int n) const override;
    [[nodiscard]] bool isEmpty() const override { return false; }

private:
    const kucs::cLILocale& mLocale;
};

/// Owns the two translators and keeps them installed in the application (there must be one)
/// while it lives. apply() installs them anew, which sends every widget a LanguageChange
/// event. Main thread only. Not copyable.
class cQtTranslations {
public:
    explicit cQtTranslations(const kucs::cLILocale& locale);
    cQtTranslations(const cQtTranslations&) = delete;
    cQtTranslations& operator=(const cQtTranslations&) = delete;
    ~cQtTranslations();

    /// Qt's catalogue for the language named by the locale file's base name ("de" for
    /// gui/lang/de.lng), from Qt's translations folder; none for English, for a name that
    /// names no language, or when the catalogue is not installed. Then installs both
    /// translators again.
    void apply();
    /// The language whose Qt catalogue is loaded ("de"), or empty for none.
    [[nodiscard]] const QString& qtLanguage() const noexcept { return mQtLanguage; }

private:
    void uninstall();

    const kucs::cLILocale& mLocale;
    cLocaleTranslator mOwnTexts;
    std::unique_ptr<QTranslator> mpQtTexts;
    QString mQtLanguage;
};

} // namespace kq4langselect
