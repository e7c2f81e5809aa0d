// cSerialNoExceptions: the throw functions of the serial-number file, its records and blocks.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with a
/// translatable message and no source location.
class cSerialNoExceptions {
public:
    /// A message whose key takes only the line number, such as "No Count at line: %l%".
    [[noreturn]] static void throwLineRule(const char* key, std::uint32_t line);
    /// A message whose key takes one text, such as "No serial number handler defined for
    /// document: %s%.".
    [[noreturn]] static void throwWithText(const char* key, const kstd::cAsciiString& text);
    [[noreturn]] static void throwWithText(const char* key, const kucs::cString& text);
    /// "Node \"%name%\" / \"%type%\" is not a buffer object!".
    [[noreturn]] static void throwNotABuffer(const kstd::cAsciiString& name,
                                             const kstd::cAsciiString& type);
    /// A message without values, such as "No record count.".
    [[noreturn]] static void throwPlain(const char* key);
    /// "Serial data is not a hex number: \"%s%\" @%i%.".
    [[noreturn]] static void throwNotHex(const kstd::cAsciiString& serialData, std::uint32_t line);
    /// "Serial data too big. Max is 40 but size is \"%i%\" @%i1%.".
    [[noreturn]] static void throwSerialTooBig(std::uint32_t size, std::uint32_t line);
    /// "Serial data incomplete. @%i%" with the Count bound.
    [[noreturn]] static void throwIncomplete(std::int32_t count);
    /// "Serial data too long. Mismatch %i1% > iDataLength: %i2% @%i3%.".
    [[noreturn]] static void throwSerialTooLong(std::uint32_t bytes, std::uint32_t dataLength,
                                                std::uint32_t line);
    /// "Invalid record type: %i1% mLineNumber: %i2% mCount: %i3%." with the type's
    /// character code.
    [[noreturn]] static void throwInvalidType(char type, std::uint32_t line, std::int32_t count);
    /// "Address is not a hex number of at most 32 bits: \"%s%\" @%i%.".
    [[noreturn]] static void throwBadAddress(const kstd::cAsciiString& address, std::uint32_t line);
    /// "Serial data record at line %l% does not fit into the serial buffer (address %a%,
    /// length %n%)." for a record that reaches past the end of the target buffer.
    [[noreturn]] static void throwOutsideBuffer(std::uint32_t line, std::uint32_t address,
                                                std::uint32_t length);
    /// "Invalid serial data record at: %i%" / "Invalid byte in serial data record at: %i%":
    /// key with the record index.
    [[noreturn]] static void throwRecordIndex(const char* key, std::uint32_t index);
    /// "Can not lock serial number file \"%s%\": %r%." with the path and the reason.
    [[noreturn]] static void throwLock(const kstd::cAsciiString& path, const char* reason);
    /// "Error at writeCSVSerialNumberFile: %s%." with what, the path and "." joined; the
    /// failure of the file layer linked.
    [[noreturn]] static void throwWriteFile(const char* what, const kstd::cAsciiString& path,
                                            const kstd::cAbstractException& cause);
    /// "Error writing serial data record \"%i%\": %s%." with the block index and the path;
    /// the failure of the file layer linked.
    [[noreturn]] static void throwWriteRecord(std::uint32_t block, const kstd::cAsciiString& path,
                                              const kstd::cAbstractException& cause);
};
