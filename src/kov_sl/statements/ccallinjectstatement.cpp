// The call-injection statement: compiling the call, running it as the expression of its
// own statement level, and the warning for a statement destroyed while injected.
#include "kov_sl/statements/ccallinjectstatement.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/statements/cexpressionexecuter.h"

namespace ksl {

namespace {
constexpr const char* cCallInjectStatementModule = "kov_sl/statements/ccallinjectstatement";
} // namespace

cCallInjectStatement::cCallInjectStatement(
    cTypeManager& typeMgr, const kstd::cAsciiString& functionName,
    const kstd::tVector<kstd::tSharedObject<cAbstractObject>>& arguments,
    kstd::tSharedObject<cAbstractObject> thisObject)
    : cStatementBase(typeMgr, 0), mCallSequence(functionName, std::move(thisObject)),
      mScope("Inject", &typeMgr.globalScope(), cScope::None) {
    for (unsigned int i = 0; i < arguments.size(); ++i)
        mCallSequence.addArgument(arguments[i]);
}

cCallInjectStatement::~cCallInjectStatement() {
    if (!isInjected())
        return;
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    const kstd::cAsciiString stars(
        "***************************************************************");
    out.debugMessage(cCallInjectStatementModule, __LINE__)
        << stars << "\n"
        << "* WARNING: " << mCallSequence.functionName() << " dies injected!\n"
        << "ST: " << piStackTrace(128) << "\n"
        << stars << "\n"
        << kpi::cAbstractOut::clearDebugMessage();
}

kstd::cAsciiString cCallInjectStatement::typeName() const { return "call injection statement"; }

void cCallInjectStatement::parse(cLexer&, unsigned int&) {}

void cCallInjectStatement::execPrepareRestart() {
    miState = 0;
    mpReturnValue = kstd::tSharedObject<cAbstractObject>();
}

void cCallInjectStatement::execReturn(cExpressionExecuter&) { miState = 2; }

bool cCallInjectStatement::exec(cExpressionExecuter& executer) {
    cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
    if (miState == 0) {
        if (mpSequence == nullptr)
            mpSequence = &mCallSequence.compileAndRequrnSequence();
        level.startExpression(*mpSequence, mScope, nullptr);
        miState = 1;
    } else if (miState == 1 && level.isExpressionFinished()) {
        level.clearExpression();
        miState = 2;
    }
    return miState == 2;
}

void cCallInjectStatement::pushRuntimeData(cScope&, cAbstractType*) {
    mpSequence = &mCallSequence.compileAndRequrnSequence();
    mpReturnValue = kstd::tSharedObject<cAbstractObject>();
}

void cCallInjectStatement::popRuntimeData() { notifyPop(); }

void cCallInjectStatement::addArgument(kstd::tSharedObject<cAbstractObject> value) {
    mCallSequence.addArgument(std::move(value));
    // The next run compiles the call with the new argument.
    mpSequence = nullptr;
}

} // namespace ksl
