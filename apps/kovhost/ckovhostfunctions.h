// The headless host's own script functions: "print" for progress lines, "selectRow",
// which picks a tree row as a view would, since the host has no view to click in, and what
// a job reports without a view: the clock, hex text and what a buffer holds.
#pragma once

#include "kov_core/ucs/cstring.h"

#include <cstdint>

class cAbstractKovApp;

namespace ksl {
class cInterpreter;
}

/// How a script ends its own run: the receiver of exit and failurePrefix.
class cKovHostScriptEnd {
public:
    virtual ~cKovHostScriptEnd() = default;
    /// The script called exit(code, message).
    virtual void exitRequested(std::int64_t code, const kucs::cString& message) = 0;
    /// The script called failurePrefix(text).
    virtual void setFailurePrefix(const kucs::cString& text) = 0;
};

/// Adds to interpreter:
/// - print(...): the arguments' texts, joined, as one line on standard output;
/// - selectRow(node, text): in the tree-view node named by node (a form parameter or root
///   model path, resolved through app's global argument list, e.g.
///   "ProgUnitMgr.Ctrl.Search.ProgUnitTree"), makes the first row in depth-first order whose
///   first cell reads text (untranslated) the current row and submits the node's properties;
///   returns whether a row was found. A missing node or one of another type throws a
///   runtime error naming the node;
/// - mappedBytes(node): the number of mapped bytes of the buffer node named by node;
/// - firstMappedAddress(node, from): the first mapped address at or above from of that
///   buffer, -1 when there is none;
/// - loadFile(node, file), saveFile(node, file): the buffer of that buffer node replaced by
///   the buffer file, or written into it, in the format the formats library chooses from
///   the file's name, then (loadFile) its content; loadFile refuses a file of no known kind
///   (saying how to name its format) and one without data (with the reader's reason), and
///   writes each warning of the reader ("kovhost: warning: <file>, line <n>: ...") to
///   standard error;
/// - msecs(): milliseconds since the functions were added, from a steady clock;
/// - hex(value, digits): "0x" and value in upper-case hex digits, at least digits of them.
/// - exit(code [, message]): hands code and message to end, then ends the script with an
///   error that no try statement of the script catches;
/// - failurePrefix(text): hands text to end, which puts it before the error that may end
///   the script;
/// - rowText(node, column): the untranslated text of that cell of the current row of the
///   tree-view node, empty when the row has no such cell;
/// - byteSum(node): the sum of the mapped bytes of that buffer, modulo 2^32;
/// A node that is missing or no buffer node, and an address outside 32 bits, throw a
/// runtime error naming them. The errors of the buffer functions and of exit are not script
/// values: no try statement catches them, and they reach the host with all their causes.
/// app and end must outlive the interpreter.
void addKovHostFunctions(ksl::cInterpreter& interpreter, cAbstractKovApp& app,
                         cKovHostScriptEnd& end);
