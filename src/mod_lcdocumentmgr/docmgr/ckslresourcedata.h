// kdoc::cKslResourceData: one entry of a document's resource registry, a resource that the
// document script announced for transfer to the programmer device.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

namespace ksl {
class cAbstractObject;
}

namespace kdoc {

/// A resource kind, name and the script object it was registered with (a buffer object, the
/// parameter value, or a string with the file name). Shares the object with the script.
class cKslResourceData {
public:
    /// Resource kinds.
    enum Kind : std::uint32_t { Invalid = 0, ProviderModule = 1, File = 2, Buffer = 3, Param = 4 };

    /// object must hold an object (failed assertion otherwise).
    cKslResourceData(std::uint32_t kind, const kstd::cAsciiString& name,
                     const kstd::tSharedObject<ksl::cAbstractObject>& object);
    cKslResourceData(const cKslResourceData&) = delete;
    cKslResourceData& operator=(const cKslResourceData&) = delete;
    virtual ~cKslResourceData();

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] std::uint32_t kind() const noexcept { return mKind; }
    /// The registered script object, or null when the handle holds none.
    [[nodiscard]] ksl::cAbstractObject* object() const;
    /// "ResourceProviderModule", "ResourceFile", "ResourceBuffer", "ResourceParam" by kind,
    /// empty for any other kind.
    [[nodiscard]] kstd::cAsciiString typeName() const;
    /// Provider modules and files: the text of the registered string object; other kinds:
    /// empty. Without object: kstd::cBugException.
    [[nodiscard]] kucs::cString fileName() const;

private:
    std::uint32_t mKind;
    kstd::cAsciiString mName;
    kstd::tSharedObject<ksl::cAbstractObject> mpResourceDataObject;
};

} // namespace kdoc
