// The log entries of a caught exception and its history chain.
#include "mod_lcdocumentmgr/hostjobctrl/cexceptionlog.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "lib_progunit/libprogunit/cloggerhandlermodelnode.h"

namespace {

kucs::cLIMessage keyed(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

/// "[<type name> (runtime)]: <text>" as an untranslated message.
kucs::cLIMessage chainLine(const kstd::cAbstractException& e) {
    kstd::cAsciiString line("[");
    line += e.typeName();
    line += e.type() == kstd::cAbstractException::Runtime ? " (runtime)" : " (bug)";
    line += "]: ";
    if (const kucs::cLIMessage* message = e.liMessage()) {
        kstd::cAsciiString text;
        message->untranslated(text);
        line += text;
    } else if (e.what() != nullptr && e.what()[0] != '\0') {
        line += e.what();
    } else {
        line += " --- no message ---";
    }
    kucs::cLIMessage m;
    // The line is bound as a value: "%" in it stays text.
    m << "$KNTR$%line%" << line;
    return m;
}

} // namespace

void logException(cLoggerHandlerModelNode& log, const kstd::cAbstractException& e) {
    const kucs::cLIMessage* top = e.liMessage();
    if (top == nullptr) {
        log.writeMessage("error", keyed("$KTR$Unknown Error."));
        return;
    }
    log.writeMessage("error", *top);
    bool first = true;
    for (const kstd::cAbstractException* at = &e; at != nullptr; at = at->history()) {
        log.writeMessage(first ? "errorIndent" : "error", chainLine(*at));
        first = false;
    }
    log.writeMessage("Unindent", keyed("$KTR$"));
}
