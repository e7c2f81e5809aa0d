// kmva::cDMDataModelDescriptor: names the model element a form element shows, as a form
// parameter plus an element path inside the parameter's model ("prm.path").
#pragma once

#include "kov_core/std/casciistring.h"

namespace ksa {
class cAbstractDeserializer;
class cAbstractSerializer;
} // namespace ksa

namespace kmva {

/// A value of two texts: the form parameter name (empty: the descriptor is unset) and the
/// element name, a node or model path relative to the parameter's model. Owns both texts.
class cDMDataModelDescriptor {
public:
    /// Both names empty (unset).
    cDMDataModelDescriptor() = default;
    cDMDataModelDescriptor(const kstd::cAsciiString& parameterName,
                           const kstd::cAsciiString& elementName);
    /// Splits text at its first "." with cDVAbstractDataViewMgr::splitPath: the head is the
    /// parameter name, the rest the element name.
    explicit cDMDataModelDescriptor(const kstd::cAsciiString& text);

    [[nodiscard]] const kstd::cAsciiString& parameterName() const noexcept {
        return mParameterName;
    }
    [[nodiscard]] const kstd::cAsciiString& elementName() const noexcept { return mElementName; }

    /// "<parameter>.<element>", or "unset" when the parameter name is empty.
    [[nodiscard]] kstd::cAsciiString toString() const;
    /// True when the parameter name is not empty; the element name plays no part.
    [[nodiscard]] explicit operator bool() const noexcept { return !mParameterName.empty(); }
    /// True when both names are equal (exact comparison).
    [[nodiscard]] bool matches(const cDMDataModelDescriptor& other) const;
    [[nodiscard]] bool operator==(const cDMDataModelDescriptor& other) const {
        return matches(other);
    }

    /// Writes the label "ModelParam", the parameter name, the label "Element" and the
    /// element name; the labels are written whatever the serializer prefers.
    ksa::cAbstractSerializer& operator>>(ksa::cAbstractSerializer& s) const;
    /// Reads what operator>> wrote (findLabel for each label). The names change only when
    /// both were read; a missing label raises the deserializer's error. Strong guarantee.
    ksa::cAbstractDeserializer& operator<<(ksa::cAbstractDeserializer& d);

    /// Exchanges both names.
    void swap(cDMDataModelDescriptor& other) noexcept;

    /// Resolves a variable parameter name against other: "$(modelPath)" takes other's
    /// parameter and puts other's model path (its element name cut at its last '.', not
    /// counting a '.' in the first position) and "." in front of the element name;
    /// "$(modelParam)" takes other's parameter and keeps the element name; any other
    /// parameter name (also the empty one) leaves the descriptor unchanged.
    void applyVariable(const cDMDataModelDescriptor& other);

private:
    kstd::cAsciiString mParameterName;
    kstd::cAsciiString mElementName;
};

} // namespace kmva
