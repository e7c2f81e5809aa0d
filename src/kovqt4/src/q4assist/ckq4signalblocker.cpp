// The signal-blocking scope guard.
#include "kovqt4/src/q4assist/ckq4signalblocker.h"

#include <QObject>

cKQ4SignalBlocker::cKQ4SignalBlocker(QObject& object) : mpObject(&object) {
    mpObject->blockSignals(true);
}

cKQ4SignalBlocker::~cKQ4SignalBlocker() { mpObject->blockSignals(false); }
