// cTelnetKSLBinding: the script built-ins "telnetCmd" and "telnetFinished", which run one
// command on a device over telnet (shell prompt "~ # ") and deliver its exit status and
// output into script variables.
#pragma once

#include "kov_core/rmi/cconnectable.h"
#include "kov_core/std/tautoptr.h"
#include "kov_sl/core/cabstractbinding.h"
#include "kov_sl/functions/cabstractfunction.h"

class cTelnetClient;

namespace kucs {
class cString;
}

/// Owns at most one command (replaced by the next telnetCmd, destroyed with the binding; it
/// outlives unbind). Borrows the interpreter between bind and unbind.
class cTelnetKSLBinding : public ksl::cAbstractBinding, public krmi::cConnectable {
public:
    cTelnetKSLBinding();
    cTelnetKSLBinding(const cTelnetKSLBinding&) = delete;
    cTelnetKSLBinding& operator=(const cTelnetKSLBinding&) = delete;
    /// Unbinds, then destroys the held command.
    ~cTelnetKSLBinding() override;

    /// Remembers interpreter and adds "telnetCmd" and "telnetFinished" to it.
    void bind(ksl::cInterpreter& interpreter) override;
    void unbind() override;

    /// Drops a held command and starts command at address (port 23 when none) with the
    /// prompt "~ # "; returns 0. Address, network and refused-text errors pass through.
    unsigned int telnetCmd(const kucs::cString& address, const kucs::cString& user,
                           const kucs::cString& password, const kucs::cString& command);
    /// The polling rule of cTelnetClient::takeResult (a failed command raises its error
    /// once); status is the exit status.
    bool telnetPoll(int& status, kucs::cString& output);

private:
    ksl::cInterpreter* mpInterpreter = nullptr;
    kstd::tAutoPtr<cTelnetClient> mpCommand;
};

namespace ksl {

/// "telnetCmd"(address, user, password, command): starts the command; returns int 0.
class cTelnetCmd : public cAbstractFunction {
public:
    cTelnetCmd(cTypeManager& typeMgr, cTelnetKSLBinding& binding);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cTelnetKSLBinding* mpBinding;
};

/// "telnetFinished"([status [, output]]): whether the command finished; when true, stores
/// the exit status and the output into the variables given.
class cTelnetFinished : public cAbstractFunction {
public:
    cTelnetFinished(cTypeManager& typeMgr, cTelnetKSLBinding& binding);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    cTelnetKSLBinding* mpBinding;
};

} // namespace ksl
