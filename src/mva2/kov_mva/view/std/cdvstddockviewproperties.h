// kmva::cDVStdDockViewProperties: the view property set of dock elements, named anchors
// into which other forms are placed.
#pragma once

#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

#include <cstdint>

namespace kmva {

/// The dock properties as plain members, then the view type. Only the linear dock is in
/// use.
class cDVStdDockViewProperties : public cDVStdWidgetViewProperties {
public:
    enum ViewType : std::int32_t { LinearDock = 0 };

    explicit cDVStdDockViewProperties(ViewType type);
    cDVStdDockViewProperties(const cDVStdDockViewProperties& other);
    cDVStdDockViewProperties& operator=(const cDVStdDockViewProperties& other);
    ~cDVStdDockViewProperties() override;

    /// "Linear Dock" for 0; the values 1 and 2 have no name and raise kstd::cBugException
    /// "Unknown dock name in DVStdDockViewProperties::staticTypeName"; any other "Dock".
    [[nodiscard]] static kstd::cAsciiString staticTypeName(ViewType type);
    /// Always false.
    [[nodiscard]] static bool isCompatibleTypeString(const kstd::cAsciiString& type);
    /// staticTypeName(viewType()).
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The widget properties, then the dock properties. Errors: the view deserialization
    /// error "Dock".
    void load(ksa::cAbstractDeserializer& d) override;
    /// DockName, ApplicationWide, for the linear dock DockOrientation (offering 0
    /// "Horizontal" and 1 "Vertical"), then the widget properties.
    void addProperties() override;

    [[nodiscard]] ViewType viewType() const noexcept { return mViewType; }

    cDVIIntProperty mDockOrientation;
    cDVIBoolProperty mApplicationWide;
    cDVIAsciiStringProperty mDockName;

private:
    ViewType mViewType;
};

} // namespace kmva
