// Helpers of the designer's access-key tests: Qt's translation from the shipped German locale
// file, and the faults of the access keys (keyfaults.h).
#pragma once

#include "../../gui/keyfaults.h"
#include "../../support/testpaths.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <QCoreApplication>
#include <QTranslator>
#include <string>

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

} // namespace kaccesskeytest
