// cKSLSettingsBinding: the script binding that keeps script variables in a data model of
// the host: "storeSettings" writes them as nodes and sub-models, "loadSettings" reads them
// back.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_sl/core/cabstractbinding.h"

namespace kmva {
class cDMDataModel;
}
namespace ksl {
class cInterpreter;
}

/// Borrows the settings model (it must outlive the binding) and the interpreter it is
/// bound to.
class cKSLSettingsBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    explicit cKSLSettingsBinding(kmva::cDMDataModel& model);
    cKSLSettingsBinding(const cKSLSettingsBinding&) = delete;
    cKSLSettingsBinding& operator=(const cKSLSettingsBinding&) = delete;
    ~cKSLSettingsBinding() override;

    /// Adds "loadSettings" and then "storeSettings" to interpreter's global scope.
    void bind(ksl::cInterpreter& interpreter) override;
    void unbind() override;
    [[nodiscard]] kmva::cDMDataModel& model() const noexcept { return mModel; }

private:
    ksl::cInterpreter* mpInterpreter = nullptr;
    kmva::cDMDataModel& mModel;
};
