// klpt::cAbstractPPIO: access to a parallel port, one implementation per platform.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace klpt {

/// The port the component watches: a base address, its data register written, its status
/// register read. No state here; an implementation keeps the base address.
class cAbstractPPIO {
public:
    virtual ~cAbstractPPIO();

    /// Chooses the port by name or hexadecimal address (convertAddress); throws for a text
    /// that names no known parallel port and then keeps the port it had.
    virtual void setAddress(const kucs::cString& address) = 0;
    /// The name of the index-th port: "LPT1", "LPT2", "LPT3", "First PCI LPT port", else "".
    [[nodiscard]] virtual kucs::cString suggestAddress(unsigned int index) const = 0;
    /// The address a port name or hexadecimal text stands for, in lower-case hexadecimal
    /// without prefix; "" for "". An "LPT" followed by no decimal number throws the number
    /// conversion's error; other unreadable texts give "378".
    [[nodiscard]] virtual kucs::cString convertAddress(const kucs::cString& address) const = 0;
    /// Writes value into the data register; throws when the port cannot be written.
    virtual void out(std::uint8_t value) = 0;
    /// Reads the status register; throws when the port cannot be read.
    [[nodiscard]] virtual std::uint8_t in() = 0;

    /// The port access of this platform.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractPPIO> create();
};

} // namespace klpt
