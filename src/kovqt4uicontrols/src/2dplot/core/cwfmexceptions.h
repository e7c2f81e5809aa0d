// cWFMExceptions: the throw functions of the plot screen's objects.
#pragma once

/// Static throw functions; none returns.
class cWFMExceptions {
public:
    /// kstd::cRuntimeException with the key "$KTR$No last event!": an event list without
    /// events was asked for its last one.
    [[noreturn]] static void throwNoLastEvent();
};
