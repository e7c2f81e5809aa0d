// kmva::cBasicModelProperties: the properties every node has (readable, writable, enabled).
// A change announces itself as a properties change of the owning model node, so that all
// its views follow.
#pragma once

#include "kov_core/sa/typename.h"

#include <cstdint>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

namespace kmva {

class cAbstractNodeUI;

/// Flags word (bit 0 readable, bit 1 writable, bit 2 enabled; default 7) and the node it
/// belongs to (borrowed, null when detached). Invariant: a change notifies only when the
/// node is set; detached copies change silently.
class cBasicModelProperties {
public:
    static constexpr std::uint32_t cReadable = 1;
    static constexpr std::uint32_t cWritable = 2;
    static constexpr std::uint32_t cEnabled = 4;

    /// Flags 7, no node.
    cBasicModelProperties() noexcept = default;
    /// Copies the flags and the node; notifies nothing.
    cBasicModelProperties(const cBasicModelProperties& other) noexcept = default;
    cBasicModelProperties& operator=(const cBasicModelProperties& other) noexcept = default;
    virtual ~cBasicModelProperties();

    [[nodiscard]] bool isReadable() const noexcept { return (mFlags & cReadable) != 0; }
    [[nodiscard]] bool isWritable() const noexcept { return (mFlags & cWritable) != 0; }
    [[nodiscard]] bool isEnabled() const noexcept { return (mFlags & cEnabled) != 0; }
    /// Each sets or clears its bit, then touch(); also when the bit already had the value.
    void setReadable(bool on);
    void setWritable(bool on);
    void setEnabled(bool on);
    /// The whole flags word, other bits included.
    [[nodiscard]] std::uint32_t flags() const noexcept { return mFlags; }

    /// Announces a change: submitProperties() of the node, when one is set.
    void touch();
    /// The node's propertiesVersion(), 0 without a node.
    [[nodiscard]] std::uint32_t version() const noexcept;
    /// Attaches to node (null: detaches) without notifying.
    void setUI(cAbstractNodeUI* node) noexcept { mpUI = node; }
    [[nodiscard]] cAbstractNodeUI* ui() const noexcept { return mpUI; }
    /// Exchanges node and flags; no notification.
    void swap(cBasicModelProperties& other) noexcept;
    /// Readable, writable and enabled equal; nothing else is compared.
    [[nodiscard]] bool operator==(const cBasicModelProperties& other) const noexcept;

    /// With labels the label "Flags" and the flags as unsigned 32-bit; else the flags.
    virtual void store(ksa::cAbstractSerializer& s) const;
    /// Reads the flags (a label before them is passed over), then touch(). The word is
    /// kept whole.
    virtual void load(ksa::cAbstractDeserializer& d);

    /// store(s); returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// load(d); returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

protected:
    /// Reads the flags word without notifying.
    void loadFlags(ksa::cAbstractDeserializer& d);

private:
    std::uint32_t mFlags = cReadable | cWritable | cEnabled;
    cAbstractNodeUI* mpUI = nullptr;
};

} // namespace kmva

namespace ksa {
KSA_TYPE_NAME("kmva::cBasicModelProperties", kmva::cBasicModelProperties);
}
