// kdoc::cDocumentExceptions: the throw functions of documents and their script functions.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd

namespace kdoc {

/// Static throw functions; none returns. All throw kstd::cRuntimeException.
class cDocumentExceptions {
public:
    /// "Unable to start document script." caused by cause.
    [[noreturn]] static void throwUnableToStartScript(const kstd::cAbstractException& cause);
    /// "The type ("%type%") of element "%name%" is not supported here. Sorry.".
    [[noreturn]] static void throwUnsupportedElement(const kstd::cAsciiString& typeName,
                                                     const kstd::cAsciiString& name);
    /// "No such buffer "%name%" in document %doc%!".
    [[noreturn]] static void throwNoSuchBuffer(const kstd::cAsciiString& name,
                                               const kstd::cAsciiString& document);
    /// "The second parameter must be a physical or logical buffer object. (Not %s%!".
    [[noreturn]] static void throwNotABufferObject(const kstd::cAsciiString& typeName);
};

} // namespace kdoc
