// kdoc::cPrjImportExceptions: the throw functions of project import.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

namespace kdoc {

/// Static throw functions; none returns. kstd::cRuntimeException unless said otherwise.
class cPrjImportExceptions {
public:
    /// "Archived projects not supported yet!".
    [[noreturn]] static void throwArchived();
    /// "Invalid project file!" with cause linked.
    [[noreturn]] static void throwInvalidProjectFile(const kstd::cAbstractException& cause);
    /// ""%file%" is not a project file!".
    [[noreturn]] static void throwNotAProjectFile(const kucs::cString& file);
    /// ""%file%" is damaged (it ends early at byte %byte%)!".
    [[noreturn]] static void throwProjectEndsEarly(const kucs::cString& file,
                                                   unsigned long long byte);
    /// ""%file%" is damaged (%reason%)!".
    [[noreturn]] static void throwProjectDamaged(const kucs::cString& file,
                                                 const kucs::cString& reason);
    /// "Buffer object "%name%" does not exist in document!".
    [[noreturn]] static void throwNoSuchBuffer(const kstd::cAsciiString& name);
    /// "Unknown or unsupported buffer type ("%type%") in project!".
    [[noreturn]] static void throwUnknownBufferMode(const kstd::cAsciiString& mode);
    /// "Odd address information for buffer %name% / page %page% in project file!".
    [[noreturn]] static void throwOddAddress(const kstd::cAsciiString& name, std::uint32_t page);
    /// "Odd size information for buffer %name% / page %page% in project file!".
    [[noreturn]] static void throwOddSize(const kstd::cAsciiString& name, std::uint32_t page);
    /// "Odd size information for page bitmap in buffer %name% / page %page% in project
    /// file!".
    [[noreturn]] static void throwOddBitmapSize(const kstd::cAsciiString& name, std::uint32_t page);
    /// "Unable to restore object %name%!" with cause linked.
    [[noreturn]] static void throwUnableToRestoreObject(const kstd::cAsciiString& name,
                                                        const kstd::cAbstractException& cause);
    /// "Project script "%script%" resolves to "%path%", which is not below the database
    /// root "%root%"!".
    [[noreturn]] static void throwScriptOutsideDatabase(const kucs::cString& script,
                                                        const kucs::cString& path,
                                                        const kucs::cString& root);
    /// "Buffer file "%file%" of buffer %name% does not exist!".
    [[noreturn]] static void throwReferenceFileMissing(const kucs::cString& file,
                                                       const kstd::cAsciiString& name);
    /// kstd::cBugException "No document script!".
    [[noreturn]] static void throwNoDocumentScript();
    /// kstd::cBugException "setNewDocumentName() has never been called with a sufficient
    /// name!".
    [[noreturn]] static void throwNoNewDocumentName();
    /// "The document script of the imported project did not answer within %ms% ms (%what%)!".
    [[noreturn]] static void throwScriptTimeout(const char* what, std::uint32_t milliseconds);
    /// "Project import failed! (%s%!)" with the message.
    [[noreturn]] static void throwImportFailed(const kucs::cString& message);
};

} // namespace kdoc
