// ksl::cInterpreter: built-in type registration, parsing a script and running it by polls.
#include "kov_sl/core/cinterpreter.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/ctime.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cruntimeerrorexception.h"
#include "kov_sl/core/scriptclock.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/engine/cintcoderunner.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/functions/cscriptfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cstatementbase.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitarray.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitbytes.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitmessage.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cbituint.h"
#include "kov_sl/types/cbitvoid.h"

#include <cstdint>
#include <exception>
#include <memory>

namespace ksl {

cInterpreter::cInterpreter()
    : mGlobalScope("Global", nullptr, cScope::None),
      mTypeMgr(mGlobalScope, mGlobalPaths, mLocalPaths), mExecuter(mTypeMgr) {
    sigStatementInjected.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigExceptionInjected.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigSuspend.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    sigResumeAll.setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    // Runs to the end hand loops and calls on plain values to int code.
    mExecuter.setDirectRunner(std::make_unique<cIntCodeRunner>(mTypeMgr));

    // The type registered last for an id is the type manager's type of that id.
    addType(kstd::tAutoPtr<cAbstractType>(new cBITVoid(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITBool(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITInt64(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITUInt64(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITDouble(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITString(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITArray(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITMessage(mTypeMgr)));
    for (const std::int64_t width : {32, 16, 8})
        addType(kstd::tAutoPtr<cAbstractType>(new cBITInt64(mTypeMgr, width)));
    for (const std::int64_t width : {32, 16, 8})
        addType(kstd::tAutoPtr<cAbstractType>(new cBITUInt64(mTypeMgr, width)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITBytes(mTypeMgr)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITInt64(mTypeMgr, 64)));
    addType(kstd::tAutoPtr<cAbstractType>(new cBITUInt64(mTypeMgr, 64)));
}

cInterpreter::~cInterpreter() {
    // Levels refer to the program; drop them first.
    mExecuter.clear();
    endFunctionActivations();
}

void cInterpreter::endFunctionActivations() {
    // A call left by an error keeps its activation; in a recursion that activation holds
    // its own function, which would never go.
    for (const kstd::tSharedObject<cAbstractFunction>& function : mGlobalScope.functions())
        if (cScriptFunction* const script = function ? function->isScriptFunction() : nullptr)
            script->endActivations();
}

void cInterpreter::clear() {
    mExecuter.clear();
    endFunctionActivations();
    mGlobalScope.clearUserObjects();
    // Types a script declared refer to its text; their constructor functions go with them.
    mGlobalScope.truncateFunctions(miRegisteredFunctions);
    mGlobalScope.clearUserFunctions();
    mGlobalScope.truncateTypes(miRegisteredTypes);
    mpRoot = kstd::tAutoPtr<cStatementBase>();
    mArena.clear();
    mTypeMgr.releaseCompiled();
    mbExit = false;
}

void cInterpreter::reset(const kstd::tConstArrayRef<char>& text, unsigned int limitMs) {
    miResetStartMs = scriptClockMs();
    mbResetUncounted = true;
    try {
        parse(text, limitMs);
    } catch (const std::exception& e) {
        mTypeMgr.setDeadline(0);
        cKSLExceptions::throwRENativeError(e);
    } catch (...) {
        mTypeMgr.setDeadline(0);
        throw;
    }
    mTypeMgr.setDeadline(0);
}

void cInterpreter::parse(const kstd::tConstArrayRef<char>& text, unsigned int limitMs) {
    clear();
    cScriptSources& sources = mTypeMgr.sources();
    sources.clear();
    if (limitMs != 0)
        mTypeMgr.setDeadline(miResetStartMs + limitMs);
    sources.add(text, mSourceName, 0);
    mLexer.set(text);
    mLexer.skipByteOrderMark();
    const cArenaScope arena(mTypeMgr, mArena);
    mpRoot = kstd::tAutoPtr<cStatementBase>(new cStatementBase(mTypeMgr, 0));
    unsigned int depth = 0;
    try {
        if (!sources.addParsed(text.length(), limits().miMaxParsedBytes))
            cKSLExceptions::throwSEScriptTextTooLarge(0, text, kstd::cAsciiString(),
                                                      limits().miMaxParsedBytes);
        mpRoot->parse(mLexer, depth);
        if (depth != 0)
            cKSLExceptions::throwSEMissingEndOfBlock(mLexer.pos(), mLexer.string());
        mTypeMgr.checkDeadline();
    } catch (cSyntaxErrorException& e) {
        e.setFileName(mSourceName); // unless an included file named itself
        throw;
    } catch (cRuntimeErrorException& e) {
        // Raised while parsing (an enum's value): at the place the parser reached.
        const cSourceLocation at = mTypeMgr.sources().locate(mLexer.string(), mLexer.pos());
        e.setLocation(at.mFileName, at.miLine, at.miColumn);
        throw;
    }
    mpRoot->pushRuntimeData(mGlobalScope, nullptr);
    mExecuter.injectStatement(*mpRoot);
}

void cInterpreter::locateError(kstd::cAbstractException& e) const noexcept {
    auto* runtime = dynamic_cast<cRuntimeErrorException*>(&e);
    if (runtime == nullptr || runtime->hasLocation())
        return;
    const cStatementBase* statement = nullptr;
    unsigned int position = 0;
    if (!mExecuter.failurePlace(statement, position))
        return;
    try {
        const cSourceLocation at = mTypeMgr.sources().locate(statement->sourceText(), position);
        runtime->setLocation(at.mFileName, at.miLine, at.miColumn);
    } catch (const std::exception&) {
        // Without memory for the place the error goes on without it.
    } catch (const kstd::cAbstractException&) {
        // So it does when the text cannot be read.
    }
}

namespace {

/// Marks an execution without time limit for as long as it runs.
class cRunToEndGuard {
public:
    cRunToEndGuard(cExpressionExecuter& executer, bool runToEnd) noexcept
        : mExecuter(executer), mbBefore(executer.isRunToEnd()) {
        mExecuter.setRunToEnd(runToEnd);
    }
    cRunToEndGuard(const cRunToEndGuard&) = delete;
    cRunToEndGuard& operator=(const cRunToEndGuard&) = delete;
    ~cRunToEndGuard() { mExecuter.setRunToEnd(mbBefore); }

private:
    cExpressionExecuter& mExecuter;
    bool mbBefore;
};

/// Sets the executer's poll deadline for as long as it lives.
class cPollDeadlineGuard {
public:
    cPollDeadlineGuard(cExpressionExecuter& executer, std::uint64_t deadline) noexcept
        : mExecuter(executer), miBefore(executer.pollDeadline()) {
        mExecuter.setPollDeadline(deadline);
    }
    cPollDeadlineGuard(const cPollDeadlineGuard&) = delete;
    cPollDeadlineGuard& operator=(const cPollDeadlineGuard&) = delete;
    ~cPollDeadlineGuard() { mExecuter.setPollDeadline(miBefore); }

private:
    cExpressionExecuter& mExecuter;
    std::uint64_t miBefore;
};

/// Gives the run a deadline inside its steps (includes of function bodies, large values)
/// for as long as it lives.
class cDeadlineGuard {
public:
    cDeadlineGuard(cTypeManager& typeMgr, std::uint64_t deadline) noexcept
        : mTypeMgr(typeMgr), miBefore(typeMgr.deadline()) {
        mTypeMgr.setDeadline(deadline);
    }
    cDeadlineGuard(const cDeadlineGuard&) = delete;
    cDeadlineGuard& operator=(const cDeadlineGuard&) = delete;
    ~cDeadlineGuard() { mTypeMgr.setDeadline(miBefore); }

private:
    cTypeManager& mTypeMgr;
    std::uint64_t miBefore;
};

} // namespace

void cInterpreter::execute(unsigned int limitMs) {
    // The parse of the reset before counts.
    const std::uint64_t start = mbResetUncounted ? miResetStartMs : scriptClockMs();
    mbResetUncounted = false;
    // Without a limit nothing happens between the polls: nobody sees how many there are.
    const cRunToEndGuard runToEnd(mExecuter, limitMs == 0);
    if (limitMs == 0) {
        while (!poll()) {
        }
        return;
    }
    // By the clock before every poll: a single step may take long.
    const std::uint64_t deadline = start + limitMs;
    const cDeadlineGuard runDeadline(mTypeMgr, deadline);
    // A loop or call on the direct runner hands back at the limit (on its own clock, in
    // microseconds).
    const std::uint64_t now = scriptClockMs();
    const std::uint64_t leftMs = deadline > now ? deadline - now : 0;
    const cPollDeadlineGuard pollDeadline(mExecuter, kstd::cTime().get() + leftMs * 1000);
    for (;;) {
        if (scriptClockMs() > deadline) [[unlikely]] {
            try {
                cKSLExceptions::throwRETimeoutOnStatement();
            } catch (kstd::cAbstractException& e) {
                locateError(e);
                throw;
            }
        }
        if (poll())
            return;
    }
}

void cInterpreter::noteRegistered() noexcept {
    miRegisteredFunctions = static_cast<unsigned int>(mGlobalScope.functions().size());
    miRegisteredTypes = static_cast<unsigned int>(mGlobalScope.types().size());
}

void cInterpreter::addFunction(kstd::tAutoPtr<cAbstractFunction> function) {
    mGlobalScope.addFunction(std::move(function));
    noteRegistered();
}

cBuiltInSlotCallFunction::tSignal& cInterpreter::addFunction(const kstd::cAsciiString& name,
                                                             const kstd::cAsciiString& paramDesc,
                                                             unsigned int minParameters,
                                                             unsigned int maxParameters) {
    cBuiltInSlotCallFunction::tSignal& signal =
        mGlobalScope.addFunction(mTypeMgr, name, paramDesc, minParameters, maxParameters);
    noteRegistered();
    return signal;
}

void cInterpreter::addGlobalObject(kstd::tAutoPtr<cAbstractObject> object) {
    object->setBuiltIn();
    mGlobalScope.addObject(kstd::tSharedObject<cAbstractObject>(std::move(object)));
}

cAbstractType& cInterpreter::addType(kstd::tAutoPtr<cAbstractType> type) {
    cAbstractType& added = *type;
    mTypeMgr.notifyType(added);
    kstd::tAutoPtr<cAbstractFunction> constructor = added.userConstructor(mTypeMgr, mGlobalScope);
    if (constructor) {
        if (added.isDeprecated())
            constructor->setDeprecated(added.deprecatedMessage());
        mGlobalScope.addFunction(std::move(constructor));
    }
    mGlobalScope.addType(std::move(type));
    noteRegistered();
    return added;
}

void cInterpreter::injectStatement(cStatementBase& statement) {
    statement.execPrepareRestart();
    statement.pushRuntimeData(mGlobalScope, nullptr);
    mExecuter.injectStatement(statement);
    sigStatementInjected(statement);
}

cStatementBase& cInterpreter::injectFunctionCall(
    const kstd::cAsciiString& functionName,
    const kstd::tVector<kstd::tSharedObject<cAbstractObject>>& arguments,
    kstd::tSharedObject<cAbstractObject> thisObject) {
    cStatementBase& statement =
        mExecuter.injectFunctionCall(functionName, arguments, std::move(thisObject));
    sigStatementInjected(statement);
    return statement;
}

void cInterpreter::injectException(const kstd::cAbstractException& e) {
    mExecuter.injectException(e);
    sigExceptionInjected();
}

void cInterpreter::dropStatements(cStatementBase& statement) noexcept {
    mExecuter.dropStatements(statement);
}

kstd::tSharedObject<cAbstractObject> cInterpreter::tryFindObject(const kstd::cAsciiString& name) {
    return mExecuter.currentStatement().expressionScope().tryFindObject(cNameKey(name),
                                                                        cScope::SearchAll);
}

kstd::tSharedObject<cAbstractFunction>
cInterpreter::tryFindFunction(const kstd::cAsciiString& name,
                              kstd::tSharedObject<cAbstractObject>&) {
    return mExecuter.currentStatement().expressionScope().tryFindFunction(cNameKey(name),
                                                                          cScope::SearchAll);
}

} // namespace ksl
