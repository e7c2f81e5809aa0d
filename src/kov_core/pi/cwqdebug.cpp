// Diagnostics of a work queue: the Graphviz graph (cWqDebug::dot) and the status dump that
// cWorkQueue::debugDump writes to the debug output line by line.
#include "kov_core/pi/cwqdebug.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"
#include "kov_core/std/cdatetime.h"
#include "kov_core/std/ctime.h"

#include <charconv>
#include <cstdint>

namespace kpi {

namespace {

constexpr const char* cWqDebugModule = "kov_core/pi/cwqdebug";

/// value as text in the given base (lower-case digits, no prefix).
kstd::cAsciiString number(std::uint64_t value, int base = 10) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits - 1, value, base).ptr;
    *end = '\0';
    return kstd::cAsciiString(digits);
}

/// Milliseconds from now to the work's planned time; 0 when that time has passed.
std::uint64_t msUntilPlanned(const cWork& work, const kstd::cTime& now) {
    return work.plannedTime() > now ? (work.plannedTime() - now).toMSec() : 0;
}

/// A stored UTC time shown as local time of day.
kstd::cAsciiString clockTime(const kstd::cTime& utc) {
    const kstd::cDateTime time(utc, kstd::cDateTime::Utc);
    return kstd::cDateTime::formatString(time.localTime(), kstd::cAsciiString("HH:MM:SS"));
}

/// Writes text and a line feed as one record of the system's debug output.
void record(unsigned int line, const kstd::cAsciiString& text) {
    cDebugStdErr& out = system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cWqDebugModule, line) << text << cAbstractOut::endl
                                           << cAbstractOut::clearDebugMessage();
}

void record(unsigned int line, const char* text) { record(line, kstd::cAsciiString(text)); }

/// The node id of a work: its address in lower-case hexadecimal between double quotes.
kstd::cAsciiString nodeId(const cWork& work) {
    kstd::cAsciiString id("\"");
    id += number(reinterpret_cast<std::uintptr_t>(&work), 16);
    id += '"';
    return id;
}

/// text with double quotes and backslashes escaped for a quoted dot string, so that any
/// name gives a valid graph.
kstd::cAsciiString dotEscaped(const kstd::cAsciiString& text) {
    kstd::cAsciiString escaped;
    for (const char* p = text.c_str(); *p; ++p) {
        if (*p == '"' || *p == '\\')
            escaped += '\\';
        escaped += *p;
    }
    return escaped;
}

/// Appends flag to detail, after ", " when detail is not empty.
void addFlag(kstd::cAsciiString& detail, const char* flag) {
    if (!detail.empty())
        detail += ", ";
    detail += flag;
}

/// The node line of work in a graph of a queue whose running work is current.
kstd::cAsciiString nodeLine(const cWork& work, const cWork* current, const kstd::cTime& now) {
    const char* type = "Unknown";
    kstd::cAsciiString detail;
    switch (work.type()) {
    case cWork::SingleTask:
        type = "Single task";
        detail = "planned in ";
        detail += number(msUntilPlanned(work, now));
        detail += "ms";
        break;
    case cWork::Periodic:
        type = "Periodic";
        detail = number(work.interval());
        // The parenthesis closes the one the label puts around the detail: the rendered
        // label shows two.
        detail += "ms interval)";
        break;
    case cWork::AsynchronousIO:
        type = "Asynchronous I/O";
        break;
    }
    const char* colour = "lightgrey";
    const char* shape = "ellipse";
    if (work.isAmuck()) {
        colour = "red";
        addFlag(detail, "AMUCK");
    } else if (work.isStarted()) {
        colour = "grey";
        addFlag(detail, "Active");
    }
    if (work.isKeep())
        addFlag(detail, "Keep");
    if (&work == current) {
        addFlag(detail, "Current");
        shape = "doubleoctagon";
        colour = "LightSteelBlue";
    }
    if (work.type() == cWork::AsynchronousIO)
        colour = "PapayaWhip";

    kstd::cAsciiString line = nodeId(work);
    line += " [ label=\"";
    line += type;
    line += "\\n";
    line += work.name().empty() ? kstd::cAsciiString("NoName") : dotEscaped(work.name());
    if (!detail.empty()) {
        line += "\\n(";
        line += detail;
        line += ")";
    }
    line += "\",shape=\"";
    line += shape;
    line += "\",style=\"filled\",color=\"";
    line += colour;
    line += "\" ];\n";
    return line;
}

/// The description of a work in the status dump.
kstd::cAsciiString description(const cWork& work, const kstd::cTime& now) {
    kstd::cAsciiString text;
    switch (work.type()) {
    case cWork::SingleTask:
        text = "Single task (planned in ";
        text += number(msUntilPlanned(work, now));
        text += "ms)";
        break;
    case cWork::Periodic:
        text = "Periodic (";
        text += number(work.interval());
        text += "ms interval)";
        break;
    case cWork::AsynchronousIO:
        text = "Asynchronous I/O";
        break;
    default:
        text = "unknown";
        break;
    }
    if (work.isStarted())
        text += " (scheduled)";
    if (work.isKeep())
        text += " (keep)";
    return text;
}

} // namespace

kstd::cAsciiString cWqDebug::dot(cWorkQueue* queue) {
    cWorkQueue& q = queue ? *queue : system().workQueue;
    const kstd::cTime now;
    const cWork* const current = q.current();
    kstd::cAsciiString graph("digraph G {\n");
    for (const kstd::tSharedObject<cWork>& entry : q.jobs()) {
        if (const cWork* work = entry.get())
            graph += nodeLine(*work, current, now);
    }
    for (const kstd::tSharedObject<cWork>& entry : q.jobs()) {
        const cWork* const work = entry.get();
        if (!work || !work->parent())
            continue;
        graph += nodeId(*work->parent());
        graph += " -> ";
        graph += nodeId(*work);
        graph += ";\n";
    }
    graph += "}\n";
    return graph;
}

void cWorkQueue::debugDump() {
    const kstd::cTime now;
    record(__LINE__, "WorkQueue status:");
    if (!mEvents) {
        record(__LINE__, "No event processor!");
    } else {
        kstd::cAsciiString line("Have event object (");
        line += mEvents->isAsynchronous() ? "asynchronous event processor"
                                          : "synchronous event processor";
        line += ")";
        record(__LINE__, line);
    }
    record(__LINE__, "");
    record(__LINE__, "Tasks:");
    for (const kstd::tSharedObject<cWork>& entry : mJobs) {
        cWork* const work = entry.get();
        if (!work) {
            record(__LINE__, " * zero item");
            continue;
        }
        // Once dumped, a work keeps collecting debug data.
        work->enableDebug();
        const cWorkStat& stat = work->statistic();
        kstd::cAsciiString line(" * Work (");
        line += work->name();
        line += ")";
        record(__LINE__, line);
        line = "   * ";
        line += description(*work, now);
        record(__LINE__, line);
        line = "   * Triggered: ";
        line += number(stat.numTriggered());
        line += " / numStarted: ";
        line += number(stat.numStarted());
        record(__LINE__, line);
        if (const cWorkStat::cDebugInfo* info = stat.hasDebugInfo()) {
            if (stat.numStarted() != 0)
                record(__LINE__,
                       kstd::cAsciiString("   * Last start at: ") + clockTime(info->lastStart));
            if (stat.numTriggered() != 0)
                record(__LINE__,
                       kstd::cAsciiString("   * Last triggered: ") + clockTime(info->lastTrigger));
            record(__LINE__, info->enabledTrace);
        }
        record(__LINE__, "");
    }
}

} // namespace kpi
