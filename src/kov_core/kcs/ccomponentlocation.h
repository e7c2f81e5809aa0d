// kcs::cComponentLocation: where a component lives, its address together with host name,
// process id and a local id, so that components of several processes can be told apart;
// with its text form (1:7-1234@alpha:x) and its stored form.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kcs {

/// Plain value: address, host name, local id (empty for ordinary components), process id.
class cComponentLocation {
public:
    /// Invalid address, then provide(): this computer and process, empty local id.
    cComponentLocation();
    cComponentLocation(const cComponentAddr& address, const kstd::cAsciiString& hostName,
                       const kstd::cAsciiString& localId, unsigned int pid);
    /// Starts empty (invalid address, empty texts, process id 0; no provide()) and parses
    /// text (fromString); a malformed text throws from here.
    explicit cComponentLocation(const kstd::cAsciiString& text);
    cComponentLocation(const cComponentLocation& other);
    /// Copy, then swap.
    cComponentLocation& operator=(const cComponentLocation& other);
    ~cComponentLocation();

    /// Exchanges all four fields.
    void swap(cComponentLocation& other) noexcept;

    [[nodiscard]] const cComponentAddr& address() const noexcept { return mAddress; }
    void setAddress(const cComponentAddr& address) noexcept { mAddress = address; }
    [[nodiscard]] const kstd::cAsciiString& hostName() const noexcept { return mHostName; }
    [[nodiscard]] const kstd::cAsciiString& localId() const noexcept { return mLocalId; }
    [[nodiscard]] unsigned int pid() const noexcept { return mPid; }

    /// All four fields equal (texts case-sensitively).
    [[nodiscard]] bool operator==(const cComponentLocation& other) const;
    [[nodiscard]] bool operator!=(const cComponentLocation& other) const {
        return !(*this == other);
    }

    /// Host name and process id of the running process, empty local id; the address stays.
    void provide();

    /// "<address>-<pid>@<host>", then ":<local id>" when the local id is not empty, e.g.
    /// "1:7-1234@alpha:x".
    [[nodiscard]] kstd::cAsciiString toString() const;
    /// Reads the text form. "-", "@", ":" and white space separate the parts, so a host name
    /// or local id holding one of them is cut there; a text without "@" gives an empty
    /// host name. A malformed address raises the malformed-address error of
    /// cComponentAddr, a process id that is no decimal number the number-conversion error;
    /// the location then keeps its value.
    void fromString(const kstd::cAsciiString& text);

    /// Without labels (noLabelsPreferred): the address's own form, host name, local id
    /// (ASCII texts), process id (unsigned 32-bit); else the label "LocalAddress", a context
    /// "ModuleAddress" holding the address, and the labels "HostName", "LocalID", "PID"
    /// each before its value. Returns this location.
    const cComponentLocation& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the stored form; a failure passes and leaves the location unchanged.
    /// Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    cComponentAddr mAddress;
    kstd::cAsciiString mHostName;
    kstd::cAsciiString mLocalId;
    std::uint32_t mPid = 0;
};

} // namespace kcs
