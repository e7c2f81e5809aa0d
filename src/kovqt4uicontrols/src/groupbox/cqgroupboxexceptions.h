// cQGroupBoxExceptions: the throw function of the group box element.
#pragma once

namespace kstd {
class cAsciiString;
}

/// Static throw functions; none returns.
class cQGroupBoxExceptions {
public:
    /// kstd::cRuntimeException "Node type "<type>" not supported for groupbox! Supported
    /// types are bool and void!".
    [[noreturn]] static void throwNodeTypeNotSupported(const kstd::cAsciiString& type);
};
