// cKovAppConfigException: a module of the application configuration that could not be
// loaded or configured at start-up; it names the module and the form that shows the error.
#pragma once

#include "kov_app/ckovappconfig.h"
#include "kov_core/std/cruntimeexception.h"
#include "kov_core/ucs/cstring.h"

#include <cstdint>

/// A failed start-up step: a copy of the failing item, what failed, and the name of the
/// error form "AppConfigError.dlg". The message is "Unable to load module <file>!" or
/// "Unable to configure module <file>!"; the cause is linked behind it. In an exception
/// chain it travels as a plain runtime exception.
class cKovAppConfigException : public kstd::cRuntimeException {
public:
    /// What failed.
    enum Operation : std::int32_t { Loading = 0, Configuring = 1 };

    /// No source location.
    cKovAppConfigException(const cKovAppConfig::cLoadableItem& item, Operation operation);
    cKovAppConfigException(const cKovAppConfigException& other);
    /// Copy and swap.
    cKovAppConfigException& operator=(const cKovAppConfigException& other);
    ~cKovAppConfigException() override;

    /// Exchanges the base parts and the added fields.
    void swap(cKovAppConfigException& other) noexcept;

    [[nodiscard]] kstd::cAbstractException* createObject() const override;
    /// "cKovAppConfigException".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// "AppConfigError.dlg".
    [[nodiscard]] const kucs::cString* dialog() const override;

    [[nodiscard]] const cKovAppConfig::cLoadableItem& item() const noexcept { return mItem; }
    [[nodiscard]] Operation operation() const noexcept { return mOperation; }

private:
    cKovAppConfig::cLoadableItem mItem;
    Operation mOperation;
    kucs::cString mDialog;
};
