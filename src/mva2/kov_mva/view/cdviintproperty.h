// kmva::cDVIIntProperty: a view item property holding a signed 64-bit number, with a range
// and predefined values for the designer.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tvector.h"
#include "mva2/kov_mva/view/cdviabstractproperty.h"

#include <cstdint>

namespace kmva {

/// Owns default, value, predefined values and the range the designer offers (0 to
/// 2147483647 after construction; a minimum above the maximum offers the predefined values
/// only). The range is not enforced on the value. Allowed types default to "decimal".
class cDVIIntProperty : public cDVIAbstractProperty {
public:
    /// One value the designer offers, with the text it shows for it.
    struct tPredefinedValue {
        std::int64_t value;
        kstd::cAsciiString text;
    };
    using tPredefinedValues = kstd::tVector<tPredefinedValue>;

    /// Default and value are defaultValue; range 0 to 2147483647; no predefined values.
    cDVIIntProperty(std::uint32_t flags, const char* name, const char* topic,
                    const char* allowedTypes, const char* help, std::int64_t defaultValue);
    cDVIIntProperty(const cDVIIntProperty& other);
    cDVIIntProperty& operator=(const cDVIIntProperty& other);
    ~cDVIIntProperty() override;

    [[nodiscard]] cDVIIntProperty* isInt() override { return this; }
    /// Not bound and the value equals the default.
    [[nodiscard]] bool isDefault() const override;
    /// The value under the name (default when missing) and the binding; always true.
    bool tryLoad(ksa::cAbstractDeserializer& d) override;
    /// The value (signed 64-bit) when it differs from the default, then the binding.
    void store(ksa::cAbstractSerializer& s) const override;

    [[nodiscard]] std::int64_t value() const noexcept { return mValue; }
    [[nodiscard]] std::int64_t operator()() const noexcept { return mValue; }
    [[nodiscard]] operator std::int64_t() const noexcept { return mValue; }
    [[nodiscard]] std::int64_t defaultValue() const noexcept { return mDefault; }
    cDVIIntProperty& operator=(std::int64_t value) noexcept;
    void setValue(std::int64_t value) noexcept { mValue = value; }

    [[nodiscard]] tPredefinedValues& predefinedValues() noexcept { return mPredefined; }
    [[nodiscard]] const tPredefinedValues& predefinedValues() const noexcept { return mPredefined; }
    void setMinimum(std::int64_t minimum) noexcept { mMinimum = minimum; }
    void setMaximum(std::int64_t maximum) noexcept { mMaximum = maximum; }
    [[nodiscard]] std::int64_t minimum() const noexcept { return mMinimum; }
    [[nodiscard]] std::int64_t maximum() const noexcept { return mMaximum; }

private:
    std::int64_t mDefault;
    std::int64_t mValue;
    tPredefinedValues mPredefined;
    std::int64_t mMinimum = 0;
    std::int64_t mMaximum = 2147483647;
};

} // namespace kmva
