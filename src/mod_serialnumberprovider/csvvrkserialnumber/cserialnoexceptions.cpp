// The throw functions of the serial-number file.
#include "mod_serialnumberprovider/csvvrkserialnumber/cserialnoexceptions.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"


namespace {

[[noreturn]] void raise(const kucs::cLIMessage& message) {
    throw kstd::cRuntimeException(message, nullptr, 0);
}

[[noreturn]] void raiseLinked(const kucs::cLIMessage& message,
                              const kstd::cAbstractException& cause) {
    kstd::cRuntimeException e(message, nullptr, 0);
    e.link(cause);
    throw e;
}

/// "what path."
kstd::cAsciiString fileText(const char* what, const kstd::cAsciiString& path) {
    kstd::cAsciiString text(what);
    text += path;
    text += ".";
    return text;
}

} // namespace

void cSerialNoExceptions::throwLineRule(const char* key, std::uint32_t line) {
    kucs::cLIMessage message;
    message << key << line;
    raise(message);
}

void cSerialNoExceptions::throwWithText(const char* key, const kstd::cAsciiString& text) {
    kucs::cLIMessage message;
    message << key << text;
    raise(message);
}

void cSerialNoExceptions::throwWithText(const char* key, const kucs::cString& text) {
    kucs::cLIMessage message;
    message << key << text;
    raise(message);
}

void cSerialNoExceptions::throwNotABuffer(const kstd::cAsciiString& name,
                                          const kstd::cAsciiString& type) {
    kucs::cLIMessage message;
    message << "$KTR$Node \"%name%\" / \"%type%\" is not a buffer object!" << name << type;
    raise(message);
}

void cSerialNoExceptions::throwLock(const kstd::cAsciiString& path, const char* reason) {
    kucs::cLIMessage message;
    message << "$KTR$Can not lock serial number file \"%s%\": %r%." << path
            << kstd::cAsciiString(reason);
    raise(message);
}

void cSerialNoExceptions::throwPlain(const char* key) {
    kucs::cLIMessage message;
    message << key;
    raise(message);
}

void cSerialNoExceptions::throwNotHex(const kstd::cAsciiString& serialData, std::uint32_t line) {
    kucs::cLIMessage message;
    message << "$KTR$Serial data is not a hex number: \"%s%\" @%i%." << serialData << line;
    raise(message);
}

void cSerialNoExceptions::throwSerialTooBig(std::uint32_t size, std::uint32_t line) {
    kucs::cLIMessage message;
    message << "$KTR$Serial data too big. Max is 40 but size is \"%i%\" @%i1%." << size << line;
    raise(message);
}

void cSerialNoExceptions::throwIncomplete(std::int32_t count) {
    kucs::cLIMessage message;
    message << "$KTR$Serial data incomplete. @%i%" << count;
    raise(message);
}

void cSerialNoExceptions::throwSerialTooLong(std::uint32_t bytes, std::uint32_t dataLength,
                                             std::uint32_t line) {
    kucs::cLIMessage message;
    message << "$KTR$Serial data too long. Mismatch %i1% > iDataLength: %i2% @%i3%." << bytes
            << dataLength << line;
    raise(message);
}

void cSerialNoExceptions::throwInvalidType(char type, std::uint32_t line, std::int32_t count) {
    kucs::cLIMessage message;
    message << "$KTR$Invalid record type: %i1% mLineNumber: %i2% mCount: %i3%."
            << static_cast<std::int32_t>(static_cast<unsigned char>(type)) << line << count;
    raise(message);
}

void cSerialNoExceptions::throwBadAddress(const kstd::cAsciiString& address, std::uint32_t line) {
    kucs::cLIMessage message;
    message << "$KTR$Address is not a hex number of at most 32 bits: \"%s%\" @%i%." << address
            << line;
    raise(message);
}

void cSerialNoExceptions::throwOutsideBuffer(std::uint32_t line, std::uint32_t address,
                                             std::uint32_t length) {
    kucs::cLIMessage message;
    message << "$KTR$Serial data record at line %l% does not fit into the serial buffer "
               "(address %a%, length %n%)."
            << line << address << length;
    raise(message);
}

void cSerialNoExceptions::throwRecordIndex(const char* key, std::uint32_t index) {
    kucs::cLIMessage message;
    message << key << index;
    raise(message);
}

void cSerialNoExceptions::throwWriteFile(const char* what, const kstd::cAsciiString& path,
                                         const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Error at writeCSVSerialNumberFile: %s%." << fileText(what, path);
    raiseLinked(message, cause);
}

void cSerialNoExceptions::throwWriteRecord(std::uint32_t block, const kstd::cAsciiString& path,
                                           const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Error writing serial data record \"%i%\": %s%." << block
            << fileText("", path);
    raiseLinked(message, cause);
}
