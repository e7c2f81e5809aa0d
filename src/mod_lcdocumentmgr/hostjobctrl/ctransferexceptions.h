// cTransferExceptions: the throw functions of the resource senders and fetchers (parts,
// device requests and fetch replies).
#pragma once

#include <cstdint>

namespace kstd {
class cAsciiString;
}

/// Static throw functions; none returns. kstd::cRuntimeException unless a bug is named.
class cTransferExceptions {
public:
    /// "No parameter resource data part available. (#1) " (with the trailing blank).
    [[noreturn]] static void throwNoParamPart();
    /// "No file resource data part available.".
    [[noreturn]] static void throwNoFilePart();
    /// kstd::cBugException "Transmitted data is bigger than the parameter size." or "... file
    /// size.".
    [[noreturn]] static void throwSentBeyondSize(bool file);
    /// kstd::cBugException "Intend to transmit more data than the paramter size." (spelled so)
    /// or "... file size.".
    [[noreturn]] static void throwIntendBeyondSize(bool file);
    /// "No request information about buffer "<identifier>" available.".
    [[noreturn]] static void throwNoRequest(const kstd::cAsciiString& identifier);
    /// "Resource type mismatch. Received type: "<received>". Expected type: "<expected>".".
    [[noreturn]] static void throwTypeMismatch(const kstd::cAsciiString& received,
                                               const kstd::cAsciiString& expected);
    /// "Resource identifier mismatch. Received identifier: ... Expected identifier: ...".
    [[noreturn]] static void throwIdentifierMismatch(const kstd::cAsciiString& received,
                                                     const kstd::cAsciiString& expected);
    /// "Resource identifier mismatch. Received transferId: ... Expected transferId: ...".
    [[noreturn]] static void throwTransferIdMismatch(std::uint32_t received,
                                                     std::uint32_t expected);
    /// "cResourceBufferSend Mode (muiOffset == 0) && (muiSize == 0) is not supported any
    /// more.".
    [[noreturn]] static void throwEmptyWindow();
    /// "Buffer window of "<identifier>" at offset <offset> with size <size> lies outside the
    /// buffer (<space> bytes).".
    [[noreturn]] static void throwWindowOutside(const kstd::cAsciiString& identifier,
                                                std::uint64_t offset, std::uint64_t size,
                                                std::uint64_t space);
    /// "Buffer uninitialized value mismatch. Received value: "<received>". Expected value:
    /// "<expected>".".
    [[noreturn]] static void throwUnInitializedValueMismatch(unsigned int received,
                                                             unsigned int expected);
    /// kstd::cBugException "Transmission data size mismatch, Received size: "<received>".
    /// Expected size: "<expected>".".
    [[noreturn]] static void throwSizeMismatch(std::uint64_t received, std::uint64_t expected);
    /// "Fetch of "<identifier>" ended with <received> of <length> bytes.".
    [[noreturn]] static void throwIncompleteFetch(const kstd::cAsciiString& identifier,
                                                  std::uint64_t received, std::uint64_t length);
    /// "Fetch of "<identifier>" got a part at offset <offset> behind a gap (<received> bytes
    /// received).".
    [[noreturn]] static void throwFetchGap(const kstd::cAsciiString& identifier,
                                           std::uint64_t offset, std::uint64_t received);
    /// "Fragment of "<identifier>" writes outside the buffer window at address <address>.".
    [[noreturn]] static void throwFragmentOutside(const kstd::cAsciiString& identifier,
                                                  std::uint64_t address);
};
