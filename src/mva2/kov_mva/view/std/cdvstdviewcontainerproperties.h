// kmva::cDVStdViewContainerProperties: the view property set of the page containers (tab
// box, view container).
#pragma once

#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

#include <cstdint>

namespace kmva {

/// DefaultPage as a plain member, then the container type.
class cDVStdViewContainerProperties : public cDVStdWidgetViewProperties {
public:
    enum Type : std::int32_t { TabBox = 0, ViewContainer = 1 };

    explicit cDVStdViewContainerProperties(Type type);
    cDVStdViewContainerProperties(const cDVStdViewContainerProperties& other);
    cDVStdViewContainerProperties& operator=(const cDVStdViewContainerProperties& other);
    ~cDVStdViewContainerProperties() override;

    /// "TabBox" for 0, "ViewContainer" for any other value.
    [[nodiscard]] static kstd::cAsciiString staticTypeName(Type type);
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// DefaultPage, then the widget properties. Errors: the view deserialization error
    /// "view container".
    void load(ksa::cAbstractDeserializer& d) override;
    /// DefaultPage, then the widget properties; does not clear the list first.
    void addProperties() override;

    [[nodiscard]] Type type() const noexcept { return mType; }

    cDVIIntProperty mDefaultPage;

private:
    Type mType;
};

} // namespace kmva
