// The throw functions of the resource senders and fetchers.
#include "mod_lcdocumentmgr/hostjobctrl/ctransferexceptions.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/climessage.h"

namespace {

kucs::cLIMessage message(const char* key) {
    kucs::cLIMessage m;
    m << key;
    return m;
}

[[noreturn]] void raise(const kucs::cLIMessage& m) { throw kstd::cRuntimeException(m, nullptr, 0); }
[[noreturn]] void raiseBug(const kucs::cLIMessage& m) { throw kstd::cBugException(m, nullptr, 0); }

} // namespace

void cTransferExceptions::throwNoParamPart() {
    raise(message("$KTR$No parameter resource data part available. (#1) "));
}

void cTransferExceptions::throwNoFilePart() {
    raise(message("$KTR$No file resource data part available."));
}

void cTransferExceptions::throwSentBeyondSize(bool file) {
    raiseBug(message(file ? "$KTR$Transmitted data is bigger than the file size."
                          : "$KTR$Transmitted data is bigger than the parameter size."));
}

void cTransferExceptions::throwIntendBeyondSize(bool file) {
    raiseBug(message(file ? "$KTR$Intend to transmit more data than the file size."
                          : "$KTR$Intend to transmit more data than the paramter size."));
}

void cTransferExceptions::throwNoRequest(const kstd::cAsciiString& identifier) {
    raise(message("$KTR$No request information about buffer \"%identifier%\" available.")
          << identifier);
}

void cTransferExceptions::throwTypeMismatch(const kstd::cAsciiString& received,
                                            const kstd::cAsciiString& expected) {
    raise(message("$KTR$Resource type mismatch. Received type: \"%rt%\". Expected type: "
                  "\"%et%\".")
          << received << expected);
}

void cTransferExceptions::throwIdentifierMismatch(const kstd::cAsciiString& received,
                                                  const kstd::cAsciiString& expected) {
    raise(message("$KTR$Resource identifier mismatch. Received identifier: \"%rt%\". Expected "
                  "identifier: \"%et%\".")
          << received << expected);
}

void cTransferExceptions::throwTransferIdMismatch(std::uint32_t received, std::uint32_t expected) {
    raise(message("$KTR$Resource identifier mismatch. Received transferId: \"%rt%\". Expected "
                  "transferId: \"%et%\".")
          << static_cast<unsigned int>(received) << static_cast<unsigned int>(expected));
}

void cTransferExceptions::throwEmptyWindow() {
    raise(message("$KTR$cResourceBufferSend Mode (muiOffset == 0) && (muiSize == 0) is not "
                  "supported any more."));
}

void cTransferExceptions::throwWindowOutside(const kstd::cAsciiString& identifier,
                                             std::uint64_t offset, std::uint64_t size,
                                             std::uint64_t space) {
    raise(message("$KTR$Buffer window of \"%identifier%\" at offset %offset% with size %size% "
                  "lies outside the buffer (%space% bytes).")
          << identifier << offset << size << space);
}

void cTransferExceptions::throwUnInitializedValueMismatch(unsigned int received,
                                                          unsigned int expected) {
    raise(message("$KTR$Buffer uninitialized value mismatch. Received value: \"%rt%\". "
                  "Expected value: \"%et%\".")
          << received << expected);
}

void cTransferExceptions::throwSizeMismatch(std::uint64_t received, std::uint64_t expected) {
    raiseBug(message("$KTR$Transmission data size mismatch, Received size: \"%rt%\". Expected "
                     "size: \"%et%\".")
             << received << expected);
}

void cTransferExceptions::throwIncompleteFetch(const kstd::cAsciiString& identifier,
                                               std::uint64_t received, std::uint64_t length) {
    raise(message("$KTR$Fetch of \"%identifier%\" ended with %received% of %length% bytes.")
          << identifier << received << length);
}

void cTransferExceptions::throwFetchGap(const kstd::cAsciiString& identifier,
                                        std::uint64_t offset, std::uint64_t received) {
    raise(message("$KTR$Fetch of \"%identifier%\" got a part at offset %offset% behind a gap "
                  "(%received% bytes received).")
          << identifier << offset << received);
}

void cTransferExceptions::throwFragmentOutside(const kstd::cAsciiString& identifier,
                                               std::uint64_t address) {
    raise(message("$KTR$Fragment of \"%identifier%\" writes outside the buffer window at "
                  "address %address%.")
          << identifier << address);
}
