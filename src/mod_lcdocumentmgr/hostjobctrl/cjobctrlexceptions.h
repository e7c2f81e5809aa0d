// cJobCtrlExceptions: the throw functions of the host job control and its resource
// controls (requests, checks, fetch starts and completions of a document's transfers).
#pragma once

#include "kov_core/std/tarray.h"

#include <cstdint>

namespace kstd {
class cAbstractException;
class cAsciiString;
} // namespace kstd
namespace kucs {
class cString;
}

/// Static throw functions; none returns. kstd::cRuntimeException unless a bug is named.
class cJobCtrlExceptions {
public:
    /// "Progunit is disconneced." (spelled so).
    [[noreturn]] static void throwProgUnitDisconnected();
    /// The document's device has gone: the message of why (its history linked below it), or
    /// "The device is no longer connected." without one.
    [[noreturn]] static void throwDeviceGone(const kstd::cAbstractException* why);
    /// kstd::cBugException "Document has no script ???".
    [[noreturn]] static void throwNoScript();
    /// "Resource "<name>" is an invalid type.".
    [[noreturn]] static void throwInvalidType(const kstd::cAsciiString& name);
    /// "Fetch of resource "<name>" , type: "<kind>" is unhandled.".
    [[noreturn]] static void throwUnhandledFetch(const kstd::cAsciiString& name,
                                                 std::uint32_t kind);
    /// "Type mismatch in "Fetch" of resource "<name>" , Expect type: "<kind>" Received type:
    /// "<type>".".
    [[noreturn]] static void throwFetchTypeMismatch(const kstd::cAsciiString& name,
                                                    std::uint32_t kind,
                                                    const kstd::cAsciiString& type);
    /// "Unsupported Resource Check. Needs implementation. <type> ".
    [[noreturn]] static void throwUnsupportedCheck(const kstd::cAsciiString& type);
    /// "Resource type mismatch. Expected type: "<expected>".".
    [[noreturn]] static void throwCheckTypeMismatch(const char* expected);
    /// The refusal of a transfer the device starts: "Todo:<where>: Needs implementation.".
    [[noreturn]] static void throwNotImplemented(const char* where);
    /// "Resource file "<path>" is larger than 4 GiB.".
    [[noreturn]] static void throwFileTooLarge(const kucs::cString& path);
};

/// bytes = the whole file at path (kio::readWholeFile with the limit 4 GiB - 1). The file
/// layer's errors pass, also its error for a larger file; bytes is unchanged on failure.
void readResourceFile(const kucs::cString& path,
                      kstd::tArray<char, kstd::tArrayByteLevelTraits<char>>& bytes);
