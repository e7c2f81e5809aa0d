// The log entries of a caught exception and its history chain.
#include "mod_lcdocumentmgr/hostjobctrl/cexceptionlog.h"

#include "kov_app/cabstractkovapp.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/clilocale.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"

namespace {

kucs::cLIMessage keyed(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

/// The text of one exception of a chain for the user: its message (translated where it is
/// shown), else its C text; never the class that carried it.
kucs::cLIMessage chainLine(const kstd::cAbstractException& e) {
    if (const kucs::cLIMessage* message = e.liMessage())
        return *message;
    if (e.what() != nullptr && e.what()[0] != '\0') {
        kucs::cLIMessage m;
        // Bound as a value: "%" in it stays text.
        m << "$KNTR$%line%" << kstd::cAsciiString(e.what());
        return m;
    }
    return keyed("$KTR$(no reason given)");
}

} // namespace

void logException(cLoggerHandlerModelNode& log, const kstd::cAbstractException& e,
                  const kucs::cString& document) {
    const kucs::cLIMessage* top = e.liMessage();
    if (top == nullptr) {
        log.writeMessage("error", keyed("$KTR$Unknown Error."));
        return;
    }
    if (document.length() == 0) {
        log.writeMessage("error", *top);
    } else {
        kucs::cLIMessage titled;
        titled << "$KTR$%document%: %message%" << document
               << kpi::system().app().liLocale().translate(*top);
        log.writeMessage("error", titled);
    }
    // The causes, indented below it.
    bool first = true;
    for (const kstd::cAbstractException* at = e.history(); at != nullptr; at = at->history()) {
        log.writeMessage(first ? "errorIndent" : "error", chainLine(*at));
        first = false;
    }
    if (!first)
        log.writeMessage("Unindent", keyed("$KTR$"));
}
