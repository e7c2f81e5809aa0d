// cSerialNoExceptions: the throw functions of the serial-number file, its records and blocks.
#pragma once

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cLIMessage;
class cString;
} // namespace kucs

/// Static throw functions; none returns. Every exception is a kstd::cRuntimeException with a
/// translatable message and no source location.
class cSerialNoExceptions {
public:
    /// The start of a message about a line of a serial-number file: key with the file and
    /// the line (counted from 1) bound to its first two placeholders; the caller binds the
    /// rest and raises it with throwRecord.
    [[nodiscard]] static kucs::cLIMessage recordMessage(const char* key, const kucs::cString& file,
                                                        std::uint32_t line);
    /// Raises a message made by recordMessage.
    [[noreturn]] static void throwRecord(const kucs::cLIMessage& message);
    /// A message whose key takes one text, such as "No serial number left in %file%.".
    [[noreturn]] static void throwWithText(const char* key, const kstd::cAsciiString& text);
    [[noreturn]] static void throwWithText(const char* key, const kucs::cString& text);
    /// "Node \"%name%\" / \"%type%\" is not a buffer object!".
    [[noreturn]] static void throwNotABuffer(const kstd::cAsciiString& name,
                                             const kstd::cAsciiString& type);
    /// A message without values, such as "No record count.".
    [[noreturn]] static void throwPlain(const char* key);
    /// "Serial data record at line %l% does not fit into the serial buffer (address %a%,
    /// length %n%)." for a record that reaches past the end of the target buffer.
    [[noreturn]] static void throwOutsideBuffer(std::uint32_t line, std::uint32_t address,
                                                std::uint32_t length);
    /// "Invalid serial data record at: %i%" / "Invalid byte in serial data record at: %i%":
    /// key with the record index.
    [[noreturn]] static void throwRecordIndex(const char* key, std::uint32_t index);
    /// "The serial-number file %file% cannot be used: its rows could not be marked as their
    /// numbers are handed out, because the file cannot be rewritten." with the path; the file
    /// layer's refusal linked.
    [[noreturn]] static void throwReadOnly(const kucs::cString& path,
                                           const kstd::cAbstractException& cause);
    /// "Can not lock serial number file \"%s%\": %r%." with the path and the reason.
    [[noreturn]] static void throwLock(const kstd::cAsciiString& path, const char* reason);
    /// A message whose key takes the path, such as "Can not replace the serial-number file
    /// %file%."; the failure of the file layer linked.
    [[noreturn]] static void throwWriteFile(const char* key, const kstd::cAsciiString& path,
                                            const kstd::cAbstractException& cause);
    /// "Error writing serial data record \"%i%\": %s%." with the block index and the path;
    /// the failure of the file layer linked.
    [[noreturn]] static void throwWriteRecord(std::uint32_t block, const kstd::cAsciiString& path,
                                              const kstd::cAbstractException& cause);
};
