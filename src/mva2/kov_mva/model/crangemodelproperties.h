// kmva::cRangeModelProperties: node properties with signed 64-bit limits that assignments
// must respect. Only the flags are stored; the limits belong to the running program.
#pragma once

#include "mva2/kov_mva/model/cbasicmodelproperties.h"

#include <cstdint>

namespace kmva {

/// The basic flags plus a minimum and a maximum (0 and 0 by default). Equal limits mean no
/// range.
class cRangeModelProperties : public cBasicModelProperties {
public:
    cRangeModelProperties() noexcept = default;
    cRangeModelProperties(const cRangeModelProperties& other) noexcept = default;
    cRangeModelProperties& operator=(const cRangeModelProperties& other) noexcept = default;
    ~cRangeModelProperties() override;

    [[nodiscard]] std::int64_t minValue() const noexcept { return mMinValue; }
    [[nodiscard]] std::int64_t maxValue() const noexcept { return mMaxValue; }
    /// Each stores, then notifies once (touch()).
    void setMinValue(std::int64_t v);
    void setMaxValue(std::int64_t v);
    void setRange(std::int64_t min, std::int64_t max);

    /// The check of an assignment of v to node: nothing when the limits are equal, else
    /// throwMinValue below the minimum and throwMaxValue above the maximum (signed).
    /// Inline: every assignment of an integer node runs it.
    void checkRange(std::int64_t v, const cAbstractNodeUI& node) const {
        if (mMinValue == mMaxValue)
            return;
        if (v < mMinValue)
            throwMinValue(node);
        if (v > mMaxValue)
            throwMaxValue(node);
    }
    /// True when checkRange(v, ...) passes. No range falls through (a node takes a value
    /// without a taken jump then).
    [[nodiscard]] bool accepts(std::int64_t v) const noexcept {
        if (mMinValue == mMaxValue) [[likely]]
            return true;
        return v >= mMinValue && v <= mMaxValue;
    }
    /// kstd::cRuntimeException "Value violates min value of <min> for model "<node>"!".
    [[noreturn]] void throwMinValue(const cAbstractNodeUI& node) const;
    /// kstd::cRuntimeException "Value violates maximum value of <max> for model "<node>"!".
    [[noreturn]] void throwMaxValue(const cAbstractNodeUI& node) const;

private:
    std::int64_t mMinValue = 0;
    std::int64_t mMaxValue = 0;
};

} // namespace kmva

namespace ksa {
KSA_TYPE_NAME("kmva::cRangeModelProperties", kmva::cRangeModelProperties);
}
