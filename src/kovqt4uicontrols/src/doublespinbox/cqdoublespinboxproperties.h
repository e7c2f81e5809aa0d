// cQDoubleSpinBoxProperties: the view property set of the double spin box: the number
// properties of a double spin box and its step.
#pragma once

#include "mva2/kov_mva/view/cdviucstringproperty.h"
#include "mva2/kov_mva/view/std/cdvstdnumberviewproperties.h"

/// The number view properties of view type DoubleSpinBox (type name "DoubleSpinBox", model
/// type text "double") plus "IncrementPrecision", the step as a text (default "1"). Not
/// copyable: the property list points at the members.
class cQDoubleSpinBoxProperties : public kmva::cDVStdNumberViewProperties {
public:
    cQDoubleSpinBoxProperties();
    cQDoubleSpinBoxProperties(const cQDoubleSpinBoxProperties&) = delete;
    cQDoubleSpinBoxProperties& operator=(const cQDoubleSpinBoxProperties&) = delete;
    ~cQDoubleSpinBoxProperties() override;

    /// The number view properties, then "IncrementPrecision". Errors: the view
    /// deserialization error "decimal / double / slider".
    void load(ksa::cAbstractDeserializer& d) override;
    /// The number view properties, then "IncrementPrecision".
    void addProperties() override;

    kmva::cDVIUCStringProperty mIncrementPrecision;
};
