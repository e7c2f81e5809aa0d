// cGangSetup: the stored form of a gang (its member keys, id and custom string), written
// into the device manager's settings and used to build the gang again.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tlist.h"

namespace ksa {
class cAbstractSerializer;
class cAbstractDeserializer;
} // namespace ksa

/// Plain value: the device keys of the members in member order, the gang's id string and
/// its custom string (its name).
class cGangSetup {
public:
    cGangSetup() = default;
    cGangSetup(const kstd::cAsciiString& id, const kstd::cAsciiString& custom,
               const kstd::tList<kstd::cAsciiString>& members);

    [[nodiscard]] const kstd::tList<kstd::cAsciiString>& members() const noexcept {
        return mMembers;
    }
    [[nodiscard]] kstd::tList<kstd::cAsciiString>& members() noexcept { return mMembers; }
    [[nodiscard]] const kstd::cAsciiString& id() const noexcept { return mId; }
    [[nodiscard]] const kstd::cAsciiString& custom() const noexcept { return mCustom; }

    /// Writes into the serializer's current context: "GangSetup" with a context without a
    /// type name holding the keys in order (no count), then "ID" and "Custom".
    void store(ksa::cAbstractSerializer& s) const;
    /// Reads what store wrote. A missing "GangSetup" (or a broken context) keeps the old
    /// keys; a missing "ID" keeps id and custom string after the keys were replaced; a
    /// missing "Custom" keeps only the custom string. The deserializer's errors pass on.
    void load(ksa::cAbstractDeserializer& d);
    /// Exchanges all three fields.
    void swap(cGangSetup& other) noexcept;

private:
    kstd::tList<kstd::cAsciiString> mMembers;
    kstd::cAsciiString mId;
    kstd::cAsciiString mCustom;
};
