// The row record of the message view.
#include "kovqt4components/src/qmod_q4msgpane/cloggeritem.h"

#include <utility>

namespace kq4msgpane {

cLoggerItem::cLoggerItem()
    : arrivalTime(kstd::cTime(std::uint64_t{0}), kstd::cDateTime::Utc),
      targetTime(kstd::cTime(std::uint64_t{0}), kstd::cDateTime::Utc) {}

void cLoggerItem::swap(cLoggerItem& other) {
    message.swap(other.message);
    std::swap(level, other.level);
    arrivalTime.swap(other.arrivalTime);
    targetTime.swap(other.targetTime);
    std::swap(lineNumber, other.lineNumber);
    std::swap(fileName, other.fileName);
    std::swap(runningNumber, other.runningNumber);
    std::swap(indentationLevel, other.indentationLevel);
    std::swap(source, other.source);
}

} // namespace kq4msgpane
