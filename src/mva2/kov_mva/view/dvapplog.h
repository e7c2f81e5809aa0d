// kmva::toAppLog: a line for the application's log ("log.message", "log.warning", "log.error"),
// which the message view shows.
#pragma once

namespace kucs {
class cLIMessage;
}

namespace kmva {

class cDVAbstractAppServices;

/// Writes message into the log node "log.<kind>" of app's global form arguments; false when
/// the application has no data-view manager, no such node, or the node refuses the message
/// (a report must not stop its caller: nothing is thrown).
bool toAppLog(cDVAbstractAppServices& app, const char* kind, const kucs::cLIMessage& message) noexcept;

} // namespace kmva
