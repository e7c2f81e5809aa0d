// kdoc::cDocHubExceptions: the throw functions of the document manager.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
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
    /// kstd::cBugException "cKslResourceData::fileName() without valid script object called!".
    [[noreturn]] static void throwFileNameWithoutObject();
    /// "Resource "%name%" not found.".
    [[noreturn]] static void throwResourceNotFound(const kstd::cAsciiString& name);
    /// "Resource "%name%" is an invalid type.".
    [[noreturn]] static void throwInvalidResourceType(const kstd::cAsciiString& name);
    /// "Resource file (%s% / %filename%) not found!".
    [[noreturn]] static void throwResourceFileNotFound(const kstd::cAsciiString& name,
                                                       const kucs::cString& fileName);
    /// "Resource file "%filename%" of resource "%name%" lies outside the document's
    /// folders!".
    [[noreturn]] static void throwResourceFileOutside(const kstd::cAsciiString& name,
                                                      const kucs::cString& fileName);
    /// "No physical or logical buffer object. (Not %s%!" with the script type name.
    [[noreturn]] static void throwNoBufferObject(const kstd::cAsciiString& typeName);
    /// "Can not calculate checksum CRC16 for Param resource "%name%".".
    [[noreturn]] static void throwNoCrc16ForParam(const kstd::cAsciiString& name);
    /// "Can not calculate checksum for buffer resource "%name%".".
    [[noreturn]] static void throwNoChecksumForBuffer(const kstd::cAsciiString& name);
    /// "Unknown resource type. Can not calculate checksum CRC16." or, without crc16,
    /// "Unknown resource type. Can not calculate checksum.".
    [[noreturn]] static void throwUnknownResourceType(bool crc16);
    /// "Don't create objects of type "%sType%" in model Buffer! Only VMMPhysicalBuffer of
    /// VMMLogicalBuffer allowed!".
    [[noreturn]] static void throwNotABufferNode(const kstd::cAsciiString& typeName);
    /// kstd::cBugException "Buffer options without buffer node!".
    [[noreturn]] static void throwNoBufferNode();
    /// "No filename set!".
    [[noreturn]] static void throwNoFilenameSet();
    /// "No buffer file format of index %index%!".
    [[noreturn]] static void throwNoFileFormat(std::uint64_t index);
    /// "No file format chosen for "%file%": name it with an extension or choose a format!"
    [[noreturn]] static void throwNoSaveFormat(const kucs::cString& file);
    /// "Unable to save %buffer% into "%file%"!" with cause linked.
    [[noreturn]] static void throwUnableToSave(const kucs::cString& buffer,
                                               const kucs::cString& file,
                                               const kstd::cAbstractException& cause);
};

} // namespace kdoc
