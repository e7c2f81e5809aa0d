// ksl::cScriptFunction: a function written in script text. Its body is parsed on the first
// call and run by the executer as a statement level; each call binds its arguments in a
// fresh argument scope.
#pragma once

#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/core/ccompiledcode.h"
#include "kov_sl/core/cstatementarena.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/ccustomfunction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ksl {

class cAbstractType;
class cFunctionArgumentStatement;

/// Holds views of its declaration and body text (the script text must outlive it), one
/// template object per parameter and, after the first call, the compiled body. Takes
/// exactly as many arguments as it has parameters.
class cScriptFunction : public cCustomFunction {
public:
    /// No parameters; declaredIn is the scope the function is declared in, position and
    /// text locate syntax errors of the body, type is the type it is a method of or null.
    cScriptFunction(cScope& declaredIn, cTypeManager& typeMgr, unsigned int position,
                    const kstd::tConstArrayRef<char>& text, const kstd::cAsciiString& name,
                    const cTypeSpecification& returnType, const kstd::tConstArrayRef<char>& body,
                    const kstd::tConstArrayRef<char>& parameterText, cAbstractType* type);
    cScriptFunction(const cScriptFunction&) = delete;
    cScriptFunction& operator=(const cScriptFunction&) = delete;
    ~cScriptFunction() override;

    /// Appends a parameter; its name, type and reference flag describe it.
    void addParameter(kstd::tAutoPtr<cAbstractObject> parameter);
    [[nodiscard]] kstd::tVector<kstd::tSharedObject<cAbstractObject>> parameters() const {
        return mParameters;
    }
    /// The compiled body; assertion when the function has not been compiled.
    [[nodiscard]] cFunctionArgumentStatement& argumentStatement() const;
    [[nodiscard]] const cTypeSpecification& returnTypeSpec() const noexcept { return mReturnType; }
    /// Where the engine keeps the body's compiled form.
    [[nodiscard]] cCompiledSlot& compiledSlot() noexcept { return mCompiled; }
    [[nodiscard]] const kstd::tConstArrayRef<char>& parameterText() const noexcept {
        return mParameterText;
    }

    /// Parses the body on first use (syntax error "In function" with the body's error as
    /// cause; "Missing end of block!" for an unbalanced body).
    [[nodiscard]] cStatementBase&
    statement(kstd::tSharedObject<cAbstractObject>& thisObject) override;
    /// Moves the n arguments from stack into the running call's argument scope: by value as
    /// copies of the parameter's template (new, or the object the level's last call left
    /// unshared) assigned from the converted argument, by reference as the caller's
    /// object under the parameter's name (runtime error 1419 for another type).
    kstd::tAutoPtr<cAbstractObject> exec(cScope& scope,
                                         const kstd::tSharedObject<cAbstractObject>& thisObject,
                                         unsigned int n,
                                         cExpressionCompiler::cCalcStack& stack) override;
    /// Converts value in place to the declared return type.
    void convertReturnValue(kstd::tSharedObject<cAbstractObject>& value) override;
    /// Runs the initialisation statement of every struct parameter's template in scope,
    /// so each call starts from freshly initialised templates. Errors of the initialisers.
    void constructComplexParameters(cExpressionExecuter& executer, cScope& scope) override;
    /// Ends every activation of the body that is still pushed (calls that no level runs
    /// any more, such as those an error left).
    void endActivations();
    /// Lets the body run from its beginning.
    void prepareRestart(const kstd::tSharedObject<cAbstractObject>& thisObject) override;
    [[nodiscard]] const cScriptFunction* isScriptFunction() const override { return this; }
    [[nodiscard]] cScriptFunction* isScriptFunction() override { return this; }
    [[nodiscard]] bool returnsVoid() const override { return mbReturnsVoid; }
    /// A copy of value as createCopy makes it; an elementary copy handed out before that
    /// nothing but this function holds any more is made that copy again.
    [[nodiscard]] kstd::tSharedObject<cAbstractObject>
    copyReturned(const cAbstractObject& value) override;

private:
    void compile();

    std::uint32_t miDeclPosition;
    kstd::tConstArrayRef<char> mDeclText;
    cTypeSpecification mReturnType;
    /// The return type's name in one block and its key, looked up on every return.
    std::string mReturnTypeName;
    cNameKey mReturnTypeKey;
    /// Where the return type was found last time.
    cScope::cTypeMemo mReturnTypeMemo;
    bool mbReturnsVoid;
    kstd::tConstArrayRef<char> mBody;
    kstd::tConstArrayRef<char> mParameterText;
    kstd::tVector<kstd::tSharedObject<cAbstractObject>> mParameters;
    /// Whether a parameter is a struct (its template is initialised before each call).
    bool mbStructParameters = false;
    /// Elementary copies handed out by copyReturned, for reuse once only this holds them.
    std::vector<kstd::tSharedObject<cAbstractObject>> mReturnedCopies;
    /// The body's statements are made in this; it goes after them.
    cStatementArena mArena;
    kstd::tAutoPtr<cFunctionArgumentStatement> mpFunctionArgumentStatement;
    /// The body as int code; tried once.
    cCompiledSlot mCompiled;
};

} // namespace ksl
