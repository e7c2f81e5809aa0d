// The bulk buffer operations' throw functions.
#include "lib_vmmksl/ksltypes/cvmmbufferopsexceptions.h"

#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

[[noreturn]] void throwRuntime(const char* key) {
    kucs::cLIMessage message;
    message << key;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

} // namespace

void cVMMBufferOpsExceptions::throwAddressOutOfRange(std::uint64_t address) {
    kucs::cLIMessage message;
    message << "$KTR$Address out of range at address %addr%!" << address;
    throw kstd::cRuntimeException(message, nullptr, 0);
}

void cVMMBufferOpsExceptions::throwWidthTooBig() {
    throwRuntime("$KTR$Data width is too big ( > 64).");
}

void cVMMBufferOpsExceptions::throwWidthNotByteMultiple() {
    throwRuntime("$KTR$Data width is not a even multiple of 8 Bit.");
}

void cVMMBufferOpsExceptions::throwIndexTooBig() { throwRuntime("$KTR$Index too big."); }

void cVMMBufferOpsExceptions::throwOrganizationZero(bool source) {
    throwRuntime(source ? "$KTR$Invalid source buffer organization \"0\"."
                        : "$KTR$Invalid destination buffer organization \"0\".");
}

void cVMMBufferOpsExceptions::throwOrganizationNotByteMultiple(bool source) {
    throwRuntime(source ? "$KTR$Invalid source buffer organization. The Organization must be a "
                          "even multiple of 8 Bit."
                        : "$KTR$Invalid destination buffer organization. The Organization must "
                          "be a even multiple of 8 Bit.");
}

void cVMMBufferOpsExceptions::throwShuffleNotMultiple() {
    throwRuntime("$KTR$Invalid shuffle operation requested. The destination byte orientation "
                 "must be even multiple of the source orientation.");
}

void cVMMBufferOpsExceptions::throwSplitNotLarger() {
    throwRuntime("$KTR$Invalid split operation requested. The source data width must be larger "
                 "than the destination data width.");
}

void cVMMBufferOpsExceptions::throwSplitNotMultiple() {
    throwRuntime("$KTR$Invalid shuffle operation requested. The source byte orientation must be "
                 "even multiple of the destination orientation.");
}

void cVMMBufferOpsExceptions::throwPositionTooBig() {
    throwRuntime("$KTR$Byte position too big for destination buffer organization.");
}
