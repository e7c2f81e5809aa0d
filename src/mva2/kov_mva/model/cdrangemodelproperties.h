// kmva::cDRangeModelProperties: node properties with floating-point limits that
// assignments must respect; limits and flags are stored.
#pragma once

#include "mva2/kov_mva/model/cbasicmodelproperties.h"

namespace kmva {

/// The basic flags plus a minimum and a maximum (0.0 and 0.0 by default). Equal limits mean
/// no range; a NaN value passes and a NaN limit disables its side.
class cDRangeModelProperties : public cBasicModelProperties {
public:
    cDRangeModelProperties() noexcept = default;
    cDRangeModelProperties(const cDRangeModelProperties& other) noexcept = default;
    cDRangeModelProperties& operator=(const cDRangeModelProperties& other) noexcept = default;
    ~cDRangeModelProperties() override;

    [[nodiscard]] double minValue() const noexcept { return mMinValue; }
    [[nodiscard]] double maxValue() const noexcept { return mMaxValue; }
    /// Each stores, then notifies once (touch()).
    void setMinValue(double v);
    void setMaxValue(double v);
    void setRange(double min, double max);

    /// The check of an assignment of v to node, as cRangeModelProperties::checkRange.
    void checkRange(double v, const cAbstractNodeUI& node) const;
    /// True when checkRange(v, ...) passes.
    [[nodiscard]] bool accepts(double v) const noexcept {
        // Written with the same comparisons as checkRange: a NaN passes where it passes.
        return mMinValue == mMaxValue || (!(v < mMinValue) && !(v > mMaxValue));
    }
    /// kstd::cRuntimeException "Value violates min value of <min> for model "<node>"!".
    [[noreturn]] void throwMinValue(const cAbstractNodeUI& node) const;
    /// kstd::cRuntimeException "Value violates maximum value of <max> for model "<node>"!".
    [[noreturn]] void throwMaxValue(const cAbstractNodeUI& node) const;

    /// "MinValue", "MaxValue" (doubles), then the flags; without labels the values alone.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Reads what store wrote; notifies once, after the flags.
    void load(ksa::cAbstractDeserializer& d) override;

private:
    double mMinValue = 0.0;
    double mMaxValue = 0.0;
};

} // namespace kmva

namespace ksa {
KSA_TYPE_NAME("kmva::cDRangeModelProperties", kmva::cDRangeModelProperties);
}
