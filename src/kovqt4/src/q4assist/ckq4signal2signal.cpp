// The Qt-signal-to-framework-signal bridge.
#include "kovqt4/src/q4assist/ckq4signal2signal.h"

#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"

cKQ4Signal2Signal::cKQ4Signal2Signal(QObject* parent) : QObject(parent) {
    sigChanged.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cKQ4Signal2Signal::~cKQ4Signal2Signal() = default;

void cKQ4Signal2Signal::changed() {
    try {
        sigChanged();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cKQ4Signal2Signal::changed");
    }
}
