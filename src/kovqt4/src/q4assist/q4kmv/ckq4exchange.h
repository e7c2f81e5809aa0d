// cKQ4Exchange: carries the Qt application through the reference frame with which the
// application creates each Qt component; the component takes the application out of it.
#pragma once

#include "kov_core/sa/typename.h"

class cKQ4Application;

/// Borrows the application; lives on the stack of the call that creates a component.
/// Copyable value.
class cKQ4Exchange {
public:
    /// Holds no application.
    cKQ4Exchange() noexcept = default;
    explicit cKQ4Exchange(cKQ4Application& app) noexcept : mpApp(&app) {}

    /// The application, or null when none is held.
    [[nodiscard]] cKQ4Application* app() const noexcept { return mpApp; }

private:
    cKQ4Application* mpApp = nullptr;
};

namespace ksa {
// The frame element a Qt component reads first.
KSA_TYPE_NAME("cKQ4Exchange-v0.1", cKQ4Exchange*);
} // namespace ksa
