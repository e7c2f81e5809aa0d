// The application-wide handler of exceptions caught at Qt-facing entry points, and its
// default that reports them on the debug output.
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"

#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"

#include <exception>

namespace {

cKQ4ExceptionHandler* gpHandler = nullptr;

/// Writes the exception in flight to the debug output.
void report(const char* where) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    try {
        throw;
    } catch (const kstd::cAbstractException& e) {
        out.debugMessage(__FILE_NAME__, __LINE__) << where << ": exception caught\n"
                                             << kpi::cAbstractOut::clearDebugMessage();
        e.dump();
    } catch (const std::exception& e) {
        out.debugMessage(__FILE_NAME__, __LINE__) << where << ": exception caught: " << e.what() << "\n"
                                             << kpi::cAbstractOut::clearDebugMessage();
    } catch (...) {
        out.debugMessage(__FILE_NAME__, __LINE__) << where << ": exception of unknown type caught\n"
                                             << kpi::cAbstractOut::clearDebugMessage();
    }
}

} // namespace

cKQ4ExceptionHandler::~cKQ4ExceptionHandler() {
    if (gpHandler == this)
        gpHandler = nullptr;
}

cKQ4ExceptionHandler* cKQ4ExceptionHandler::install(cKQ4ExceptionHandler* handler) noexcept {
    cKQ4ExceptionHandler* const previous = gpHandler;
    gpHandler = handler;
    return previous;
}

cKQ4ExceptionHandler* cKQ4ExceptionHandler::installed() noexcept { return gpHandler; }

void cKQ4ExceptionHandler::handleCurrent(const char* where) noexcept {
    if (gpHandler) {
        gpHandler->handleException(where);
        return;
    }
    try {
        report(where);
    } catch (...) {
        // The debug output failed too: nothing is left to tell.
    }
}
