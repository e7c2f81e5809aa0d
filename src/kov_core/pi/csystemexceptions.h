// kpi::cSystemExceptions: the throw functions of the system singleton.
#pragma once

namespace kpi {

/// Static throw functions; none returns.
class cSystemExceptions {
public:
    cSystemExceptions() = delete;

    /// kstd::cBugException "No application object set!" without source location.
    [[noreturn]] static void throwNoApplication();
};

} // namespace kpi
