// kdoc::cPrjImportScriptStep: the base of the import steps that wait for the new document's
// script (its first pause, or the end of an injected call). A wait ends with the step's
// work started again, or, after the component's time-out, with a clear failure.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/pivoid.h"
#include "mod_lcdocumentmgr/project/cabstractiestep.h"

#include <cstdint>

namespace ksl {
class cStatementBase;
}

namespace kdoc {

class cComponent;

/// Owns nothing beyond its base; borrows the component (the time-out is read from it when a
/// wait begins). The work's action is act(); while a wait runs, the work is due only when
/// the time-out has passed, and a due work then fails the step.
class cPrjImportScriptStep : public cAbstractIEStep, public krmi::cConnectable {
public:
    explicit cPrjImportScriptStep(cComponent& component);

    /// Stops the work and forgets a running wait.
    void stop() override;

protected:
    /// The step's work in its present state.
    virtual void act() = 0;
    /// Begins a wait described by what (shown in the time-out message): the work is due
    /// again only after the time-out.
    void waitForScript(const char* what);
    /// Progress 50 with "Wait until data has been synchronized.", then waitForScript(what).
    void waitForCall(const char* what);
    /// Progress 100, the work stopped and unplanned, sigFinished.
    void finish();
    /// Ends the wait: state becomes next and the work runs in the next round.
    void resume(std::uint32_t next);
    /// Injects a call of function (no arguments, no object) into the document's script and
    /// resumes with state next when the call has ended.
    void callScript(const char* function, std::uint32_t next);
    /// Whether the document's script defines the global function name (false without
    /// script).
    [[nodiscard]] bool hasScriptFunction(const char* name);
    /// Plans the work, state 0.
    void begin();

    cComponent& component() const noexcept { return *mpComponent; }

    std::uint32_t mState = 0;

private:
    piVoid sltAction();
    piVoid sltCallEnded(const ksl::cStatementBase& statement);

    cComponent* mpComponent;
    const char* mpWaiting = nullptr;
    std::uint32_t mAfterCall = 0;
};

} // namespace kdoc
