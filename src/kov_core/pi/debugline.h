// One-line writes to the platform's debug output.
#pragma once

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractout.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

namespace kpi {

/// Writes text and then each value (any item the debug output takes) as one debug line
/// tagged with unit and line, under the stream's lock. A line the filter drops costs no
/// formatting: the values are not written at all (paint and update paths rely on it).
template <class... V>
void debugLine(const char* unit, unsigned int line, const char* text, const V&... value) {
    cDebugStdErr& out = system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    if (out.dropsLinesOf(unit))
        return;
    cAbstractOut& o = out.debugMessage(unit, line) << text;
    ((o << value), ...);
    o << "\n" << cAbstractOut::clearDebugMessage();
}

} // namespace kpi
