// logException: how the host job control and the resource controls of a document report a
// caught exception in the application log, as a short block of log entries.
#pragma once

#include "kov_core/ucs/cstring.h"

class cLoggerHandlerModelNode;

namespace kstd {
class cAbstractException;
}

/// Writes e through log: without a translatable message only "$KTR$Unknown Error." under
/// "error". Otherwise its message under "error" (with a document's title: "<document>: "
/// before it, the message in the application's language of the moment), then one line per
/// cause of its chain (its message, else its plain text, else "(no reason given)"; never the
/// class that carried it), the first under "errorIndent" and every further one under "error",
/// and after causes the empty message "$KTR$" under "Unindent". Failures of the log pass to
/// the caller. Cost: one write per exception of the chain.
void logException(cLoggerHandlerModelNode& log, const kstd::cAbstractException& e,
                  const kucs::cString& document = kucs::cString());
