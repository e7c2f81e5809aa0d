// The digits of the integer edit's number base.
#include "kovqt4uicontrols/src/intedit/cdecimalvalidator.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/ucs/cstring.h"
#include "kovqt4/src/q4assist/qstr.h"

#include <algorithm>

cDecimalValidator::cDecimalValidator(unsigned int base, QObject* parent) : QValidator(parent) {
    const unsigned int digits = std::clamp(base, 2u, 16u);
    for (unsigned int i = 0; i < digits; ++i) {
        if (i < 10) {
            mAllowed += QLatin1Char(static_cast<char>('0' + i));
        } else {
            mAllowed += QLatin1Char(static_cast<char>('a' + i - 10));
            mAllowed += QLatin1Char(static_cast<char>('A' + i - 10));
        }
    }
}

cDecimalValidator::~cDecimalValidator() = default;

QValidator::State cDecimalValidator::validate(QString& text, int& pos) const {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!mAllowed.contains(c)) {
            pos = i;
            return Invalid;
        }
        if (c.isLower())
            text[i] = c.toUpper();
    }
    return Acceptable;
}

void cDecimalValidator::fixup(QString& text) const {
    text = text.toUpper();
    int pos = 0;
    while (validate(text, pos) != Acceptable)
        text.remove(pos, 1);
    kpi::cAbstractOut& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(&out.mutex());
    out.debugMessage("kovqt4uicontrols/intedit", __LINE__)
        << "s = " << qstr(text).ascii('?') << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}
