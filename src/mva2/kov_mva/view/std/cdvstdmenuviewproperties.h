// kmva::cDVStdMenuViewProperties: the view property set of a menu (a submenu in a menu
// form).
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdvipixmapproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// Label, Pixmap and Enabled as plain members; no widget properties.
class cDVStdMenuViewProperties : public cDVAbstractStdDMViewProperties {
public:
    cDVStdMenuViewProperties();
    cDVStdMenuViewProperties(const cDVStdMenuViewProperties& other);
    cDVStdMenuViewProperties& operator=(const cDVStdMenuViewProperties& other);
    ~cDVStdMenuViewProperties() override;

    /// "Menu".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Label, Enabled, Pixmap. Errors: the view deserialization error "menu".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Label, Enabled, Pixmap.
    void addProperties() override;

    cDVIUCStringProperty mLabel;
    cDVIPixmapProperty mPixmap;
    cDVIBoolProperty mEnabled;
};

} // namespace kmva
