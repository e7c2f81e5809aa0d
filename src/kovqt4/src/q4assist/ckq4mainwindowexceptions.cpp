// The throw functions of the main window.
#include "kovqt4/src/q4assist/ckq4mainwindowexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

[[noreturn]] void throwRuntime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cKQ4MainWindowExceptions::throwMDIProvider() {
    throwRuntime("$KTR$KQ4MainWidget is configured to work as MDI provider! Please use /mdi as "
                 "dock!");
}

void cKQ4MainWindowExceptions::throwNotMDIProvider() {
    throwRuntime("$KTR$KQ4MainWidget is not configured to work as MDI provider!");
}

void cKQ4MainWindowExceptions::throwUnsupportedForm() {
    throwRuntime("$KTR$MainWindow does not support requested form !");
}
