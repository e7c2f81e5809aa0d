// kmva::cDVStdDialogInsertProperties: the view property set that places a dialog form, named by
// its file, inside a form, and can copy that form into the form when it is stored.
#pragma once

#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// Referenced (the form file) and Embedded as plain members. Stored inside a label and a
/// context of its own, "DialogInsert"; an embedded insert also stores the referenced
/// form's content under "EmbeddedDialog", which it never reads back.
class cDVStdDialogInsertProperties : public cDVAbstractStdDMViewProperties {
public:
    cDVStdDialogInsertProperties();
    cDVStdDialogInsertProperties(const cDVStdDialogInsertProperties& other);
    cDVStdDialogInsertProperties& operator=(const cDVStdDialogInsertProperties& other);
    ~cDVStdDialogInsertProperties() override;

    /// "DialogInsert".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// The required label "DialogInsert" and its context "DialogInsert", then
    /// loadWithoutEnterContext inside it. Errors, a missing label too: the view
    /// deserialization error "dialog insert".
    void load(ksa::cAbstractDeserializer& d) override;
    /// Reads Embedded, then Referenced from the current context. Errors: the view
    /// deserialization error "dialog insert".
    void loadWithoutEnterContext(ksa::cAbstractDeserializer& d);
    /// The label and context "DialogInsert" holding the listed non-default properties and,
    /// when Embedded is true, "EmbeddedDialog" with an unnamed context into which the
    /// "XML-Config" reader of the Referenced file copies its whole content. Errors of the
    /// core-extension manager and of the reader pass on unchanged; what was written up to
    /// then stays in s.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Embedded, Referenced.
    void addProperties() override;

    cDVIUCStringProperty mReferenced;
    cDVIBoolProperty mEmbedded;
};

} // namespace kmva
