// cMVAKSLExceptions: the throw functions of the model/view script binding, so that a check
// costs one line at its call site.
#pragma once

namespace kstd {
class cAsciiString;
} // namespace kstd

/// Static throw functions; none returns. All raise their exception without a
/// source position.
class cMVAKSLExceptions {
public:
    cMVAKSLExceptions() = delete;

    /// "$KTR$<operation>() not valid until bind() has been called."
    [[noreturn]] static void throwNotBound(const char* operation);
    /// "$KTR$No such model descripted by view parameter %x%!" with the name.
    [[noreturn]] static void throwNoModelByParameter(const kstd::cAsciiString& name);
    /// "$KTR$The view parameter "%prm%" is not set!" with the name.
    [[noreturn]] static void throwParameterNotSet(const kstd::cAsciiString& name);
    /// "$KTR$Invalid constructor parameters for creating an object of %name%!" with the
    /// type name.
    [[noreturn]] static void throwInvalidConstructorParameters(const kstd::cAsciiString& name);
    /// kstd::cRuntimeException with the key alone.
    [[noreturn]] static void throwRuntime(const char* key);
    /// kstd::cRuntimeException with the key and value for its placeholder.
    [[noreturn]] static void throwRuntime(const char* key, const kstd::cAsciiString& value);
    /// kstd::cBugException with the key and value for its placeholder.
    [[noreturn]] static void throwBug(const char* key, const kstd::cAsciiString& value);
    /// kstd::cBugException with the key ("$KTR$Not an cKVSIntType!" and the like).
    [[noreturn]] static void throwWrongKind(const char* key);
};
