// The global functions of connect scripts and the step that adds them to an interpreter.
#include "cconnectscriptfunctions.h"

#include "cbcprotocol.h"
#include "cedconnectionmgr.h"
#include "ckslunitmgrbuiltins.h"
#include "kov_core/kce/ccoreextensionmgr.h"
#include "kov_core/kce/net++/cnetabstractaddress.h"
#include "kov_core/kce/net++/cnetabstractclient.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cvaluefactory.h"

namespace {

using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
using tResult = kstd::tAutoPtr<ksl::cAbstractObject>;
using tCalcStack = ksl::cExpressionCompiler::cCalcStack;

/// The top of the stack converted to type, popped.
tHandle pop(ksl::cTypeManager& typeMgr, tCalcStack& stack, const ksl::cAbstractType& type) {
    tHandle value = stack.top().mpOperand;
    stack.pop();
    typeMgr.convertObject(value, type);
    return value;
}

kucs::cString popString(ksl::cTypeManager& typeMgr, tCalcStack& stack) {
    return pop(typeMgr, stack, typeMgr.stringType())->varData().mText;
}

/// The top of the stack as 8-bit text ("?" for characters without counterpart), popped.
kstd::cAsciiString popText(ksl::cTypeManager& typeMgr, tCalcStack& stack) {
    return popString(typeMgr, stack).ascii('?');
}

std::int64_t popInteger(ksl::cTypeManager& typeMgr, tCalcStack& stack) {
    return pop(typeMgr, stack, typeMgr.intType())->varData().miInteger;
}

} // namespace

namespace ksl {

/// A function of connect scripts: a fixed argument count, taken off the stack by run() (last
/// argument first); the manager and the record's id of the script it belongs to.
class cConnectScriptFunction : public cAbstractFunction {
public:
    cConnectScriptFunction(cTypeManager& typeMgr, const char* name, const char* desc,
                           unsigned int count, cEDConnectionMgr& manager, std::uint32_t id)
        : cAbstractFunction(typeMgr, name, desc, count, count), mManager(manager), miId(id) {}

    tResult exec(cScope&, const tHandle&, unsigned int, tCalcStack& stack) final {
        return run(stack);
    }

protected:
    /// Pops exactly the function's arguments and returns its result (none: no value).
    virtual tResult run(tCalcStack& stack) = 0;

