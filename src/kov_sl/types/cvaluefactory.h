// ksl::cValueFactory: new int, uint, bool and double values made through the registered
// types of a type manager, and argument reading for built-in methods, so that the string,
// bytes, message and array types need no class of the numeric types.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/ctypemanager.h"

#include <cstdint>

namespace ksl {

class cAbstractObject;

/// Static helpers; holds nothing.
class cValueFactory {
public:
    cValueFactory() = delete;

    /// A new nameless value of the registered int type holding value (runtime error 1405
    /// when no int type is registered).
    [[nodiscard]] static kstd::tAutoPtr<cAbstractObject> newInt(cTypeManager& typeMgr,
                                                                std::int64_t value);
    /// The same with the registered uint type.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractObject> newUInt(cTypeManager& typeMgr,
                                                                 std::uint64_t value);
    /// The same with the registered bool type.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractObject> newBool(cTypeManager& typeMgr, bool value);
    /// The same with the registered double type.
    [[nodiscard]] static kstd::tAutoPtr<cAbstractObject> newDouble(cTypeManager& typeMgr,
                                                                   double value);
    /// The 64-bit integer word of argument converted to the registered int type
    /// (convertObject; its conversion errors pass through). The handle is not changed.
    [[nodiscard]] static std::int64_t intArgument(cTypeManager& typeMgr,
                                                  const kstd::tSharedObject<cAbstractObject>& arg);
    /// The truth of argument converted to the registered bool type.
    [[nodiscard]] static bool boolArgument(cTypeManager& typeMgr,
                                           const kstd::tSharedObject<cAbstractObject>& arg);
    /// Appends n bytes to a; the grow step is raised with the length so that the pool grows
    /// by at least half each time and n appends cost O(n).
    static void appendGeometric(kstd::tArray<char>& a, const char* p, unsigned int n);
    /// The grow step (sector 2^step) for an array about to reach length n: the larger of
    /// current and the highest power of two not above n (at most 31).
    [[nodiscard]] static unsigned int geometricGrowStep(unsigned int current,
                                                        std::uint64_t n) noexcept;
};

} // namespace ksl
