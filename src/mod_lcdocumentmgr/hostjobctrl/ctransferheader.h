// cTransferHeader: the header that opens every resource transfer part, buffer request and
// fetch reply exchanged with the programmer device. Its byte layout is part of the wire
// contract with the device plug-ins.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Names the resource and the transfer of one part: type, identifier, transfer type, the
/// device's transfer id, the progress in percent and three device information texts. Owns
/// its texts. Plain value; no invariant beyond the flags telling how it was last used.
class cTransferHeader {
public:
    /// Empty texts, numbers 0, both flags false.
    cTransferHeader() = default;
    /// Note the order: type before identifier.
    cTransferHeader(const kstd::cAsciiString& type, const kstd::cAsciiString& identifier,
                    const kstd::cAsciiString& transferType, std::uint32_t id,
                    std::uint32_t progress, const kstd::cAsciiString& edInfoType,
                    const kstd::cAsciiString& edInfoID, const kstd::cAsciiString& edInfoCustom);
    cTransferHeader(const cTransferHeader&) = default;
    cTransferHeader& operator=(const cTransferHeader&) = default;
    virtual ~cTransferHeader() = default;

    /// Writes the label "Header" and a context with the labelled values type, identifier,
    /// transferType (texts), Id, progress (unsigned 32-bit), EDInfoType, EDInfoID and
    /// EDInfoCustom (texts); sets the serialized flag. The serializer must write labels.
    void serialize(ksa::cAbstractSerializer& s);
    /// Searches the label "Header" in the current context. Missing: traces it and returns
    /// with the fields unchanged. Found: reads the first five values by position (labels in
    /// front of them are not compared), then each EDInfo text whose label is in the context,
    /// and sets the deserialized flag. A malformed header fails with the deserializer's
    /// errors; the fields read before the failure keep their new values.
    void deserialize(ksa::cAbstractDeserializer& d);

    [[nodiscard]] const kstd::cAsciiString& type() const noexcept { return msType; }
    [[nodiscard]] const kstd::cAsciiString& identifier() const noexcept { return msIdentifier; }
    [[nodiscard]] const kstd::cAsciiString& transferType() const noexcept {
        return msTransferType;
    }
    [[nodiscard]] std::uint32_t id() const noexcept { return muiId; }
    [[nodiscard]] std::uint32_t progress() const noexcept { return muiProgress; }
    [[nodiscard]] const kstd::cAsciiString& edInfoType() const noexcept { return msEDInfoType; }
    [[nodiscard]] const kstd::cAsciiString& edInfoID() const noexcept { return msEDInfoID; }
    [[nodiscard]] const kstd::cAsciiString& edInfoCustom() const noexcept {
        return msEDInfoCustom;
    }
    [[nodiscard]] bool isSerialized() const noexcept { return mbSerialized; }
    [[nodiscard]] bool isDeserialized() const noexcept { return mbDeserialized; }

private:
    kstd::cAsciiString msIdentifier;
    kstd::cAsciiString msType;
    kstd::cAsciiString msTransferType;
    std::uint32_t muiId = 0;
    std::uint32_t muiProgress = 0;
    kstd::cAsciiString msEDInfoType;
    kstd::cAsciiString msEDInfoID;
    kstd::cAsciiString msEDInfoCustom;
    bool mbSerialized = false;
    bool mbDeserialized = false;
};
