// kmva::cDVStdDialogInsertProperties: the view property set that places a dialog form, named by
// its file, inside a form, and can copy that form into the form when it is stored.
#pragma once

#include "mva2/kov_mva/view/std/cdvstdinsertproperties.h"

namespace kmva {

/// Stored inside a label and a context of its own, "DialogInsert"; an embedded insert also
/// stores the referenced form's content under "EmbeddedDialog", which it never reads back.
class cDVStdDialogInsertProperties : public cDVStdInsertProperties {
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
};

} // namespace kmva
