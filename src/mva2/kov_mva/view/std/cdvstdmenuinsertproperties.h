// kmva::cDVStdMenuInsertProperties: the view property set that places a menu form, named by
// its file, inside a form, and can copy that form into the form when it is stored.
#pragma once

#include "mva2/kov_mva/view/std/cdvstdinsertproperties.h"

namespace kmva {

/// Stored inside a label and a context of its own, "MenuInsert"; an embedded insert also
/// stores the referenced form's content under "EmbeddedMenu", which it never reads back.
class cDVStdMenuInsertProperties : public cDVStdInsertProperties {
public:
    cDVStdMenuInsertProperties();
    cDVStdMenuInsertProperties(const cDVStdMenuInsertProperties& other);
    cDVStdMenuInsertProperties& operator=(const cDVStdMenuInsertProperties& other);
    ~cDVStdMenuInsertProperties() override;

    /// "MenuInsert".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Referenced and Embedded from the context "MenuInsert" when its label is present
    /// (defaults otherwise), then a debug record naming Referenced. Errors: the view
    /// deserialization error "menu insert".
    void load(ksa::cAbstractDeserializer& d) override;
};

} // namespace kmva
