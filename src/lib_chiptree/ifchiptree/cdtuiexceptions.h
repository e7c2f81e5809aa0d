// cDTUIExceptions: the throw functions of the device-tree interface library.
#pragma once

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with a
/// translatable message and no source location.
class cDTUIExceptions {
public:
    /// "Device-tree row with %count% level indices, at most 10!": a serialized row that
    /// announces more level indices than a row holds.
    [[noreturn]] static void throwTooManyLevels(unsigned int count);
};
