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

} // namespace

kucs::cLIMessage cSerialNoExceptions::recordMessage(const char* key, const kucs::cString& file,
                                                    std::uint32_t line) {
    kucs::cLIMessage message;
    message << key << file << line;
    return message;
}

void cSerialNoExceptions::throwRecord(const kucs::cLIMessage& message) { raise(message); }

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

void cSerialNoExceptions::throwWriteFile(const char* key, const kstd::cAsciiString& path,
                                         const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << key << path;
    raiseLinked(message, cause);
}

void cSerialNoExceptions::throwReadOnly(const kucs::cString& path,
                                        const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$The serial-number file %file% cannot be used: its rows could not be "
               "marked as their numbers are handed out, because the file cannot be rewritten."
            << path;
    raiseLinked(message, cause);
}

void cSerialNoExceptions::throwWriteRecord(std::uint32_t block, const kstd::cAsciiString& path,
                                           const kstd::cAbstractException& cause) {
    kucs::cLIMessage message;
    message << "$KTR$Error writing serial data record \"%i%\": %s%." << block << path;
    raiseLinked(message, cause);
}
