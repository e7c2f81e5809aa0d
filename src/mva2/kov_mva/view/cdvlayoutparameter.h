// kmva::cDVLayoutParameter: how a form element is sized inside its layout (mode, stretch
// factor, optional minimum and maximum), with its record in a form file.
#pragma once

#include "kov_core/std/casciistring.h"

#include <cstdint>

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

namespace kmva {

/// A value class. The standard parameter (isDefault) is mode Default, multiply 1 and
/// neither minimum nor maximum; the minimum and maximum values count only while their
/// has-flags are set.
class cDVLayoutParameter {
public:
    /// The size policy of the element.
    enum LayoutMode : std::int32_t {
        Default = 0,
        Minimum = 1,
        MinimumExpanding = 2,
        Preferred = 3,
        Fixed = 4
    };

    /// The standard parameter.
    cDVLayoutParameter() = default;
    cDVLayoutParameter(const cDVLayoutParameter& other) = default;
    /// Copy and swap.
    cDVLayoutParameter& operator=(const cDVLayoutParameter& other);
    ~cDVLayoutParameter() = default;

    void swap(cDVLayoutParameter& other) noexcept;

    [[nodiscard]] LayoutMode mode() const noexcept { return mMode; }
    void setMode(LayoutMode mode) noexcept { mMode = mode; }
    /// The stretch factor.
    [[nodiscard]] std::uint32_t multiply() const noexcept { return mMultiply; }
    void setMultiply(std::uint32_t multiply) noexcept { mMultiply = multiply; }
    [[nodiscard]] std::uint32_t minimum() const noexcept { return mMinimum; }
    /// Sets the minimum and makes it apply.
    void setMinimum(std::uint32_t minimum) noexcept;
    [[nodiscard]] std::uint32_t maximum() const noexcept { return mMaximum; }
    /// Sets the maximum and makes it apply.
    void setMaximum(std::uint32_t maximum) noexcept;
    [[nodiscard]] bool hasMinimum() const noexcept { return mHasMinimum; }
    [[nodiscard]] bool hasMaximum() const noexcept { return mHasMaximum; }

    /// Mode Default, multiply 1, no minimum and no maximum (the stored minimum and maximum
    /// values are not compared).
    [[nodiscard]] bool isDefault() const noexcept;
    /// Sets all six fields to their defaults.
    void setDefault() noexcept;

    /// Resets to the standard parameter, then reads whichever of "Minimum", "Maximum",
    /// "Multiply" and "Mode" (unsigned 32-bit each) the current context holds, in any order;
    /// a Mode outside 1 to 4 gives Default. Missing labels are no error; a value of another
    /// type raises the deserializer's error and leaves the parameter partly read.
    void load(ksa::cAbstractDeserializer& d);
    /// Writes into the current context, in this order and each only when it applies:
    /// "Multiply" (not 1), "Minimum", "Maximum", "Mode" (not Default). The standard
    /// parameter writes nothing.
    void store(ksa::cAbstractSerializer& s) const;

    /// The mode's name, then ", Min: <minimum>" and ", Max: <maximum>" when they apply, then
    /// ", <multiply>"; for example "Preferred, Min: 10, Max: 100, 2".
    [[nodiscard]] kstd::cAsciiString toString() const;

private:
    LayoutMode mMode = Default;
    std::uint32_t mMultiply = 1;
    bool mHasMinimum = false;
    bool mHasMaximum = false;
    std::uint32_t mMinimum = 0;
    std::uint32_t mMaximum = 0;
};

} // namespace kmva
