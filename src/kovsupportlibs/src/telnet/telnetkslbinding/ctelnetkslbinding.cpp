// The telnet script binding: the held command and the two built-ins that read their
// arguments from the calculation stack.
#include "ctelnetkslbinding.h"

#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/cinterpreter.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitint.h"
#include "telnet/libtelnet/ctelnetclient.h"

#include <cstdint>

namespace {
using tHandle = kstd::tSharedObject<ksl::cAbstractObject>;
} // namespace

cTelnetKSLBinding::cTelnetKSLBinding() = default;

cTelnetKSLBinding::~cTelnetKSLBinding() {
    unbind();
    mpCommand.reset();
}

void cTelnetKSLBinding::bind(ksl::cInterpreter& interpreter) {
    mpInterpreter = &interpreter;
    ksl::cTypeManager& typeMgr = interpreter.typeMgr();
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new ksl::cTelnetCmd(typeMgr, *this)));
    interpreter.addFunction(
        kstd::tAutoPtr<ksl::cAbstractFunction>(new ksl::cTelnetFinished(typeMgr, *this)));
}

void cTelnetKSLBinding::unbind() { mpInterpreter = nullptr; }

unsigned int cTelnetKSLBinding::telnetCmd(const kucs::cString& address, const kucs::cString& user,
                                          const kucs::cString& password,
                                          const kucs::cString& command) {
    mpCommand.reset();
    mpCommand = cTelnetClient::start(address, user, password, kucs::cString("~ # "), command);
    return 0;
}

bool cTelnetKSLBinding::telnetPoll(int& status, kucs::cString& output) {
    std::int64_t value = 0;
    const bool done = cTelnetClient::takeResult(mpCommand, value, output);
    status = static_cast<int>(value);
    return done;
}

namespace ksl {

cTelnetCmd::cTelnetCmd(cTypeManager& typeMgr, cTelnetKSLBinding& binding)
    : cAbstractFunction(typeMgr, "telnetCmd", "string, string, string, string", 4, 4),
      mpBinding(&binding) {}

kstd::tAutoPtr<cAbstractObject> cTelnetCmd::exec(cScope&, const tHandle&, unsigned int n,
                                                 cExpressionCompiler::cCalcStack& stack) {
    kucs::cString texts[4];
    for (unsigned int i = n; i-- > 0;) {
        tHandle argument = stack.top().mpOperand;
        typeMgr().convertObject(argument, typeMgr().stringType());
        texts[i] = argument->varData().mText;
        stack.pop();
    }
    const unsigned int result = mpBinding->telnetCmd(texts[0], texts[1], texts[2], texts[3]);
    return kstd::tAutoPtr<cAbstractObject>(new tIntObject(typeMgr(), result));
}

cTelnetFinished::cTelnetFinished(cTypeManager& typeMgr, cTelnetKSLBinding& binding)
    : cAbstractFunction(typeMgr, "telnetFinished", "[int&, [string&] ]", 0, 2),
      mpBinding(&binding) {}

kstd::tAutoPtr<cAbstractObject> cTelnetFinished::exec(cScope&, const tHandle&, unsigned int n,
                                                      cExpressionCompiler::cCalcStack& stack) {
    tHandle outputVariable;
    tHandle statusVariable;
    if (n == 2) {
        outputVariable = stack.at(0).mpOperand;
        statusVariable = stack.at(1).mpOperand;
    } else if (n == 1) {
        statusVariable = stack.at(0).mpOperand;
    }
    stack.pop(n);
    int status = 0;
    kucs::cString output;
    const bool done = mpBinding->telnetPoll(status, output);
    if (done && statusVariable) {
        cAbstractObject::tVarData data = statusVariable->varData();
        data.miInteger = status;
        statusVariable->setVarData(data);
    }
    if (done && outputVariable) {
        cAbstractObject::tVarData data = outputVariable->varData();
        data.mText = output;
        outputVariable->setVarData(data);
    }
    return kstd::tAutoPtr<cAbstractObject>(new tBoolObject(typeMgr(), done));
}

} // namespace ksl
