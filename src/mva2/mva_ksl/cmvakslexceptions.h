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
    /// kstd::cBugException with the key ("$KTR$Not an cKVSIntType!" and the like).
    [[noreturn]] static void throwWrongKind(const char* key);
};
