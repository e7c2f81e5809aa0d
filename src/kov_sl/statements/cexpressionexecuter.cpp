// One concept with cstatementbase.cpp: statements step their children back through execChild().
// ksl::cExpressionExecuter: the level stack, one poll() step, and how calls, returns and
// script exceptions move between levels.
#include "kov_sl/statements/cexpressionexecuter.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/pi/pistacktrace.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tvector.h"
#include "kov_core/ucs/climessage.h"
#include "kov_core/ucs/cstring.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/functions/ccustomfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/ccallinjectstatement.h"
#include "kov_sl/statements/cstatementbase.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitstring.h"

#include <exception>
#include <string>
#include <string_view>

namespace ksl {

namespace {

constexpr const char* cExpressionExecuterModule = "kov_sl/core/cexpressionexecuter";

using tObject = kstd::tSharedObject<cAbstractObject>;

/// A new string object holding text, for script exceptions made from native ones.
tObject makeStringObject(cTypeManager& typeMgr, const kucs::cString& text) {
    kstd::tAutoPtr<cAbstractObject> object(typeMgr.stringType().createObject(
        typeMgr, typeMgr.globalScope(), kstd::tConstArrayRef<char>()));
    cBITString::setConstValue(*object, text);
    return tObject(std::move(object));
}

[[noreturn]] void throwBug(const char* text, const kstd::cAsciiString& name) {
    kucs::cLIMessage message;
    message << text << name;
    throw kstd::cBugException(message, __FILE_NAME__, __LINE__);
}

/// Lowers the busy count however a built-in call ends.
class cBusyGuard {
public:
    explicit cBusyGuard(std::uint32_t& count) noexcept : mCount(count) { ++mCount; }
    cBusyGuard(const cBusyGuard&) = delete;
    cBusyGuard& operator=(const cBusyGuard&) = delete;
    ~cBusyGuard() { --mCount; }

private:
    std::uint32_t& mCount;
};

/// Whether object is an owned, nameless object held by exactly two handles (the
/// calculation stack's and the caller's), besides the spare of the operator that made it,
/// the last item of sequence (an operator only fills its spare again once nothing else
/// holds it).
bool isUnsharedTemporary(const tObject& object,
                         const cExpressionCompiler::tSequence& sequence) noexcept {
    const kstd::tSharedObjectData* const data = object.sharedData();
    if (!data || !data->ownsObject || !object->nameView().empty())
        return false;
    const bool spareHolds = !sequence.empty() && sequence.top().mpSpareResult.get() == object.get();
    return object.refCount() == (spareHolds ? 3u : 2u);
}

} // namespace

// cStatementLevel

cExpressionExecuter::cStatementLevel::cStatementLevel(cTypeManager& typeMgr) noexcept
    : mpTypeMgr(&typeMgr) {}

cExpressionExecuter::cStatementLevel::~cStatementLevel() { detach(); }

void cExpressionExecuter::cStatementLevel::attach(cStatementBase& statement) {
    // The chain first: a level that failed to attach holds no statement.
    mChain.clear();
    mChain.push_back(&statement);
    miResume = 0;
    mpStatement = &statement;
}

void cExpressionExecuter::cStatementLevel::detach() noexcept {
    if (mpStatement)
        mpStatement->setInjected(false);
    mpStatement = nullptr;
    mChain.clear();
    miResume = 0;
    // Most handles are empty when a level ends: release only those that are set.
    if (mpOwnedStatement)
        mpOwnedStatement = kstd::tSharedObject<cStatementBase>();
    mWait4CustomFunction.miNumArguments = 0;
    mWait4CustomFunction.mpStackFrame = nullptr;
    mWait4CustomFunction.mpCalcStack = nullptr;
    if (mWait4CustomFunction.mpFunction)
        mWait4CustomFunction.mpFunction = kstd::tSharedObject<cAbstractFunction>();
    releaseOperands();
    miBusy = 0;
    if (mpBuiltInException)
        mpBuiltInException = tObject();
    if (mpThis)
        mpThis = tObject();
    if (mpReturnValue)
        mpReturnValue = tObject();
    if (mpException)
        mpException = tObject();
}

void cExpressionExecuter::cStatementLevel::releaseOperands() noexcept {
    mExpressionJob.mpList = nullptr;
    mExpressionJob.mpScope = nullptr;
    // Release the operands now; the record itself is reused by the next activation.
    cExpressionCompiler::cCalcStack& stack = mExpressionJob.mExecData.stack();
    if (!stack.empty())
        stack.pop(stack.size());
    mExpressionJob.mExecData.clear();
}

void cExpressionExecuter::cStatementLevel::failExpressionNotFinished() const {
    {
        kpi::cDebugStdErr& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(out.mutex().lock());
        out.debugMessage(cExpressionExecuterModule, __LINE__)
            << piStackTrace(128) << "\n"
            << kpi::cAbstractOut::clearDebugMessage();
    }
    cExpressionCompiler::dbgShowSequence(*mExpressionJob.mpList);
    cKSLExceptions::throwIEExpressionNotFinished();
}

kstd::tSharedObject<cAbstractObject>
cExpressionExecuter::cStatementLevel::expressionResult() const {
    if (!hasJob() || mExpressionJob.mExecData.state() != cExpressionCompiler::cExecData::Finished)
        return tObject();
    const cExpressionCompiler::cCalcStack& stack = mExpressionJob.mExecData.stack();
    if (stack.empty())
        return tObject();
    return stack.top().mpOperand;
}

cScope& cExpressionExecuter::cStatementLevel::expressionScope() const {
    KSTD_ASSERT(mExpressionJob.mpScope, cExpressionExecuterModule);
    return *mExpressionJob.mpScope;
}

cExpressionExecuter::cStatementLevel::cWaitingCall&
cExpressionExecuter::cStatementLevel::waitingCall() {
    if (!mWait4CustomFunction.mpFunction)
        cKSLExceptions::throwIENoCurrentFunction();
    KSTD_ASSERT(mWait4CustomFunction.mpCalcStack != 0, cExpressionExecuterModule);
    KSTD_ASSERT(mWait4CustomFunction.mpStackFrame != 0, cExpressionExecuterModule);
    return mWait4CustomFunction;
}

void cExpressionExecuter::cStatementLevel::returnFromCustomFunction(tObject& result,
                                                                    bool noConversion) {
    if (!mWait4CustomFunction.mpFunction || !hasJob())
        cKSLExceptions::throwIENoCurrentFunction();
    mExpressionJob.mExecData.continueAfterFunctionCall(*mpTypeMgr, result, noConversion);
    mWait4CustomFunction = cWaitingCall();
}

void cExpressionExecuter::cStatementLevel::callBuiltIn(cExpressionCompiler::cRPNItem& frame,
                                                       unsigned int n) {
    cAbstractFunction& function = *frame.mpFunction;
    if (function.type() && !frame.mpThis)
        cKSLExceptions::throwREMethodCallWithoutObject(*function.type(), function);
    if (function.isDeprecated())
        cKSLExceptions::warnDeprecated(function, *mpTypeMgr);
    const bool repeatedConstruction = function.isConstructor() && frame.mpThis;
    // The frame may be overwritten by the call; keep the function alive for its errors.
    const kstd::tSharedObject<cAbstractFunction> keep = frame.mpFunction;
    // A repeated construction yields the object constructed again, as the first one did.
    tObject result = repeatedConstruction ? frame.mpThis : tObject();
    {
        const cBusyGuard busy(miBusy);
        kstd::tAutoPtr<cAbstractObject> returned = function.exec(
            *mExpressionJob.mpScope, frame.mpThis, n, mExpressionJob.mExecData.stack());
        if (returned && repeatedConstruction)
            throwBug("$KTR$Constructor implemenation bug (%name%)! It ignored "
                     "repeated-construction pattern!",
                     function.name());
        if (returned)
            result = tObject(std::move(returned));
    }
    mExpressionJob.mExecData.continueAfterFunctionCall(*mpTypeMgr, result, false);
}

cExpressionExecuter::cStatementLevel::StepResult cExpressionExecuter::cStatementLevel::stepCall() {
    cExpressionCompiler::cExecData& data = mExpressionJob.mExecData;
    unsigned int n = 0;
    cExpressionCompiler::cRPNItem& functionStackFrame = data.currentFunctionStackFrame(n);
    KSTD_ASSERT(functionStackFrame.mpFunction, cExpressionExecuterModule);
    cAbstractFunction& function = *functionStackFrame.mpFunction;
    function.checkNumArguments(n);

    if (function.isCustomFunction()) {
        mWait4CustomFunction.miNumArguments = n;
        mWait4CustomFunction.mpFunction = functionStackFrame.mpFunction;
        mWait4CustomFunction.mpStackFrame = &functionStackFrame;
        mWait4CustomFunction.mpCalcStack = &data.stack();
        return EnterCustomFunction;
    }

    const kstd::tSharedObject<cAbstractFunction> keep = functionStackFrame.mpFunction;
    try {
        callBuiltIn(functionStackFrame, n);
    } catch (const kstd::cBugException&) {
        throw;
    } catch (const cSyntaxErrorException&) {
        throw;
    } catch (const cRuntimeErrorException&) {
        throw;
    } catch (const kstd::cAbstractException& e) {
        if (keep->byPassExceptions())
            throw;
        // The native error becomes a script value that try statements can catch.
        kucs::cString text;
        if (e.liMessage())
            kstd::cAbstractException::createMessage(e, text, 0, nullptr);
        else
            text = kucs::cString(kstd::cAsciiString(e.what()), '?');
        mpBuiltInException = makeStringObject(*mpTypeMgr, text);
        return BuiltInThrew;
    }
    return Nothing;
}

[[gnu::always_inline]] inline bool
cExpressionExecuter::cStatementLevel::runStatements(cExpressionExecuter& executer) {
    cStatementLevel* const outer = executer.mpWalking;
    executer.mpWalking = this;
    std::uint32_t at = miResume;
    mbChanged = false;
    bool finished = false;
    try {
        // A running statement's parents only pass its step on while it stays unfinished,
        // so the step starts at the innermost one. A finished statement returns finished
        // again when its parent, called anew, steps it.
        for (;;) {
            miDepth = at + 1;
            mbInnermostFound = false;
            finished = mChain[at]->exec(executer);
            if (mbChanged || !finished || at == 0)
                break;
            mpFinishedChild = mChain[at];
            --at;
        }
    } catch (...) {
        mpFinishedChild = nullptr;
        miResume = 0;
        executer.mpWalking = outer;
        throw;
    }
    executer.mpWalking = outer;
    mpFinishedChild = nullptr;
    if (mbChanged) {
        miResume = 0;
        return finished && at == 0;
    }
    miResume = finished ? 0 : (mbInnermostFound ? miInnermost : at);
    return finished;
}

// cExpressionExecuter

cExpressionExecuter::cExpressionExecuter(cTypeManager& typeMgr) : mTypeMgr(typeMgr) {
    sigPollWhileBusy.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
}

cExpressionExecuter::~cExpressionExecuter() { clear(); }

void cExpressionExecuter::clear() noexcept {
    abandonDirectRun();
    while (miLevels != 0)
        popLevel();
    // The levels kept for reuse still hold the last values of their stacks; none runs now
    // unless a step clears from inside.
    if (mpWalking == nullptr)
        mStkStatement.clear();
    mpThrowStatement = nullptr;
}

void cExpressionExecuter::failNoCurrentStatement() { cKSLExceptions::throwIENoCurrentStatement(); }

void cExpressionExecuter::checkCallDepth() const {
    const std::uint32_t limit = mTypeMgr.limits().miMaxCallDepth;
    if (limit != 0 && miLevels >= limit)
        cKSLExceptions::throwRECallDepthExceeded(limit);
}

cExpressionExecuter::cStatementLevel& cExpressionExecuter::pushLevel(cStatementBase& statement) {
    checkCallDepth();
    // The new level would see, and could change, what the waiting run holds.
    abandonDirectRun();
    if (miLevels == mStkStatement.size())
        mStkStatement.push_back(std::make_unique<cStatementLevel>(mTypeMgr));
    cStatementLevel& level = *mStkStatement[miLevels];
    level.attach(statement);
    ++miLevels;
    return level;
}

cExpressionExecuter::cStatementLevel& cExpressionExecuter::pushBody(cStatementBase& body,
                                                                    cScope& scope) {
    body.pushRuntimeData(scope, nullptr);
    try {
        return pushLevel(body);
    } catch (...) {
        body.popRuntimeData();
        throw;
    }
}

void cExpressionExecuter::popLevel() noexcept {
    if (mWaitingRun.mpWhat && mWaitingRun.miLevels >= miLevels)
        abandonDirectRun();
    --miLevels;
    mStkStatement[miLevels]->detach();
}

bool cExpressionExecuter::execUnwalked(cStatementBase& child) { return child.exec(*this); }

void cExpressionExecuter::statementsChanged() noexcept {
    if (mpWalking)
        mpWalking->restartWalk();
    if (miLevels != 0)
        mStkStatement[miLevels - 1]->restartWalk();
}

void cExpressionExecuter::injectStatement(cStatementBase& statement) {
    pushLevel(statement);
    statement.setInjected(true);
}

cStatementBase& cExpressionExecuter::injectFunctionCall(const kstd::cAsciiString& functionName,
                                                        const kstd::tVector<tObject>& arguments,
                                                        tObject thisObject) {
    kstd::tAutoPtr<cStatementBase> made(
        new cCallInjectStatement(mTypeMgr, functionName, arguments, std::move(thisObject)));
    made->pushRuntimeData(mTypeMgr.globalScope(), nullptr);
    const kstd::tSharedObject<cStatementBase> owned(std::move(made));
    cStatementLevel& level = pushLevel(*owned);
    level.mpOwnedStatement = owned;
    owned->setInjected(true);
    return *owned;
}

void cExpressionExecuter::executeStatement(cStatementBase& statement, tObject thisObject) {
    cStatementLevel& level = pushLevel(statement);
    if (thisObject)
        level.setThisObject(thisObject);
    statement.setInjected(true);
    try {
        while (statement.isInjected())
            poll();
    } catch (...) {
        dropStatements(statement);
        throw;
    }
}

void cExpressionExecuter::executeStatement(cStatementBase& statement) {
    executeStatement(statement, tObject());
}

void cExpressionExecuter::dropStatements(cStatementBase& statement) noexcept {
    while (miLevels != 0) {
        const bool wasIt = &mStkStatement[miLevels - 1]->statement() == &statement;
        popLevel();
        if (wasIt)
            break;
    }
}

void cExpressionExecuter::injectException(const kstd::cAbstractException& e) {
    abandonDirectRun();
    kucs::cString text;
    e.createMessage(text, kucs::cString("\n"), 1, nullptr);
    tObject object = makeStringObject(mTypeMgr, text);
    currentStatement().clearExpression();
    handleExceptionThrown(object);
}

void cExpressionExecuter::handleFunctionReturn() {
    if (miLevels == 0)
        cKSLExceptions::throwIEUnexpectedReturn();
    cStatementLevel& level = *mStkStatement[miLevels - 1];
    const tObject r = level.expressionResult();
    // A copy, so the caller never gets a reference to a local of the function. A nameless
    // owned temporary that only the calculation stack and r hold is handed over itself:
    // its copy would be equal and nobody else sees it.
    if (r && level.hasJob() && isUnsharedTemporary(r, *level.mExpressionJob.mpList))
        level.setReturnValue(r);
    else if (r)
        level.setReturnValue(returnedCopy(level, *r));
    level.clearExpression();
    statementsChanged();
    level.statement().execReturn(*this);
}

tObject cExpressionExecuter::returnedCopy(cStatementLevel& level, const cAbstractObject& value) {
    // The body of a script function called from the level below: that function makes it.
    cStatementBase& statement = level.statement();
    if (miLevels >= 2 && !statement.isCallInjectStatement() && !statement.isInjected()) {
        const kstd::tSharedObject<cAbstractFunction>& function =
            mStkStatement[miLevels - 2]->mWait4CustomFunction.mpFunction;
        if (function) {
            if (cCustomFunction* custom = function->isCustomFunction())
                return custom->copyReturned(value);
        }
    }
    return tObject(value.createCopy());
}

void cExpressionExecuter::handleSequencialConstructorReturn() {
    if (miLevels == 0)
        cKSLExceptions::throwIEUnexpectedReturn();
    cStatementLevel& level = *mStkStatement[miLevels - 1];
    level.setReturnValue(level.thisObject());
    level.clearExpression();
    statementsChanged();
    level.statement().execReturn(*this);
}

void cExpressionExecuter::handleExceptionThrown(tObject& exc) {
    if (miLevels == 0)
        cKSLExceptions::throwIEUnexpectedException();
    cStatementLevel& level = *mStkStatement[miLevels - 1];
    abandonDirectRun();
    if (exc)
        noteThrowPlace();
    statementsChanged();
    level.setException(exc);
    if (!exc) {
        if (!level.statement().rethrowException(*this))
            cKSLExceptions::throwREExpressionExpected();
        return;
    }
    if (level.statement().catchException(*this, exc))
        level.setException(tObject());
}

namespace {

using cRPNItem = cExpressionCompiler::cRPNItem;

/// The place item names in text: behind its token, or at the token's start when the text
/// there ends with the item's name or operator symbol. Keeps position for an item without
/// one. Cost: O(position) (error paths only).
void tokenStart(const cRPNItem& item, const kstd::tConstArrayRef<char>& text,
                unsigned int& position) {
    if (item.miPosition == 0)
        return;
    position = item.miPosition;
    std::string nameStorage;
    std::string_view token = cNameKey::bytesOf(item.mName, nameStorage);
    if (item.mpOperator != nullptr && item.mpOperator->mpSymbol != nullptr)
        token = item.mpOperator->mpSymbol;
    std::string textStorage;
    const std::string_view bytes = cNameKey::bytesOf(text, textStorage);
    if (!token.empty() && token.size() <= position && position <= bytes.size() &&
        bytes.substr(position - token.size(), token.size()) == token)
        position -= static_cast<unsigned int>(token.size());
}

/// The index of the frame item that the call item at index closes; index when none.
unsigned int frameOf(const cExpressionCompiler::tSequence& list, unsigned int index) {
    unsigned int open = 0;
    for (unsigned int i = index + 1; i-- > 0;) {
        const std::uint32_t type = list.rat(i).miItemType;
        if (type == cRPNItem::itCall)
            ++open;
        else if (type == cRPNItem::itCallFrame && --open == 0)
            return i;
    }
    return index;
}

} // namespace

bool cExpressionExecuter::placeOfThrow(const cStatementBase*& statement,
                                       unsigned int& position) const noexcept {
    if (mpThrowStatement == nullptr)
        return false;
    statement = mpThrowStatement;
    position = miThrowPosition;
    return true;
}

void cExpressionExecuter::noteThrowPlace() noexcept {
    mpThrowStatement = nullptr;
    const cStatementBase* statement = nullptr;
    unsigned int position = 0;
    if (failurePlace(statement, position)) {
        mpThrowStatement = statement;
        miThrowPosition = position;
    }
}

bool cExpressionExecuter::failurePlace(const cStatementBase*& statement,
                                       unsigned int& position) const noexcept {
    if (miLevels == 0)
        return placeOfThrow(statement, position);
    const cStatementLevel& top = *mStkStatement[miLevels - 1];
    const cStatementLevel::cExpressionJob& job = top.mExpressionJob;
    if (job.mpList != nullptr && job.mpOwner != nullptr && !job.mpOwner->sourceText().empty()) {
        statement = job.mpOwner;
        position = statement->sourcePosition();
        const cExpressionCompiler::tSequence& list = *job.mpList;
        unsigned int index = job.mExecData.sequenceIndex();
        // A pending call stands behind its call item.
        if (job.mExecData.state() != cExpressionCompiler::cExecData::Running && index != 0)
            --index;
        if (list.size() != 0) {
            if (index >= list.size())
                index = list.size() - 1;
            // A call fails at its function's name.
            if (list.rat(index).miItemType == cRPNItem::itCall)
                index = frameOf(list, index);
            try {
                tokenStart(list.rat(index), statement->sourceText(), position);
            } catch (const std::exception&) {
                // Without memory for the text the place stays the statement's start.
            } catch (const kstd::cAbstractException&) {
                // A text that cannot be read leaves it there too.
            }
        }
        return true;
    }
    // The statement the failing step entered last, or the nearest parent parsed from text.
    const std::size_t depth = top.miDepth < top.mChain.size() ? top.miDepth : top.mChain.size();
    for (std::size_t i = depth; i-- > 0;) {
        const cStatementBase* s = top.mChain[i];
        if (s != nullptr && !s->sourceText().empty()) {
            statement = s;
            position = s->sourcePosition();
            return true;
        }
    }
    return false;
}

void cExpressionExecuter::poll() {
    if (miLevels == 0)
        return;
    try {
        pollTop();
    } catch (const std::exception& e) {
        cKSLExceptions::throwRENativeError(e);
    }
}

void cExpressionExecuter::pollTop() {
    // Only the level a run waits for goes on with it.
    if (mWaitingRun.mpWhat && mWaitingRun.miLevels != miLevels) [[unlikely]]
        abandonDirectRun();
    cStatementLevel& top = *mStkStatement[miLevels - 1];
    switch (top.step(*this)) {
    case cStatementLevel::Busy:
        sigPollWhileBusy();
        break;
    case cStatementLevel::BuiltInThrew: {
        KSTD_ASSERT(top.mpBuiltInException, cExpressionExecuterModule);
        tObject exc = top.mpBuiltInException;
        top.mpBuiltInException = tObject();
        handleExceptionThrown(exc);
        // The throw may have popped nothing; the level is still the top.
        top.clearExpression();
        break;
    }
    case cStatementLevel::EnterCustomFunction:
        if (callDirectly(top))
            break;
        enterCustomFunction(top);
        break;
    case cStatementLevel::StatementFinished:
        finishLevel();
        break;
    case cStatementLevel::Nothing:
        break;
    }
}

void cExpressionExecuter::enterCustomFunction(cStatementLevel& caller) {
    cStatementLevel::cWaitingCall& w = caller.waitingCall();
    const kstd::tSharedObject<cAbstractFunction> keep = w.mpFunction;
    cCustomFunction& f = keep->customFunction();
    cExpressionCompiler::cRPNItem& frame = *w.mpStackFrame;
    if (f.isDeprecated())
        cKSLExceptions::warnDeprecated(f, mTypeMgr);
    cScope& callerScope = caller.expressionScope();
    // Before the body is pushed: a refused call leaves everything as it was.
    checkCallDepth();

    if (f.isConstructor()) {
        tObject newThis = frame.mpThis;
        kstd::tAutoPtr<cAbstractObject> made =
            f.exec(callerScope, frame.mpThis, w.miNumArguments, *w.mpCalcStack);
        if (made && frame.mpThis)
            throwBug("$KTR$Implementation of %name% is wrong! It does not care about "
                     "repeated construction!",
                     f.name());
        if (made)
            newThis = tObject(std::move(made));
        KSTD_ASSERT(newThis, cExpressionExecuterModule);
        cStatementBase& body = f.statement(newThis);
        cStatementLevel& level = pushBody(body, f.declScope());
        level.setThisObject(newThis);
        f.prepareRestart(newThis);
        return;
    }

    cScope* scope = &f.declScope();
    if (frame.mpThis) {
        scope = &frame.mpThis->type().scope();
    } else if (f.type()) {
        // A method called by name inside a method of the same type works on the caller's
        // object: the level below the caller waits for that method's call.
        bool found = false;
        if (miLevels >= 2) {
            cStatementLevel::cWaitingCall& outer = mStkStatement[miLevels - 2]->waitingCall();
            if (outer.mpStackFrame->mpThis && outer.mpStackFrame->mpThis->type() == *f.type()) {
                frame.mpThis = outer.mpStackFrame->mpThis;
                scope = &frame.mpThis->type().scope();
                found = true;
            }
        }
        if (!found) {
            if (!f.isStatic())
                cKSLExceptions::throwREMethodCallWithoutObject(*f.type(), f);
            scope = &f.type()->scope();
        }
    }

    tObject callerReturn = caller.returnValue();
    cStatementBase& body = f.statement(callerReturn);
    cStatementLevel& level = pushBody(body, *scope);
    level.setThisObject(frame.mpThis);
    try {
        // A script function's restart restarts its body only, which the push has just
        // done unless some statement in it keeps state across pushes.
        if (f.isScriptFunction() == nullptr || !body.isPushRestarted())
            f.prepareRestart(frame.mpThis);
        f.constructComplexParameters(*this, callerScope);
        kstd::tAutoPtr<cAbstractObject> bound =
            f.exec(callerScope, frame.mpThis, w.miNumArguments, *w.mpCalcStack);
        level.setReturnValue(bound ? tObject(std::move(bound)) : tObject());
    } catch (...) {
        // Leave the stack as it was before the call.
        popLevel();
        body.popRuntimeData();
        throw;
    }
}

cDirectRunner::cBudget cExpressionExecuter::pollBudget() const noexcept {
    cDirectRunner::cBudget budget;
    budget.miSteps = miPollSteps;
    budget.miDeadline = miPollDeadline;
    if (budget.miSteps == 0 && budget.miDeadline == 0 && !mbRunToEnd)
        budget.miSteps = cDefaultPollSteps;
    return budget;
}

void cExpressionExecuter::abandonDirectRun() noexcept {
    if (!mWaitingRun.mpWhat || mWaitingRun.mbAbandoned)
        return;
    mWaitingRun.mbAbandoned = true;
    if (mpDirectRunner)
        mpDirectRunner->abandon();
}

cExpressionExecuter::DirectRun
cExpressionExecuter::runLoopDirectly(cFlowControlLoop& loop, cScope& condScope, bool resume) {
    if (!mpDirectRunner)
        return DirectRun::NotRun;
    const bool waits = mWaitingRun.mpWhat == &loop && mWaitingRun.miLevels == miLevels;
    if (resume && (!waits || mWaitingRun.mbAbandoned)) {
        // Given up meanwhile: the statements run it from its start.
        if (waits)
            mWaitingRun = cWaitingRun();
        return DirectRun::NotRun;
    }
    kstd::tSharedObject<cAbstractObject> none;
    cDirectRunner::CallResult result = cDirectRunner::CallResult::NotRun;
    if (resume) {
        // Should the run throw, it is given up.
        mWaitingRun.mbAbandoned = true;
        result = mpDirectRunner->resume(pollBudget(), none);
    } else {
        abandonDirectRun();
        // The calls the loop makes count on top of the levels running now.
        result = mpDirectRunner->runLoop(loop, condScope, levelsLeft(), pollBudget());
    }
    if (result == cDirectRunner::CallResult::Yielded) {
        mWaitingRun = cWaitingRun{&loop, miLevels, false};
        return DirectRun::Running;
    }
    mWaitingRun = cWaitingRun();
    return result == cDirectRunner::CallResult::Done ? DirectRun::Done : DirectRun::NotRun;
}

bool cExpressionExecuter::callDirectly(cStatementLevel& caller) {
    if (!mpDirectRunner)
        return false;
    cStatementLevel::cWaitingCall& w = caller.mWait4CustomFunction;
    if (!w.mpFunction || !w.mpStackFrame || !w.mpCalcStack)
        return false;
    cExpressionCompiler::cCalcStack& stack = *w.mpCalcStack;
    const unsigned int n = w.miNumArguments;
    tObject result;
    cDirectRunner::CallResult outcome = cDirectRunner::CallResult::NotRun;
    if (mWaitingRun.mpWhat && mWaitingRun.mpWhat == w.mpStackFrame &&
        mWaitingRun.miLevels == miLevels) {
        // The call this level began in an earlier poll.
        const bool abandoned = mWaitingRun.mbAbandoned;
        if (abandoned) {
            mWaitingRun = cWaitingRun();
            miIntCallsUpTo = miLevels;
            return false;
        }
        // Should the run throw, it is given up.
        mWaitingRun.mbAbandoned = true;
        outcome = mpDirectRunner->resume(pollBudget(), result);
        mWaitingRun = cWaitingRun();
    } else {
        if (miLevels > miIntCallsUpTo)
            return false;
        miIntCallsUpTo = ~0u;
        if (w.mpStackFrame->mpThis || caller.statement().isCallInjectStatement())
            return false;
        cAbstractFunction& function = *w.mpFunction;
        cScriptFunction* const f = function.isScriptFunction();
        if (!f || function.type() || function.isConstructor() || function.isDeprecated())
            return false;
        abandonDirectRun();
        mWaitingRun = cWaitingRun();
        outcome = mpDirectRunner->runCall(*f, stack, n, levelsLeft(), pollBudget(), result);
    }
    switch (outcome) {
    case cDirectRunner::CallResult::NotRun:
        return false;
    case cDirectRunner::CallResult::GaveUp:
        miIntCallsUpTo = miLevels;
        return false;
    case cDirectRunner::CallResult::Yielded:
        mWaitingRun = cWaitingRun{w.mpStackFrame, miLevels, false};
        return true;
    case cDirectRunner::CallResult::Done:
        break;
    }
    for (unsigned int i = 0; i < n; ++i)
        stack.pop();
    caller.returnFromCustomFunction(result, false);
    return true;
}

void cExpressionExecuter::finishLevel() {
    cStatementLevel& done = *mStkStatement[miLevels - 1];
    cStatementBase& statement = done.statement();
    const bool plain = !statement.isCallInjectStatement() && !statement.isInjected();
    tObject ret = done.returnValue();
    tObject exc = done.exception();
    // A script function's operands go before its scopes end, so that parameters the call
    // stack held can be bound again by the next call.
    if (plain)
        done.releaseOperands();
    statement.popRuntimeData();
    popLevel();

    if (miLevels == 0) {
        if (exc)
            cKSLExceptions::throwREUncaughtException(*exc);
        return;
    }
    cStatementLevel& parent = *mStkStatement[miLevels - 1];
    if (cCallInjectStatement* inject = parent.statement().isCallInjectStatement())
        inject->setReturnValue(ret);
    if (plain) {
        if (!exc) {
            cAbstractFunction& function = *parent.waitingCall().mpFunction;
            const cCustomFunction* custom = function.isCustomFunction();
            if (custom && !ret && !custom->returnsVoid())
                cKSLExceptions::throwREFunctionNotReturnsAValue(function);
        }
        parent.returnFromCustomFunction(ret, static_cast<bool>(exc));
    }
    if (exc) {
        parent.clearExpression();
        parent.restartWalk();
        if (parent.statement().catchException(*this, exc))
            parent.setException(tObject());
        else
            parent.setException(exc);
    }
}

} // namespace ksl
