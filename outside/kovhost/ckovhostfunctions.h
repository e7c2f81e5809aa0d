// The headless host's own script functions: "print" for progress lines and "selectRow",
// which picks a tree row as a view would, since the host has no view to click in.
#pragma once

class cAbstractKovApp;

namespace ksl {
class cInterpreter;
}

/// Adds to interpreter:
/// - print(...): the arguments' texts, joined, as one line on standard output;
/// - selectRow(node, text): in the tree-view node named by node (a form parameter or root
///   model path, resolved through app's global argument list, e.g.
///   "ProgUnitMgr.Ctrl.Search.ProgUnitTree"), makes the first row in depth-first order whose
///   first cell reads text (untranslated) the current row and submits the node's properties;
///   returns whether a row was found. A missing node or one of another type throws a
///   runtime error naming the node.
/// app must outlive the interpreter.
void addKovHostFunctions(ksl::cInterpreter& interpreter, cAbstractKovApp& app);
