// kcs::cComponentAddr: the address a component gets from the module manager of its
// process, a queue id and a component id, with its text form (queue:component, e.g. 1:7)
// and its stored form.
#pragma once

#include <cstdint>

namespace kstd {
class cAsciiString;
}
namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kcs {

/// Plain value: component id, queue id and whether the address was set. The valid flag is
/// neither shown in the text form nor stored.
class cComponentAddr {
public:
    /// (0, 0), invalid.
    cComponentAddr() noexcept = default;
    /// The queue id comes first; valid.
    cComponentAddr(unsigned int queueID, unsigned int moduleID) noexcept;
    /// Parses text (fromString); a malformed text throws from here.
    explicit cComponentAddr(const kstd::cAsciiString& text);
    cComponentAddr(const cComponentAddr&) noexcept = default;
    cComponentAddr& operator=(const cComponentAddr&) noexcept = default;

    /// Exchanges all three fields.
    void swap(cComponentAddr& other) noexcept;

    /// The component id.
    [[nodiscard]] unsigned int moduleID() const noexcept { return mModuleID; }
    [[nodiscard]] unsigned int queueID() const noexcept { return mQueueID; }
    [[nodiscard]] bool valid() const noexcept { return mValid; }
    /// Clears the valid flag; the numbers stay.
    void invalidate() noexcept { mValid = false; }

    /// Component id, queue id and valid flag all equal.
    [[nodiscard]] bool operator==(const cComponentAddr& other) const noexcept;
    [[nodiscard]] bool operator!=(const cComponentAddr& other) const noexcept {
        return !(*this == other);
    }
    /// valid(); the operand is not consulted.
    [[nodiscard]] bool operator==(const bool&) const noexcept { return mValid; }

    /// "<queue id>:<component id>" in decimal, e.g. "1:7"; an invalid address as well.
    [[nodiscard]] kstd::cAsciiString toString() const;
    /// Reads "<queue>:<component>": the text up to the first ":" is the queue number, the
    /// text behind it up to a further ":" the component number (empty reads 0, the high 32
    /// bits of each number are dropped, further text is ignored); the address becomes
    /// valid. A text without ":" or with a number that is no decimal raises
    /// kstd::cRuntimeException "Malformed component address ("<text>")!" with the cause in
    /// its history; the address then keeps its value.
    void fromString(const kstd::cAsciiString& text);

    /// Without labels (noLabelsPreferred): component id, queue id (unsigned 32-bit items);
    /// else the label "ID" and the component id, the label "Queue" and the queue id.
    /// Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the stored form (labels looked up with findLabel) and makes the address
    /// valid; a failure passes and leaves the address unchanged. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    std::uint32_t mModuleID = 0;
    std::uint32_t mQueueID = 0;
    bool mValid = false;
};

} // namespace kcs
