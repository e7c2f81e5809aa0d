// logException: how the host job control and the resource controls of a document report a
// caught exception in the application log, as a short block of log entries.
#pragma once

class cLoggerHandlerModelNode;

namespace kstd {
class cAbstractException;
}

/// Writes e through log: without a translatable message only "$KTR$Unknown Error." under
/// "error". Otherwise its message under "error", then one line per cause of its chain (its
/// message, else its plain text, else "(no reason given)"; never the class that carried it),
/// the first under "errorIndent" and every further one under "error", and after causes the
/// empty message "$KTR$" under "Unindent". Failures of the log pass to the caller. Cost: one
/// write per exception of the chain.
void logException(cLoggerHandlerModelNode& log, const kstd::cAbstractException& e);
