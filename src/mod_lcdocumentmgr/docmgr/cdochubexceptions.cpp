// The throw functions of the document manager.
#include "cdochubexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"

namespace kdoc {

namespace {

[[noreturn]] void raise(const kucs::cLIMessage& m) { throw kstd::cRuntimeException(m, nullptr, 0); }

} // namespace

void cDocHubExceptions::throwDocumentDoesNotExist(const kstd::cAsciiString& key) {
    raise(kucs::cLIMessage() << "$KTR$Document \"%id%\" does not exist!" << key);
}

void cDocHubExceptions::throwUnableToFindDocument(const kstd::cAsciiString& key) {
    raise(kucs::cLIMessage() << "$KTR$Unable to find document \"%s%\"!" << key);
}

void cDocHubExceptions::throwNoSuchDocument(const kstd::cAsciiString& key) {
    raise(kucs::cLIMessage() << "$KTR$No such document (%s)!" << key);
}

void cDocHubExceptions::throwOutsideDatabase(const kucs::cString& file, const kucs::cString& root) {
    raise(kucs::cLIMessage() << "$KTR$Device description \"%file%\" is not below the database "
                                "root \"%root%\"!"
                             << file << root);
}

void cDocHubExceptions::throwNoDocumentFactory(const kucs::cString& file) {
    raise(kucs::cLIMessage() << "$KTR$No document implementation for \"%file%\"!" << file);
}

void cDocHubExceptions::throwResourceFileOutside(const kstd::cAsciiString& name,
                                                 const kucs::cString& fileName) {
    raise(kucs::cLIMessage()
          << "$KTR$Resource file \"%filename%\" of resource \"%name%\" lies outside the "
             "document's folders!"
          << fileName << name);
}

void cDocHubExceptions::throwFileNameWithoutObject() {
    throw kstd::cBugException(
        kucs::cLIMessage()
            << "$KTR$cKslResourceData::fileName() without valid script object called!",
        nullptr, 0);
}

void cDocHubExceptions::throwResourceNotFound(const kstd::cAsciiString& name) {
    raise(kucs::cLIMessage() << "$KTR$Resource \"%name%\" not found." << name);
}

void cDocHubExceptions::throwInvalidResourceType(const kstd::cAsciiString& name) {
    raise(kucs::cLIMessage() << "$KTR$Resource \"%name%\" is an invalid type." << name);
}

void cDocHubExceptions::throwResourceFileNotFound(const kstd::cAsciiString& name,
                                                  const kucs::cString& fileName) {
    raise(kucs::cLIMessage() << "$KTR$Resource file (%s% / %filename%) not found!" << name
                             << fileName);
}

void cDocHubExceptions::throwNoBufferObject(const kstd::cAsciiString& typeName) {
    raise(kucs::cLIMessage() << "$KTR$No physical or logical buffer object. (Not %s%!" << typeName);
}

void cDocHubExceptions::throwNoCrc16ForParam(const kstd::cAsciiString& name) {
    raise(kucs::cLIMessage() << "$KTR$Can not calculate checksum CRC16 for Param resource "
                                "\"%name%\"."
                             << name);
}

void cDocHubExceptions::throwNoChecksumForBuffer(const kstd::cAsciiString& name) {
    raise(kucs::cLIMessage() << "$KTR$Can not calculate checksum for buffer resource \"%name%\"."
                             << name);
}

void cDocHubExceptions::throwUnknownResourceType(bool crc16) {
    raise(
        kucs::cLIMessage() << (crc16
                                   ? "$KTR$Unknown resource type. Can not calculate checksum CRC16."
                                   : "$KTR$Unknown resource type. Can not calculate checksum."));
}

void cDocHubExceptions::throwNotABufferNode(const kstd::cAsciiString& typeName) {
    raise(kucs::cLIMessage() << "$KTR$Don't create objects of type \"%sType%\" in model Buffer! "
                                "Only VMMPhysicalBuffer of VMMLogicalBuffer allowed!"
                             << typeName);
}

void cDocHubExceptions::throwNoBufferNode() {
    throw kstd::cBugException(kucs::cLIMessage() << "$KTR$Buffer options without buffer node!",
                              nullptr, 0);
}

void cDocHubExceptions::throwNoFilenameSet() {
    raise(kucs::cLIMessage() << "$KTR$No filename set!");
}

void cDocHubExceptions::throwNoFileFormat(std::uint64_t index) {
    raise(kucs::cLIMessage() << "$KTR$No buffer file format of index %index%!" << index);
}

void cDocHubExceptions::throwNoSaveFormat(const kucs::cString& file) {
    raise(kucs::cLIMessage()
          << "$KTR$No file format chosen for \"%file%\": name it with an extension or choose a format!"
          << file);
}

void cDocHubExceptions::throwUnableToSave(const kucs::cString& buffer, const kucs::cString& file,
                                          const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(kucs::cLIMessage() << "$KTR$Unable to save %buffer% into \"%file%\"!"
                                                 << buffer << file,
                              nullptr, 0);
    e.link(cause);
    throw e;
}

} // namespace kdoc
