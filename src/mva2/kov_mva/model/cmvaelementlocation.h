// kmva::cMVAElementLocation: names a model element from outside its model by the address
// of the component that provides the model, the model name and the element name.
#pragma once

#include "kov_core/kcs/ccomponentaddr.h"
#include "kov_core/std/casciistring.h"

namespace kmva {

/// A plain value of provider address, model name and element name.
class cMVAElementLocation {
public:
    /// Empty names, default address.
    cMVAElementLocation();
    cMVAElementLocation(const kcs::cComponentAddr& provider, const kstd::cAsciiString& modelName,
                        const kstd::cAsciiString& elementName);
    cMVAElementLocation(const cMVAElementLocation& other);
    cMVAElementLocation& operator=(const cMVAElementLocation& other);
    ~cMVAElementLocation();

    [[nodiscard]] const kstd::cAsciiString& modelName() const noexcept { return mModelName; }
    [[nodiscard]] const kstd::cAsciiString& elementName() const noexcept { return mElementName; }
    [[nodiscard]] const kcs::cComponentAddr& modelProviderLocation() const noexcept {
        return mModelProviderLocation;
    }

    void swap(cMVAElementLocation& other) noexcept;
    /// True when address, model name and element name are all equal.
    [[nodiscard]] bool matches(const cMVAElementLocation& other) const;
    /// "<address text>.<model name>.<element name>".
    [[nodiscard]] kstd::cAsciiString toString() const;

private:
    kstd::cAsciiString mModelName;
    kstd::cAsciiString mElementName;
    kcs::cComponentAddr mModelProviderLocation;
};

} // namespace kmva