    cEDConnectionMgr& mManager;
    std::uint32_t miId;
};

/// isInteractive(): whether the script was started interactively.
class cMthIsInteractive : public cConnectScriptFunction {
public:
    cMthIsInteractive(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id,
                      bool interactive)
        : cConnectScriptFunction(typeMgr, "isInteractive", "", 0, manager, id),
          mbInteractive(interactive) {}
    tResult run(tCalcStack&) override { return cValueFactory::newBool(typeMgr(), mbInteractive); }

private:
    bool mbInteractive;
};

/// connectDevice(script, address): starts a further connect script, interactively.
class cMthConnectED : public cConnectScriptFunction {
public:
    cMthConnectED(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
        : cConnectScriptFunction(typeMgr, "connectDevice", "string, string", 2, manager, id) {
        setByPassExceptions(true);
    }
    tResult run(tCalcStack& stack) override {
        const kstd::cAsciiString address = popText(typeMgr(), stack);
        const kucs::cString script = popString(typeMgr(), stack);
        mManager.executeConnectScript(script, address, kstd::cAsciiString(), true);
        return tResult();
    }
};

/// KTR(key): a message of the key, translated when a function of the script shows it.
class cMthKTR : public cAbstractFunction {
public:
    explicit cMthKTR(cTypeManager& typeMgr) : cAbstractFunction(typeMgr, "KTR", "key", 1, 1) {}
    tResult exec(cScope&, const tHandle&, unsigned int n, tCalcStack& stack) override {
        tHandle key = stack.top().mpOperand;
        typeMgr().convertObject(key, typeMgr().stringType());
        const kstd::cAsciiString text = key->varData().mText.ascii('?');
        stack.pop(n);
        return tResult(new tMessageObject(typeMgr(), kucs::cLIMessage(text)));
    }
};

/// setProgress(progress) and setProgressMsg(progress, text): the low 32 bits of progress; a
/// message (KTR) as text is shown in the application's language of the moment.
class cMthSetProgress : public cConnectScriptFunction {
public:
    cMthSetProgress(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id,
                    bool withText = false)
        : cConnectScriptFunction(typeMgr, withText ? "setProgressMsg" : "setProgress",
                                 withText ? "int, string" : "int", withText ? 2 : 1, manager, id) {}
    tResult run(tCalcStack& stack) override {
        kucs::cString text;
        if (minNumParameters() == 2 && stack.top().mpOperand->typeId() == cTypeManager::Message) {
            text = mManager.translated(cBITMessage::message(*stack.top().mpOperand));
            stack.pop();
        } else if (minNumParameters() == 2) {
            text = popString(typeMgr(), stack);
        }
        const auto progress = static_cast<std::uint32_t>(popInteger(typeMgr(), stack));
        mManager.updateProgress(miId, progress, text);
        return tResult();
    }
};

class cMthSetProgressMessage : public cMthSetProgress {
public:
    cMthSetProgressMessage(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
        : cMthSetProgress(typeMgr, manager, id, true) {}
};

/// setFailed(): marks the script failed, so that its end is reported as an error.
class cMthSetConnectionFailed : public cConnectScriptFunction {
public:
    cMthSetConnectionFailed(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
        : cConnectScriptFunction(typeMgr, "setFailed", "", 0, manager, id) {}
    tResult run(tCalcStack&) override {
        mManager.markFailed(miId);
        return tResult();
    }
};

/// setDeviceAutoConnect(component, script, address): the device of the component at that
/// address ("queue:module") is connected again by the connect script with the address.
class cMthSetDeviceAutoConnect : public cConnectScriptFunction {
public:
    cMthSetDeviceAutoConnect(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
        : cConnectScriptFunction(typeMgr, "setDeviceAutoConnect", "string, string, string", 3,
                                 manager, id) {}
    tResult run(tCalcStack& stack) override {
        const kucs::cString address = popString(typeMgr(), stack);
        const kucs::cString script = popString(typeMgr(), stack);
        const kstd::cAsciiString component = popText(typeMgr(), stack);
        mManager.setDeviceAutoConnect(component, script, address);
        return tResult();
    }
};

/// reachable(address, ms): whether a TCP connection to address ("ip:port") opens within ms
/// milliseconds (1 to 60000); the connection is closed again at once.
class cMthReachable : public cConnectScriptFunction {
public:
    cMthReachable(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
        : cConnectScriptFunction(typeMgr, "reachable", "string, int", 2, manager, id) {}
    tResult run(tCalcStack& stack) override {
        const std::int64_t ms = popInteger(typeMgr(), stack);
        const kstd::cAsciiString address = popText(typeMgr(), stack);
        const auto limit = static_cast<unsigned int>(ms < 1 ? 1 : (ms > 60000 ? 60000 : ms));
        bool reached = false;
        try {
            kstd::tAutoPtr<kce::cNetAbstractAddress> to =
                kpi::system().coreExtensionMgr.createNetAddress("ipv4");
            to->fromString(address);
            kstd::tAutoPtr<kce::cNetAbstractClient> client = to->createClient(nullptr);
            client->connect(limit);
            // poll() waits briefly and throws once the attempt failed or timed out.
            while (!client->isConnected())
                client->poll();
            reached = true;
        } catch (const kstd::cAbstractException&) {
            // Refused, timed out or no address: not reachable.
        }
        return cValueFactory::newBool(typeMgr(), reached);
    }
};

/// bcpCommand(command, target, text, wait): sends one BCP command (header 0xCE) and, with
/// wait, blocks up to 1000 ms for the answer of target (any device when empty). True only
/// when the answer came in time; false at once without wait.
class cMthBCPCommand : public cConnectScriptFunction {
public:
    cMthBCPCommand(cTypeManager& typeMgr, cEDConnectionMgr& manager, std::uint32_t id)
        : cConnectScriptFunction(typeMgr, "bcpCommand", "int, string, string", 4, manager, id) {
        setByPassExceptions(true);
    }
    tResult run(tCalcStack& stack) override {
        const bool wait = pop(typeMgr(), stack, typeMgr().boolType())->isTrue();
        const kstd::cAsciiString text = popText(typeMgr(), stack);
        const kstd::cAsciiString target = popText(typeMgr(), stack);
        const auto command = static_cast<unsigned char>(popInteger(typeMgr(), stack) & 0xFF);
        cBCProtocol protocol(0xCE);
        kstd::tVector<cBCProtocol::cCmdResponse> answers;
        return cValueFactory::newBool(
            typeMgr(), protocol.command(command, target, text, answers, wait ? 1U : 0U));
    }
};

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
        new ksl::cMthIsInteractive(typeMgr, manager, id, environment.interactive),
        new ksl::cMthConnectED(typeMgr, manager, id),
        new ksl::cMthSetProgress(typeMgr, manager, id),
        new ksl::cMthSetProgressMessage(typeMgr, manager, id),
        new ksl::cMthSetConnectionFailed(typeMgr, manager, id),
        new ksl::cMthBCPCommand(typeMgr, manager, id),
        new ksl::cMthSetDeviceAutoConnect(typeMgr, manager, id),
        new ksl::cMthReachable(typeMgr, manager, id),
        new ksl::cBuiltInFunctionPrint(typeMgr),
        new ksl::cMthKTR(typeMgr),
    };
    for (ksl::cAbstractFunction* function : functions)
        interpreter.addFunction(kstd::tAutoPtr<ksl::cAbstractFunction>(function));
}
