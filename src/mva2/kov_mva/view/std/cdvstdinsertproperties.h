// kmva::cDVStdInsertProperties: what the dialog and the menu insert property sets share: the
// form file they place inside a form, and the copy of that form when the set is stored.
#pragma once

#include "mva2/kov_mva/view/cdviboolproperty.h"
#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

namespace kmva {

/// Referenced (the form file) and Embedded as plain members. Stored inside a label and a
/// context of its own, named after the set's type; an embedded insert also stores the
/// referenced form's content under a label of its own, which it never reads back. The
/// names are literals of the derived set; reading the set's own context is the derived
/// set's load.
class cDVStdInsertProperties : public cDVAbstractStdDMViewProperties {
public:
    cDVStdInsertProperties(const cDVStdInsertProperties& other);
    cDVStdInsertProperties& operator=(const cDVStdInsertProperties& other);
    ~cDVStdInsertProperties() override;

    /// Reads Embedded, then Referenced from the current context. Errors: the view
    /// deserialization error named by the set.
    void loadWithoutEnterContext(ksa::cAbstractDeserializer& d);
    /// The label and context of the set's type holding the listed non-default properties
    /// and, when Embedded is true, the embedded label with an unnamed context into which the
    /// "XML-Config" reader of the Referenced file copies its whole content. Errors of the
    /// core-extension manager and of the reader pass on unchanged; what was written up to
    /// then stays in s.
    void store(ksa::cAbstractSerializer& s) const override;
    /// Embedded, Referenced.
    void addProperties() override;

    cDVIUCStringProperty mReferenced;
    cDVIBoolProperty mEmbedded;

protected:
    /// A set stored under the label and context context, its embedded form under
    /// embeddedLabel, and reporting read errors as the view deserialization error what.
    cDVStdInsertProperties(const char* context, const char* embeddedLabel, const char* what);

    /// The name of the set in read errors ("dialog insert").
    [[nodiscard]] const char* what() const noexcept { return mpWhat; }

private:
    const char* mpContext;
    const char* mpEmbeddedLabel;
    const char* mpWhat;
};

} // namespace kmva
