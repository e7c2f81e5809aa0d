// kmva::cIndexModelProperties: node properties with a current index, the position or
// selected entry that views of a byte array or string node keep in the model.
#pragma once

#include "mva2/kov_mva/model/cbasicmodelproperties.h"

#include <cstdint>

namespace kmva {

/// The basic flags plus the current index (0 by default).
class cIndexModelProperties : public cBasicModelProperties {
public:
    cIndexModelProperties() noexcept = default;
    cIndexModelProperties(const cIndexModelProperties& other) noexcept = default;
    cIndexModelProperties& operator=(const cIndexModelProperties& other) noexcept = default;
    ~cIndexModelProperties() override;

    [[nodiscard]] std::uint64_t currentIndex() const noexcept { return mCurrentIndex; }
    /// Stores, then notifies (touch()).
    void setCurrentIndex(std::uint64_t v);

    /// "Index" (unsigned 64-bit), then the flags; without labels the values alone.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Reads what store wrote; notifies once, after the flags.
    void load(ksa::cAbstractDeserializer& d) override;

private:
    std::uint64_t mCurrentIndex = 0;
};

} // namespace kmva

namespace ksa {
KSA_TYPE_NAME("kmva::cIndexModelProperties", kmva::cIndexModelProperties);
}
