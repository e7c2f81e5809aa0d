// cProgUnitExceptions: the throw functions of the programmer-device interface and the
// host's device object.
#pragma once

namespace kstd {
class cAbstractException;
}

/// Static throw functions; none returns. The exceptions carry no source location.
class cProgUnitExceptions {
public:
    /// kstd::cRuntimeException "Incompatible interface!" whose cause is a
    /// kstd::cRuntimeException "Try update firmware on device!" with cause linked below it.
    [[noreturn]] static void throwIncompatibleInterface(const kstd::cAbstractException& cause);
    /// kstd::cRuntimeException "Can not get component object.".
    [[noreturn]] static void throwNoComponent();
};
