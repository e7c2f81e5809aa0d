// The global functions of connect scripts and the step that adds them to an interpreter.
#include "cconnectscriptfunctions.h"

#include "cbcprotocol.h"
#include "cedconnectionmgr.h"
#include "ckslunitmgrbuiltins.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cvaluefactory.h"

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tCalcStack = ksl::cExpressionCompiler::cCalcStack;

/// The top of the stack as 8-bit text ("?" for characters without counterpart), popped.
kstd::cAsciiString popText(ksl::cTypeManager& typeMgr, tCalcStack& stack) {
    tHandle value = stack.top().mpOperand;
    stack.pop();
    typeMgr.convertObject(value, typeMgr.stringType());
    return value->varData().mText.ascii('?');
}

/// The top of the stack as 64-bit integer, popped.
std::int64_t popInteger(ksl::cTypeManager& typeMgr, tCalcStack& stack) {
    tHandle value = stack.top().mpOperand;
    stack.pop();
    typeMgr.convertObject(value, typeMgr.intType());
    return value->varData().miInteger;
}

/// The top of the stack as truth value, popped.
bool popFlag(ksl::cTypeManager& typeMgr, tCalcStack& stack) {
    tHandle value = stack.top().mpOperand;
    stack.pop();
    typeMgr.convertObject(value, typeMgr.boolType());
    return value->isTrue();
}

} // namespace

namespace ksl {

cMthIsInteractive::cMthIsInteractive(cTypeManager& typeMgr, bool interactive)
    : cAbstractFunction(typeMgr, "isInteractive", "", 0, 0), mbInteractive(interactive) {}

tResult cMthIsInteractive::exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) {
    stack.pop(n);
    return cValueFactory::newBool(typeMgr(), mbInteractive);
}

cConnectScriptFunction::cConnectScriptFunction(cTypeManager& typeMgr, const char* name,
                                               const char* desc, unsigned int count,
                                               cEDConnectionMgr& manager, std::uint32_t id)
    : cAbstractFunction(typeMgr, name, desc, count, count), mManager(manager), miId(id) {}

cMthConnectED::cMthConnectED(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
    : cConnectScriptFunction(typeMgr, "connectDevice", "string, string", 2, manager, id) {
    setByPassExceptions(true);
}

tResult cMthConnectED::exec(cScope&, const tHandle&, unsigned int, tCalcStack& stack) {
    const kstd::cAsciiString address = popText(typeMgr(), stack);
    tHandle script = stack.top().mpOperand;
    stack.pop();
    typeMgr().convertObject(script, typeMgr().stringType());
    mManager.executeConnectScript(script->varData().mText, address, kstd::cAsciiString(), true);
    return tResult();
}

cMthSetProgress::cMthSetProgress(cTypeManager& typeMgr, cEDConnectionMgr& manager,
                                 std::uint32_t id)
    : cConnectScriptFunction(typeMgr, "setProgress", "int", 1, manager, id) {}

tResult cMthSetProgress::exec(cScope&, const tHandle&, unsigned int, tCalcStack& stack) {
    const auto progress = static_cast<std::uint32_t>(popInteger(typeMgr(), stack));
    mManager.updateProgress(miId, progress, kucs::cString());
    return tResult();
}

cMthSetProgressMessage::cMthSetProgressMessage(cTypeManager& typeMgr, cEDConnectionMgr& manager,
                                               std::uint32_t id)
    : cConnectScriptFunction(typeMgr, "setProgressMsg", "int, string", 2, manager, id) {}

tResult cMthSetProgressMessage::exec(cScope&, const tHandle&, unsigned int, tCalcStack& stack) {
    tHandle text = stack.top().mpOperand;
    stack.pop();
    typeMgr().convertObject(text, typeMgr().stringType());
    const auto progress = static_cast<std::uint32_t>(popInteger(typeMgr(), stack));
    mManager.updateProgress(miId, progress, text->varData().mText);
    return tResult();
}

cMthSetConnectionFailed::cMthSetConnectionFailed(cTypeManager& typeMgr,
                                                 cEDConnectionMgr& manager, std::uint32_t id)
    : cConnectScriptFunction(typeMgr, "setFailed", "", 0, manager, id) {}

tResult cMthSetConnectionFailed::exec(cScope&, const tHandle&, unsigned int n,
                                      tCalcStack& stack) {
    stack.pop(n);
    mManager.markFailed(miId);
    return tResult();
}

cMthBCPCommand::cMthBCPCommand(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
    : cConnectScriptFunction(typeMgr, "bcpCommand", "int, string, string", 4, manager, id) {
    setByPassExceptions(true);
}

tResult cMthBCPCommand::exec(cScope&, const tHandle&, unsigned int, tCalcStack& stack) {
    const bool wait = popFlag(typeMgr(), stack);
    const kstd::cAsciiString text = popText(typeMgr(), stack);
    const kstd::cAsciiString target = popText(typeMgr(), stack);
    const auto command = static_cast<unsigned char>(popInteger(typeMgr(), stack) & 0xFF);
    cBCProtocol protocol(0xCE);
    kstd::tVector<cBCProtocol::cCmdResponse> answers;
    const bool answered = protocol.command(command, target, text, answers, wait ? 1U : 0U);
    return cValueFactory::newBool(typeMgr(), answered);
}

} // namespace ksl

void addConnectScriptFunctions(ksl::cInterpreter& interpreter,
                               const cConnectScriptEnvironment& environment) {
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    cEDConnectionMgr& manager = environment.manager;
    const std::uint32_t id = environment.id;
    kstd::cAsciiString modelPrm("ProgUnitMgr.Ctrl.ConnectDialog.");
    modelPrm.addNum(id);
    ksl::cAbstractFunction* const functions[] = {
        new ksl::cMthReturnString("getScriptModelPrm", typeMgr, modelPrm),
        new ksl::cMthReturnString("getEDAddress", typeMgr, environment.address),
        new ksl::cMthReturnString("getEDSerial", typeMgr, environment.serial),
        new ksl::cMthIsInteractive(typeMgr, environment.interactive),
        new ksl::cMthConnectED(typeMgr, manager, id),
        new ksl::cMthSetProgress(typeMgr, manager, id),
        new ksl::cMthSetProgressMessage(typeMgr, manager, id),
        new ksl::cMthSetConnectionFailed(typeMgr, manager, id),
        new ksl::cMthBCPCommand(typeMgr, manager, id),
        new ksl::cBuiltInFunctionPrint(typeMgr),
    };
    for (ksl::cAbstractFunction* function : functions)
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(function));
}
