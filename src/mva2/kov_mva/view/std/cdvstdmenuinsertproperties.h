// kmva::cDVStdMenuInsertProperties: the view property set that places a menu form, named by
// its file, inside a form, and can copy that form into the form when it is stored.
#pragma once

#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// Referenced (the form file) and Embedded as plain members. Stored inside a label and a
/// context of its own, "MenuInsert"; an embedded insert also stores the referenced
/// form's content under "EmbeddedMenu", which it never reads back.
class cDVStdMenuInsertProperties : public cDVAbstractStdDMViewProperties {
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
    /// Reads Embedded, then Referenced from the current context. Errors: the view
    /// deserialization error "menu insert".
    void loadWithoutEnterContext(ksa::cAbstractDeserializer& d);
    /// The label and context "MenuInsert" holding the listed non-default properties and,
    /// when Embedded is true, "EmbeddedMenu" with an unnamed context into which the
    /// "XML-Config" reader of the Referenced file copies its whole content. Errors of the
    /// core-extension manager and of the reader pass on unchanged; what was written up to
    /// then stays in s.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Embedded, Referenced.
    void addProperties() override;

    cDVIBoolProperty mEmbedded;
    cDVIUCStringProperty mReferenced;
};

} // namespace kmva
