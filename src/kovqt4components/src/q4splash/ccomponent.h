// kq4splash::cComponent: the splash screen "KQ4StartScreen". It opens a splash window when
// it is created, follows the start-up loader's progress, hides while a step has failed and
// removes itself a short time after the start-up has ended.
#pragma once

#include "kov_core/rmi/pivoid.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kovqt4/src/q4assist/ckq4abstractcomponent.h"

#include <cstdint>
#include <memory>

class cKovAppLoader;

namespace kpi {
class cWork;
}

namespace kq4splash {

class cMySplash;

/// Owns the splash window and the removal works it planned (taken off the queue when it
/// goes). Main thread only.
class cComponent : public cKQ4AbstractComponent {
public:
    /// The default time between the end of the start-up and the removal, in milliseconds.
    static constexpr std::uint32_t cDefaultRaiseTime = 800;

    /// Shows the splash; reads the module parameter (a binary blob whose label "RaiseTime"
    /// gives an unsigned 32-bit time in milliseconds); a parameter that cannot be read
    /// throws the deserializer's error. Listens to the start-up progress.
    cComponent(kcs::cModuleMgr& mgr, ksa::cReferenceFrame& frame);
    cComponent(const cComponent&) = delete;
    cComponent& operator=(const cComponent&) = delete;
    ~cComponent() override;

    /// One progress report: hides the splash while the loader is in error, shows it again
    /// otherwise, shows the step and, at 100 or the end, plans the removal after the raise
    /// time (once per such report).
    piVoid sltProgress(const cKovAppLoader& loader);

    [[nodiscard]] cMySplash& splash() const noexcept { return *mpSplash; }
    [[nodiscard]] std::uint32_t raiseTime() const noexcept { return mRaiseTime; }

private:
    piVoid sltRemove();

    std::unique_ptr<cMySplash> mpSplash;
    std::uint32_t mRaiseTime = cDefaultRaiseTime;
    kstd::tVector<kstd::tSharedObject<kpi::cWork>> mRemovals;
};

} // namespace kq4splash
