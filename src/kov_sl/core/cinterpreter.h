// ksl::cInterpreter: one script's whole language environment (global scope, type manager
// with the built-in types, lexer, executer, parsed program); parses a text at once and runs
// it by polling.
#pragma once

#include "kov_core/io/csearchpaths.h"
#include "kov_core/rmi/pivoid.h"
#include "kov_core/rmi/tlocalsignal.h"
#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/cstatementarena.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/functions/cbuiltinslotcallfunction.h"
#include "kov_sl/statements/cexpressionexecuter.h"

namespace ksl {

class cAbstractFunction;
class cAbstractObject;
class cAbstractType;
class cStatementBase;

/// Owns its members, the types, functions and objects handed to it and the parsed program;
/// injected statements stay their callers'. Owns no thread: the host polls.
class cInterpreter {
public:
    /// Registers the seventeen built-in types with their constructor functions.
    cInterpreter();
    cInterpreter(const cInterpreter&) = delete;
    cInterpreter& operator=(const cInterpreter&) = delete;
    virtual ~cInterpreter();

    /// Emitted with every injected statement.
    krmi::localSignal1<piVoid, cStatementBase&> sigStatementInjected;
    /// Emitted after an exception was injected.
    krmi::localSignal0<piVoid> sigExceptionInjected;
    /// Requests to suspend and to resume the script; never emitted here.
    krmi::localSignal0<piVoid> sigSuspend;
    krmi::localSignal0<piVoid> sigResumeAll;

    /// Drops all levels, the script's objects, functions and global types, the program and
    /// the exit flag; built-in functions, objects and the types added by addType stay.
    void clear();
    /// clear(), then parses text (which must outlive the run) and queues the program. A
    /// UTF-8 byte-order mark at its start is skipped. Syntax errors of the parser (named
    /// by the source name); 115 for a block left open; 136 when the text, with its
    /// includes, passes the limit of parsed text; native errors of the parser leave as
    /// runtime error 1605 (out of memory) or 1606. With a time limit (limitMs, 0: none) the
    /// parse ends in runtime error 1601 once the limit has passed (looked at for every
    /// include), and the first execute() after it counts the time from the start of reset.
    void reset(const kstd::tConstArrayRef<char>& text, unsigned int limitMs = 0);
    /// The file name that errors in the program text give (its includes give their own);
    /// empty (the default): none. Takes effect at the next reset.
    void setSourceName(const kstd::cAsciiString& name) { mSourceName = name; }
    [[nodiscard]] const kstd::cAsciiString& sourceName() const noexcept { return mSourceName; }
    /// The next poll() reports the script as ended.
    void exitRequest() noexcept { mbExit = true; }
    /// One executer step; true when the script has ended or the exit flag is set. Errors
    /// of the step leave as they are, the levels stay; a runtime error gets the file, line
    /// and column of the failing place. A step throws nothing but framework exceptions
    /// (cExpressionExecuter::poll).
    bool poll() {
        try {
            mExecuter.poll();
        } catch (kstd::cAbstractException& e) {
            locateError(e);
            throw;
        }
        return mbExit || mExecuter.isFinished();
    }
    /// Polls until poll() returns true; runtime error 1601 when more than limitMs (0: no
    /// limit) have passed, looked at before every poll and for every include a function
    /// body parses. The first execute after a reset counts from the start of that reset.
    void execute(unsigned int limitMs);

    void addFunction(kstd::tAutoPtr<cAbstractFunction> function);
    /// A slot-backed global function; connect the implementation to the returned signal.
    cBuiltInSlotCallFunction::tSignal& addFunction(const kstd::cAsciiString& name,
                                                   const kstd::cAsciiString& paramDesc,
                                                   unsigned int minParameters,
                                                   unsigned int maxParameters);
    /// Marks the object built-in and adds it to the global scope.
    void addGlobalObject(kstd::tAutoPtr<cAbstractObject> object);
    /// Registers the type and its constructor function; the global scope owns the type.
    cAbstractType& addType(kstd::tAutoPtr<cAbstractType> type);

    /// Restarts statement in the global scope as a new level above the running ones.
    void injectStatement(cStatementBase& statement);
    /// Lets the executer push a call of the script function functionName with arguments
    /// (on thisObject when set) above the running levels and returns that statement, owned
    /// by the executer until its level ends; its sigNotifyPop tells when the call has
    /// finished. Emits sigStatementInjected.
    cStatementBase&
    injectFunctionCall(const kstd::cAsciiString& functionName,
                       const kstd::tVector<kstd::tSharedObject<cAbstractObject>>& arguments,
                       kstd::tSharedObject<cAbstractObject> thisObject);
    /// Raises e as a script exception at the current level.
    void injectException(const kstd::cAbstractException& e);
    void dropStatements(cStatementBase& statement) noexcept;

    /// Searches from the current level's scope (flags 7); the internal error "No current
    /// statament!" without a level.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject>
    tryFindObject(const kstd::cAsciiString& name);
    [[nodiscard]] kstd::tSharedObject<cAbstractFunction>
    tryFindFunction(const kstd::cAsciiString& name,
                    kstd::tSharedObject<cAbstractObject>& thisObject);

    /// The limits of the scripts this interpreter runs (see cScriptLimits for the defaults).
    [[nodiscard]] const cScriptLimits& limits() const noexcept { return mTypeMgr.limits(); }
    void setLimits(const cScriptLimits& limits) noexcept { mTypeMgr.setLimits(limits); }

    [[nodiscard]] cTypeManager& typeMgr() noexcept { return mTypeMgr; }
    [[nodiscard]] cScope& globalScope() noexcept { return mGlobalScope; }
    [[nodiscard]] cExpressionExecuter& evaluator() noexcept { return mExecuter; }
    [[nodiscard]] kio::cSearchPaths& globalIncludeSearchPaths() noexcept { return mGlobalPaths; }
    [[nodiscard]] kio::cSearchPaths& localIncludeSearchPaths() noexcept { return mLocalPaths; }

private:
    /// Gives a runtime error without a place the place where the executer failed.
    void locateError(kstd::cAbstractException& e) const noexcept;
    /// Ends the activations that script functions still hold once no level runs them.
    void endFunctionActivations();
    /// reset() up to the framework exceptions.
    void parse(const kstd::tConstArrayRef<char>& text, unsigned int limitMs);
    /// Remembers the global functions and types present now as registered ones.
    void noteRegistered() noexcept;

    cLexer mLexer;
    cScope mGlobalScope;
    kio::cSearchPaths mGlobalPaths;
    kio::cSearchPaths mLocalPaths;
    cTypeManager mTypeMgr;
    cExpressionExecuter mExecuter;
    /// The script's statements are made in this; it goes after them.
    cStatementArena mArena;
    kstd::tAutoPtr<cStatementBase> mpRoot;
    kstd::cAsciiString mSourceName;
    /// The global functions and types up to the last registration; those a script
    /// declares follow them.
    unsigned int miRegisteredFunctions = 0;
    unsigned int miRegisteredTypes = 0;
    bool mbExit = false;
    /// When the last reset started (scriptClockMs), while no execute has counted it yet.
    std::uint64_t miResetStartMs = 0;
    bool mbResetUncounted = false;
};

} // namespace ksl
