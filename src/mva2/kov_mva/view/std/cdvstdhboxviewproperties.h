// kmva::cDVStdHBoxViewProperties: the view property set of the horizontal layout box.
#pragma once

#include "mva2/kov_mva/view/std/cdvstdboxviewproperties.h"

namespace kmva {

/// Spacing and margins under the type name "HBox".
class cDVStdHBoxViewProperties : public cDVStdBoxViewProperties {
public:
    cDVStdHBoxViewProperties();
    cDVStdHBoxViewProperties(const cDVStdHBoxViewProperties& other);
    cDVStdHBoxViewProperties& operator=(const cDVStdHBoxViewProperties& other);
    ~cDVStdHBoxViewProperties() override;

    /// "HBox".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
};

} // namespace kmva
