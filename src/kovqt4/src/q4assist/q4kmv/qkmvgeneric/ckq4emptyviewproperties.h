// cKQ4EmptyViewProperties: the view property set of elements that have no properties (the
// spacer, the menu separator, the tool-bar container): a type name and nothing to store.
#pragma once

#include "kov_core/std/casciistring.h"
#include "mva2/kov_mva/view/std/cdvabstractstddmviewproperties.h"

/// Reads nothing, stores nothing, lists nothing.
class cKQ4EmptyViewProperties : public kmva::cDVAbstractStdDMViewProperties {
public:
    explicit cKQ4EmptyViewProperties(const kstd::cAsciiString& typeName);
    cKQ4EmptyViewProperties(const cKQ4EmptyViewProperties& other);
    cKQ4EmptyViewProperties& operator=(const cKQ4EmptyViewProperties& other);
    ~cKQ4EmptyViewProperties() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Nothing to read.
    void load(ksa::cAbstractDeserializer& d) override;

private:
    kstd::cAsciiString mTypeName;
};
