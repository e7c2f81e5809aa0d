// kpi::cWorkExceptions: the throw functions of works, work queues and their events and
// asynchronous-I/O data, and the error that stands for a failure of unknown kind in an
// action.
#pragma once

namespace kstd {
class cAsciiString;
class cRuntimeException;
} // namespace kstd

namespace kpi {

/// Static throw functions of the work-queue area; none returns.
class cWorkExceptions {
public:
    /// cBugException "Work does not own asynchronous I/O data!" (no source, line 0).
    [[noreturn]] static void throwNoAIOData();
    /// cBugException "Asynchronous I/O data does not have file descriptor information!".
    [[noreturn]] static void throwNoFDAIOData();
    /// cBugException "Stopping amuck work "<name>"!".
    [[noreturn]] static void throwAmuckWork(const kstd::cAsciiString& name);
    /// cBugException "No process event manager for workqueue!".
    [[noreturn]] static void throwNoProcessEvents();
    /// cOSErrorException for a failed wait on descriptors ("poll") with the system's code.
    [[noreturn]] static void throwPollFailed(int code);

    /// The cRuntimeException "Error performing work <name>!" (no source, line 0) that is
    /// handed to error handlers in place of an exception of unknown kind.
    [[nodiscard]] static kstd::cRuntimeException workError(const kstd::cAsciiString& name);
};

} // namespace kpi
