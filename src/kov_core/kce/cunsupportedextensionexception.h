// kce::cUnsupportedExtensionException: no loaded core extension of the asked kind serves
// the asked name.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"

namespace kce {

/// The kind's label, the name asked for and whether any extension of the kind is loaded.
/// In an exception chain it travels as a plain bug exception.
class cUnsupportedExtensionException : public kstd::cBugException {
public:
    /// Message "No <className> of type "<extensionName>" found!", no source location.
    cUnsupportedExtensionException(const kstd::cAsciiString& className,
                                   const kstd::cAsciiString& extensionName,
                                   bool otherExtensionsFound);
    cUnsupportedExtensionException(const cUnsupportedExtensionException& other);
    /// Copy and swap.
    cUnsupportedExtensionException& operator=(const cUnsupportedExtensionException& other);
    ~cUnsupportedExtensionException() override;

    void swap(cUnsupportedExtensionException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cUnsupportedExtensionException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;

    [[nodiscard]] const kstd::cAsciiString& className() const noexcept { return mClassName; }
    [[nodiscard]] const kstd::cAsciiString& extensionName() const noexcept {
        return mExtensionName;
    }
    [[nodiscard]] bool otherExtensionsFound() const noexcept { return mOtherExtensionsFound; }

private:
    kstd::cAsciiString mClassName;
    kstd::cAsciiString mExtensionName;
    bool mOtherExtensionsFound;
};

} // namespace kce
