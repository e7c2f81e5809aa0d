// kmva::cQBitViewProperties: the view property set of the bit view: its int model and its
// setup text.
#pragma once

#include "mva2/kov_mva/view/cdviasciistringproperty.h"
#include "mva2/kov_mva/view/cdvimodelproperty.h"
#include "mva2/kov_mva/view/std/cdvstdwidgetviewproperties.h"

namespace kmva {

/// "Model" (type "int") and "Setup" (ASCII text, offering "Example 1" and "Example 2"), then
/// the widget properties. Type name "BitView". Not copyable: the property list points at the
/// members.
class cQBitViewProperties : public cDVStdWidgetViewProperties {
public:
    cQBitViewProperties();
    cQBitViewProperties(const cQBitViewProperties&) = delete;
    cQBitViewProperties& operator=(const cQBitViewProperties&) = delete;
    ~cQBitViewProperties() override;

    /// "BitView".
    [[nodiscard]] static kstd::cAsciiString staticTypeName();
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// "Setup", "Model", then the widget properties. Errors: the view deserialization error
    /// "BitView" with the cause linked.
    void load(ksa::cAbstractDeserializer& d) override;
    /// "Model" and "Setup" (with its two examples), then the widget properties.
    void addProperties() override;

    /// The setup texts offered as "Example 1" and "Example 2".
    [[nodiscard]] static const char* example1();
    [[nodiscard]] static const char* example2();

    cDVIModelProperty mModel;
    cDVIAsciiStringProperty mSetup;
};

} // namespace kmva
