// ksl::cBITUInt64: the built-in unsigned integer types "uint", "piUInt8", "piUInt16",
// "piUInt32" and "piUInt64": 64-bit arithmetic, values fitted to the width by clearing.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cbitintegertype.h"

#include <cstdint>

namespace ksl {

/// Type id 50. Holds its width in bits and its width name ("uint" for the default type,
/// "piUInt8" ... "piUInt64" after setWidth() with 8, 16, 32, 64, empty for other widths).
/// The value is the 64-bit word of tVarData::miInteger read unsigned. Temporaries made by
/// the operators report id 40 and the name "int" but keep this class, so they compute
/// unsigned when used again.
class cBITUInt64 : public cBITIntegerType {
public:
    /// The type "uint": width 64.
    explicit cBITUInt64(cTypeManager& typeMgr);
    /// setWidth(width): named by the width ("piUInt32"; width 12: an empty name).
    cBITUInt64(cTypeManager& typeMgr, std::int64_t width);
    cBITUInt64(const cBITUInt64& other) = default;
    cBITUInt64& operator=(const cBITUInt64& other) = default;
    ~cBITUInt64() override;

    /// A new cBuildInUIntConstructor for this type and its width.
    [[nodiscard]] kstd::tAutoPtr<cAbstractFunction> userConstructor(cTypeManager& typeMgr,
                                                                    cScope& scope) override;

    /// A new object (owned by the caller) holding value fitted to this type's width, whose
    /// type has this type's width and name.
    [[nodiscard]] cAbstractObject* createUInt(cTypeManager& typeMgr, std::uint64_t value) const;

    /// Fresh variable data holding value, not fitted.
    static void setConstValue(cAbstractObject& object, std::uint64_t value);
};

/// A uint value with its own cBITUInt64.
using tUIntObject = tGenericObject<cBITUInt64, std::uint64_t>;

} // namespace ksl
