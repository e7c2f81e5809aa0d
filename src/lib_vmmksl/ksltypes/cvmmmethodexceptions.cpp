// The buffer script methods' throw functions.
#include "lib_vmmksl/ksltypes/cvmmmethodexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"
#include "lib_vmmksl/ksltypes/cvmmbufferopsexceptions.h"

namespace {

[[noreturn]] void throwNamed(const char* key, const kstd::cAsciiString& value) {
    kucs::cLIMessage message;
    message << key << value;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cVMMMethodExceptions::throwNoAbstractVM(const kstd::cAsciiString& name) {
    throwNamed("$KTR$Object \"%name%\" does not provide an AbstractVM model!", name);
}

void cVMMMethodExceptions::throwNoOperand(const kstd::cAsciiString& name) {
    throwNamed("$KTR$No operand found for object \"%name%\".", name);
}

void cVMMMethodExceptions::throwNotBufferObject(const kstd::cAsciiString& typeName) {
    throwNamed("$KTR$The first parameter must be a physical or logical buffer object. (Not %s%!)",
               typeName);
}

void cVMMMethodExceptions::throwNoPhysical(const kstd::cAsciiString& name) {
    throwNamed("$KTR$Object \"%name%\" does not provide an VMMPhysical object!", name);
}

void cVMMMethodExceptions::throwAddressOutOfRange(std::uint64_t address) {
    cVMMBufferOpsExceptions::throwAddressOutOfRange(address);
}

void cVMMMethodExceptions::throwNoMappedData(const kstd::cAsciiString& name) {
    throwNamed("$KTR$Object \"%name%\" has no mapped data!", name);
}
