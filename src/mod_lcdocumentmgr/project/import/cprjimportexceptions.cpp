// The throw functions of project import.
#include "cprjimportexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kdoc {

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& m) { throw kstd::cRuntimeException(m, nullptr, 0); }

[[noreturn]] void raise(const kucs::cLIMessage& m, const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(m, nullptr, 0);
    e.link(cause);
    throw e;
}

} // namespace

void cPrjImportExceptions::throwArchived() {
    raise(kucs::cLIMessage() << "$KTR$Archived projects not supported yet!");
}

void cPrjImportExceptions::throwInvalidProjectFile(const kstd::cAbstractException& cause) {
    raise(kucs::cLIMessage() << "$KTR$Invalid project file!", cause);
}

void cPrjImportExceptions::throwNotAProjectFile(const kucs::cString& file) {
    raise(kucs::cLIMessage() << "$KTR$\"%file%\" is not a project file!" << file);
}

void cPrjImportExceptions::throwProjectEndsEarly(const kucs::cString& file,
                                                 unsigned long long byte) {
    raise(kucs::cLIMessage() << "$KTR$\"%file%\" is damaged (it ends early at byte %byte%)!"
                             << file << static_cast<std::uint64_t>(byte));
}

void cPrjImportExceptions::throwProjectDamaged(const kucs::cString& file,
                                               const kucs::cString& reason) {
    raise(kucs::cLIMessage() << "$KTR$\"%file%\" is damaged (%reason%)!" << file << reason);
}

void cPrjImportExceptions::throwNoSuchBuffer(const kstd::cAsciiString& name) {
    raise(kucs::cLIMessage() << "$KTR$Buffer object \"%name%\" does not exist in document!"
                             << name);
}

void cPrjImportExceptions::throwUnknownBufferMode(const kstd::cAsciiString& mode) {
    raise(kucs::cLIMessage() << "$KTR$Unknown or unsupported buffer type (\"%type%\") in project!"
                             << mode);
}

void cPrjImportExceptions::throwOddAddress(const kstd::cAsciiString& name, std::uint32_t page) {
    raise(kucs::cLIMessage()
          << "$KTR$Odd address information for buffer %name% / page %page% in project file!" << name
          << page);
}

void cPrjImportExceptions::throwOddSize(const kstd::cAsciiString& name, std::uint32_t page) {
    raise(kucs::cLIMessage()
          << "$KTR$Odd size information for buffer %name% / page %page% in project file!" << name
          << page);
}

void cPrjImportExceptions::throwOddBitmapSize(const kstd::cAsciiString& name, std::uint32_t page) {
    raise(kucs::cLIMessage() << "$KTR$Odd size information for page bitmap in buffer %name% / "
                                "page %page% in project file!"
                             << name << page);
}

void cPrjImportExceptions::throwUnableToRestoreObject(const kstd::cAsciiString& name,
                                                      const kstd::cAbstractException& cause) {
    raise(kucs::cLIMessage() << "$KTR$Unable to restore object %name%!" << name, cause);
}

void cPrjImportExceptions::throwScriptOutsideDatabase(const kucs::cString& script,
                                                      const kucs::cString& path,
                                                      const kucs::cString& root) {
    raise(kucs::cLIMessage() << "$KTR$Project script \"%script%\" resolves to \"%path%\", which "
                                "is not below the database root \"%root%\"!"
                             << script << path << root);
}

void cPrjImportExceptions::throwReferenceFileMissing(const kucs::cString& file,
                                                     const kstd::cAsciiString& name) {
    raise(kucs::cLIMessage() << "$KTR$Buffer file \"%file%\" of buffer %name% does not exist!"
                             << file << name);
}

void cPrjImportExceptions::throwNoDocumentScript() {
    throw kstd::cBugException(kucs::cLIMessage() << "$KTR$No document script!", nullptr, 0);
}

void cPrjImportExceptions::throwNoNewDocumentName() {
    throw kstd::cBugException(
        kucs::cLIMessage()
            << "$KTR$setNewDocumentName() has never been called with a sufficient name!",
        nullptr, 0);
}

void cPrjImportExceptions::throwScriptTimeout(const char* what, std::uint32_t milliseconds) {
    raise(kucs::cLIMessage() << "$KTR$The document script of the imported project did not "
                                "answer within %ms% ms (%what%)!"
                             << milliseconds << what);
}

void cPrjImportExceptions::throwImportFailed(const kucs::cString& message) {
    raise(kucs::cLIMessage() << "$KTR$Project import failed! (%s%!)" << message);
}

} // namespace kdoc
