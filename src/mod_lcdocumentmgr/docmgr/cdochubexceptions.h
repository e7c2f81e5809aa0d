// kdoc::cDocHubExceptions: the throw functions of the document manager.
#pragma once

namespace kstd {
class cAsciiString;
}
namespace kucs {
class cString;
}

namespace kdoc {

/// Static throw functions; none returns. All throw kstd::cRuntimeException.
class cDocHubExceptions {
public:
    /// "Document "%id%" does not exist!" with key.
    [[noreturn]] static void throwDocumentDoesNotExist(const kstd::cAsciiString& key);
    /// "Unable to find document "%s%"!" with key.
    [[noreturn]] static void throwUnableToFindDocument(const kstd::cAsciiString& key);
    /// "No such document (%s)!" with key.
    [[noreturn]] static void throwNoSuchDocument(const kstd::cAsciiString& key);
    /// "Device description "%file%" is not below the database root "%root%"!".
    [[noreturn]] static void throwOutsideDatabase(const kucs::cString& file,
                                                  const kucs::cString& root);
    /// "No document implementation for "%file%"!".
    [[noreturn]] static void throwNoDocumentFactory(const kucs::cString& file);
};

} // namespace kdoc
