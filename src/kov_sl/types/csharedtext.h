// ksl::cSharedText: an immutable 8-bit text shared by reference count, with its hash, so
// that copying a script type (which every value embeds) costs a pointer and a count.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>
#include <string_view>

namespace ksl {

/// Handle of an immutable text. The empty text has no record. The standard type names live
/// in constant records that are never counted or freed. Counts are
/// plain integers: all handles belong to the interpreter's thread.
class cSharedText {
public:
    /// The empty text.
    cSharedText() noexcept = default;
    /// A new record holding a copy of text (none for an empty text).
    explicit cSharedText(const kstd::cAsciiString& text);
    explicit cSharedText(std::string_view text);
    cSharedText(const cSharedText& other) noexcept;
    cSharedText& operator=(const cSharedText& other) noexcept;
    ~cSharedText();

    [[nodiscard]] const kstd::cAsciiString& text() const noexcept;
    [[nodiscard]] std::string_view view() const noexcept;
    [[nodiscard]] std::uint32_t hash() const noexcept;
    [[nodiscard]] bool empty() const noexcept { return mpRecord == nullptr; }
    /// Same record, or equal bytes.
    [[nodiscard]] bool operator==(const cSharedText& other) const noexcept {
        return mpRecord == other.mpRecord || sameText(other);
    }

private:
    friend class cAbstractType;
    struct cRecord;
    /// Texts of the standard type names, by slot: "undefined", "void", "bool", "enum",
    /// "int", "uint", "double", "bytes", "string", "array of", "struct { .. }", "message",
    /// "custom", "unknown / bug". Their records are static and never counted.
    [[nodiscard]] static const cSharedText& standardTypeName(unsigned int slot);

    explicit cSharedText(cRecord* record) noexcept : mpRecord(record) {}
    void release() noexcept;
    /// Equal bytes (records differ).
    [[nodiscard]] bool sameText(const cSharedText& other) const noexcept;

    cRecord* mpRecord = nullptr;
};

} // namespace ksl
