// kp::cProcessExceptions: the throw functions of the process objects.
#pragma once

namespace kp {

/// Static throw functions of the process objects; none returns.
class cProcessExceptions {
public:
    /// cBugException "Never use process data for more than one process!" (no source,
    /// line 0).
    [[noreturn]] static void throwProcessDataInUse();
};

} // namespace kp
