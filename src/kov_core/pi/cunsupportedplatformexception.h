// kpi::cUnsupportedPlatformException: an operation the platform does not offer (a missing
// file, mutex or events implementation), naming the operation.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cbugexception.h"

namespace kpi {

/// The platform lacks an operation. No source location.
class cUnsupportedPlatformException : public kstd::cBugException {
public:
    /// "Operation ("<operation>") not supported for this platform!".
    explicit cUnsupportedPlatformException(const kstd::cAsciiString& operation);
    cUnsupportedPlatformException(const cUnsupportedPlatformException& other);
    /// Copy and swap.
    cUnsupportedPlatformException& operator=(const cUnsupportedPlatformException& other);
    ~cUnsupportedPlatformException() override;

    /// Exchanges the added field and the base parts.
    void swap(cUnsupportedPlatformException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cUnsupportedPlatformException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;

    [[nodiscard]] const kstd::cAsciiString& operation() const noexcept { return mOperation; }

private:
    kstd::cAsciiString mOperation;
};

} // namespace kpi
