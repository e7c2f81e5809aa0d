// kmva::cDVStdVBoxViewProperties: the view property set of the vertical layout box.
#pragma once

#include "mva2/kov_mva/view/std/cdvstdboxviewproperties.h"

namespace kmva {

/// Spacing and margins under the type name "VBox".
class cDVStdVBoxViewProperties : public cDVStdBoxViewProperties {
public:
    cDVStdVBoxViewProperties();
    cDVStdVBoxViewProperties(const cDVStdVBoxViewProperties& other);
    cDVStdVBoxViewProperties& operator=(const cDVStdVBoxViewProperties& other);
    ~cDVStdVBoxViewProperties() override;

    /// "VBox".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
};

} // namespace kmva
