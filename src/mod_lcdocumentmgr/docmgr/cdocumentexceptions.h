// kdoc::cDocumentExceptions: the throw functions of documents and their script functions.
#pragma once

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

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
    /// "There is no current device to take.".
    [[noreturn]] static void throwNoCurrentDevice();
    /// "The current device %device% is lost.".
    [[noreturn]] static void throwCurrentDeviceLost(const kucs::cString& device);
    /// "The current device %device% cannot program %document%: it takes devices of the types
    /// %types%.".
    [[noreturn]] static void throwDeviceCannotServe(const kucs::cString& device,
                                                    const kucs::cString& document,
                                                    const kucs::cString& types);
    /// "%document% still has its device %device%.".
    [[noreturn]] static void throwDeviceStillThere(const kucs::cString& document,
                                                   const kucs::cString& device);
};

} // namespace kdoc
