// cKVSHandlerBlockExceptions: the throw functions of the script type MVAHandlerLock.
#pragma once

namespace kstd {
class cAsciiString;
} // namespace kstd

/// Static throw functions; none returns; none carries a source position.
class cKVSHandlerBlockExceptions {
public:
    cKVSHandlerBlockExceptions() = delete;

    /// kstd::cBugException with the key.
    [[noreturn]] static void throwBug(const char* key);
    /// "$KTR$Unsupported type (%type%) for object %oname% passed as argument for
    /// MVAHandlerLock!"
    [[noreturn]] static void throwUnsupported(const kstd::cAsciiString& type,
                                              const kstd::cAsciiString& name);
    /// "$KTR$Object "%name%" given in MVAHandlerLock object list is not a KVS object!"
    [[noreturn]] static void throwNotKVS(const kstd::cAsciiString& name);
    /// "$KTR$Unable to find object "%name%"!"
    [[noreturn]] static void throwNotFound(const kstd::cAsciiString& name);
    /// "$KTR$Object "%path%" does not exist!"
    [[noreturn]] static void throwNoObject(const kstd::cAsciiString& path);
};
