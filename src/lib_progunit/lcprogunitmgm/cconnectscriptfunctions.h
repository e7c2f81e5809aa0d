// The global functions of connect scripts: their device address and serial, progress
// reports, chained connect scripts, the failed mark and BCP commands.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/functions/cabstractfunction.h"

#include <cstdint>

class cEDConnectionMgr;

namespace ksl {
class cInterpreter;
}

/// What the functions of one connect script know: its manager, id, address, serial and
/// whether it runs interactively.
struct cConnectScriptEnvironment {
    cEDConnectionMgr& manager;
    std::uint32_t id;
    kstd::cAsciiString address;
    kstd::cAsciiString serial;
    bool interactive;
};

/// Adds getScriptModelPrm, getEDAddress, getEDSerial, isInteractive, connectDevice,
/// setProgress, setProgressMsg, setFailed, bcpCommand and print, in this order, to the
/// interpreter's global scope.
void addConnectScriptFunctions(ksl::cInterpreter& interpreter,
                               const cConnectScriptEnvironment& environment);

namespace ksl {

/// isInteractive(): whether the script was started interactively.
class cMthIsInteractive : public cAbstractFunction {
public:
    cMthIsInteractive(cTypeManager& typeMgr, bool interactive);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;

private:
    bool mbInteractive;
};

/// Base of the functions that act on the manager for the script's record.
class cConnectScriptFunction : public cAbstractFunction {
public:
    cConnectScriptFunction(cTypeManager& typeMgr, const char* name, const char* desc,
                           unsigned int count, cEDConnectionMgr& manager, std::uint32_t id);

protected:
    cEDConnectionMgr& mManager;
    std::uint32_t miId;
};

/// connectDevice(script, address): starts a further connect script, interactively; its
/// failure reaches the calling script unchanged.
class cMthConnectED : public cConnectScriptFunction {
public:
    cMthConnectED(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// setProgress(progress): progress (low 32 bits) without text.
class cMthSetProgress : public cConnectScriptFunction {
public:
    cMthSetProgress(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// setProgressMsg(progress, text): progress (low 32 bits) with a text.
class cMthSetProgressMessage : public cConnectScriptFunction {
public:
    cMthSetProgressMessage(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// setFailed(): marks the script failed, so that its end is reported as an error.
class cMthSetConnectionFailed : public cConnectScriptFunction {
public:
    cMthSetConnectionFailed(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

/// bcpCommand(command, target, text, wait): sends one BCP command (header 0xCE) and, with
/// wait, blocks up to 1000 ms for the answer of target (any device when empty). True only
/// when the answer came in time; false at once without wait. Exceptions pass unchanged.
class cMthBCPCommand : public cConnectScriptFunction {
public:
    cMthBCPCommand(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id);
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>&,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
};

} // namespace ksl
