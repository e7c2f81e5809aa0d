// kpi::cWqDebug: the Graphviz graph of a work queue, for showing or saving how its works
// stand and who created whom. The status dump of a queue (cWorkQueue::debugDump) is
// written by cwqdebug.cpp as well.
#pragma once

#include "kov_core/std/casciistring.h"

namespace kpi {

class cWorkQueue;

/// Carries the graph function; has no data.
class cWqDebug {
public:
    /// The graph of queue, or of the main queue of kpi::system() when queue is null, in
    /// the dot language: one node per non-empty entry of the work list, in list order,
    /// labelled with the work's kind, name ("NoName" when empty) and plan, shaped and
    /// coloured by its state; then one edge from the parent to each work that has one.
    /// Node ids are the works' addresses. Quotes and backslashes of names are escaped.
    /// Reads the queue only. Linear in the number of entries.
    [[nodiscard]] static kstd::cAsciiString dot(cWorkQueue* queue);
};

} // namespace kpi
