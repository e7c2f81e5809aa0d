// kcs::cInterfaceDesc: the description of one side of an interface contract (side, name,
// author, version, description), how two sides match and its stored form.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

namespace kcs {

/// Plain value describing one side of a named contract. Matching of sides is done by
/// cAbstractInterface::matches; equality compares name, author, version and side.
class cInterfaceDesc {
public:
    /// The side of the contract; stored as unsigned 32-bit.
    enum InterfaceType : std::uint32_t {
        itManager = 0, ///< the user side
        itProvider = 1 ///< the side that does the work
    };

    /// Provider side, empty texts, version 0.
    cInterfaceDesc();
    cInterfaceDesc(InterfaceType type, const kstd::cAsciiString& name,
                   const kstd::cAsciiString& author, unsigned int version,
                   const kstd::cAsciiString& description);
    cInterfaceDesc(const cInterfaceDesc& other);
    /// Copy, then swap.
    cInterfaceDesc& operator=(const cInterfaceDesc& other);
    ~cInterfaceDesc();

    /// Exchanges all five fields.
    void swap(cInterfaceDesc& other) noexcept;

    [[nodiscard]] InterfaceType type() const noexcept { return mType; }
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] const kstd::cAsciiString& author() const noexcept { return mAuthor; }
    [[nodiscard]] unsigned int version() const noexcept { return mVersion; }
    [[nodiscard]] const kstd::cAsciiString& description() const noexcept { return mDescription; }

    /// Name, author, version and side equal (texts case-sensitively); the description text
    /// is not compared.
    [[nodiscard]] bool operator==(const cInterfaceDesc& other) const;
    [[nodiscard]] bool operator!=(const cInterfaceDesc& other) const { return !(*this == other); }

    /// Stores five items, no label, no context: side (unsigned 32-bit), name, author
    /// (ASCII texts), version (unsigned 32-bit), description (ASCII text). Returns s.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads the five items. A side other than 0 or 1 throws the runtime exception "Unable
    /// to deserialize interface description of "<name>"!"; on any failure the description
    /// keeps its value. Returns d.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

private:
    InterfaceType mType = itProvider;
    kstd::cAsciiString mName;
    kstd::cAsciiString mAuthor;
    std::uint32_t mVersion = 0;
    kstd::cAsciiString mDescription;
};

} // namespace kcs
