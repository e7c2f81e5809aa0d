// ksl::cScriptFunction: compiling the body on first use, binding arguments per call and
// converting the returned value.
#include "kov_sl/functions/cscriptfunction.h"

#include "kov_core/std/cabstractexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/cstructobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/cfunctionargumentstatement.h"
#include "kov_sl/statements/cscopedstatement.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"

namespace ksl {

namespace {
constexpr const char* cScriptFunctionModule = "kov_sl/functions/cscriptfunction";

std::string bytesCopy(const kstd::tConstArrayRef<char>& name) {
    std::string storage;
    return std::string(cNameKey::bytesOf(name, storage));
}

/// Reparents a struct template's member scope to a lasting scope however its run ends.
class cTemplateParentGuard {
public:
    cTemplateParentGuard(cScope& members, cScope& lasting) noexcept
        : mMembers(members), mLasting(lasting) {}
    cTemplateParentGuard(const cTemplateParentGuard&) = delete;
    cTemplateParentGuard& operator=(const cTemplateParentGuard&) = delete;
    ~cTemplateParentGuard() { mMembers.reparent(&mLasting); }

private:
    cScope& mMembers;
    cScope& mLasting;
};
} // namespace

cScriptFunction::cScriptFunction(cScope& declaredIn, cTypeManager& typeMgr, unsigned int position,
                                 const kstd::tConstArrayRef<char>& text,
                                 const kstd::cAsciiString& name,
                                 const cTypeSpecification& returnType,
                                 const kstd::tConstArrayRef<char>& body,
                                 const kstd::tConstArrayRef<char>& parameterText,
                                 cAbstractType* type)
    : cCustomFunction(declaredIn, typeMgr, name), miDeclPosition(position), mDeclText(text),
      mReturnType(returnType), mReturnTypeName(bytesCopy(mReturnType.name())),
      mReturnTypeKey(std::string_view(mReturnTypeName)),
      mbReturnsVoid(cTypeManager::isVoid(mReturnType.name())), mBody(body),
      mParameterText(parameterText) {
    setType(type);
}

cScriptFunction::~cScriptFunction() = default;

void cScriptFunction::addParameter(kstd::tAutoPtr<cAbstractObject> parameter) {
    mParameters.push_back(kstd::tSharedObject<cAbstractObject>(std::move(parameter)));
    mbStructParameters = mbStructParameters || mParameters[mParameters.size() - 1]->isStructType();
    setMinNumParameters(minNumParameters() + 1);
    setMaxNumParameters(minNumParameters());
}

cFunctionArgumentStatement& cScriptFunction::argumentStatement() const {
    KSTD_ASSERT(mpFunctionArgumentStatement.get() != 0, cScriptFunctionModule);
    return *mpFunctionArgumentStatement;
}

void cScriptFunction::compile() {
    // No statement of an earlier compile that failed is left (unless this compile runs
    // within one of the same body, which is still parsing).
    if (!mArena.isCompiling())
        mArena.clear();
    const cArenaScope arena(typeMgr(), mArena);
    auto* const scoped = new cScopedStatement(typeMgr(), 0);
    kstd::tAutoPtr<cFunctionArgumentStatement> statement(
        new cFunctionArgumentStatement(typeMgr(), 0, kstd::tAutoPtr<cStatementBase>(scoped)));
    cStatementBase& body = *scoped; // owned by the argument statement
    cLexer lexer;
    unsigned int depth = 0;
    // The body is a part of its file: errors count lines there and name it.
    const kstd::cAsciiString file = typeMgr().sources().fileName(mBody);
    try {
        try {
            lexer.set(mBody);
            body.parse(lexer, depth);
        } catch (kstd::cAbstractException& e) {
            if (auto* syntax = dynamic_cast<cSyntaxErrorException*>(&e))
                syntax->setFileName(file);
            cKSLExceptions::throwSEInFunction(miDeclPosition, mDeclText, name(), e);
        }
        if (depth != 0)
            cKSLExceptions::throwSEMissingEndOfBlock(lexer.pos(), mBody);
    } catch (cSyntaxErrorException& e) {
        e.setFileName(file);
        throw;
    }
    mpFunctionArgumentStatement = std::move(statement);
}

cStatementBase& cScriptFunction::statement(kstd::tSharedObject<cAbstractObject>&) {
    if (!mpFunctionArgumentStatement)
        compile();
    return *mpFunctionArgumentStatement;
}

kstd::tAutoPtr<cAbstractObject> cScriptFunction::exec(cScope&,
                                                      const kstd::tSharedObject<cAbstractObject>&,
                                                      unsigned int n,
                                                      cExpressionCompiler::cCalcStack& stack) {
    cFunctionArgumentStatement& statement = argumentStatement();
    cScope& arguments = statement.scope();
    // The last argument lies on top; bind from the last parameter to the first.
    for (unsigned int i = n; i-- > 0;) {
        const kstd::tSharedObject<cAbstractObject>& parameter = mParameters[i];
        if (stack.empty() || !stack.top().mpOperand)
            cKSLExceptions::throwIECorruptStackWhileFunctionArgumentAssignment(
                name(), kstd::cAsciiString(parameter->name()));
        const kstd::tSharedObject<cAbstractObject>& argument = stack.top().mpOperand;
        if (parameter->isReference()) {
            if (!(argument->type() == parameter->type()))
                cKSLExceptions::throwREReferenceTypeMissmatch(parameter->type(), *argument);
            // The caller's object itself, reachable under the parameter's name.
            if (argument->nameView() != parameter->nameView())
                arguments.addAlias(parameter->nameView(), argument);
            else
                arguments.addObject(argument);
        } else {
            // The object this activation level bound last time, when nothing kept it.
            kstd::tSharedObject<cAbstractObject> value = statement.reuseValue(*parameter);
            if (!value)
                value = kstd::tSharedObject<cAbstractObject>(parameter->createCopy());
            tIntObject* const target = plainInt(value.get());
            const tIntObject* const source = target ? plainInt(argument.get()) : nullptr;
            if (source) {
                target->varData().miInteger = source->varData().miInteger;
            } else {
                kstd::tSharedObject<cAbstractObject> converted = argument;
                typeMgr().convertObject(converted, parameter->type());
                value->type().applyRLDefinedOperators(cOperators::assignmentOperator(), value,
                                                      converted);
            }
            arguments.appendObject(std::move(value));
        }
        stack.pop();
    }
    return kstd::tAutoPtr<cAbstractObject>();
}

void cScriptFunction::convertReturnValue(kstd::tSharedObject<cAbstractObject>& value) {
    if (!value || returnsVoid())
        return;
    if (mReturnType.arrayGrade() == 0) {
        // Looked up on each return (the scopes may have changed since the last one), from
        // the memo while that still gives what the lookup would.
        cAbstractType* type = declScope().tryFindType(mReturnTypeKey, mReturnTypeMemo);
        if (!type)
            type = &declScope().findType(mReturnType.name(), cScope::SearchAll);
        typeMgr().convertObject(value, *type);
        return;
    }
    const kstd::tAutoPtr<cAbstractObject> shape(
        mReturnType.createObject(typeMgr(), declScope(), kstd::tConstArrayRef<char>()));
    typeMgr().convertObject(value, shape->type());
}

kstd::tSharedObject<cAbstractObject> cScriptFunction::copyReturned(const cAbstractObject& value) {
    // A recursion needs one kept copy per pending return value, a few at most.
    constexpr std::size_t cMaxReturnedCopies = 4;
    for (kstd::tSharedObject<cAbstractObject>& copy : mReturnedCopies) {
        if (copy.unique() && restoreElementaryCopy(*copy, value))
            return copy;
    }
    kstd::tSharedObject<cAbstractObject> copy(value.createCopy());
    if (mReturnedCopies.size() < cMaxReturnedCopies && isElementaryObject(*copy))
        mReturnedCopies.push_back(copy);
    return copy;
}

void cScriptFunction::constructComplexParameters(cExpressionExecuter& executer, cScope& scope) {
    if (!mbStructParameters)
        return;
    for (unsigned int i = 0; i < mParameters.size(); ++i) {
        const kstd::tSharedObject<cAbstractObject>& parameter = mParameters[i];
        if (!parameter->isStructType())
            continue;
        cStatementBase& initialization = parameter->structObjectType().declarationSequence();
        initialization.pushRuntimeData(scope, &parameter->type());
        initialization.execPrepareRestart();
        // The calling scope may end before the template: afterwards the template's members
        // see the function's own scope.
        const cTemplateParentGuard parent(parameter->type().scope(), declScope());
        try {
            executer.executeStatement(initialization, parameter);
        } catch (...) {
            initialization.popRuntimeData();
            throw;
        }
        initialization.popRuntimeData();
    }
}

void cScriptFunction::endActivations() {
    if (!mpFunctionArgumentStatement)
        return;
    while (mpFunctionArgumentStatement->numContexts() != 0)
        mpFunctionArgumentStatement->popRuntimeData();
}

void cScriptFunction::prepareRestart(const kstd::tSharedObject<cAbstractObject>&) {
    if (mpFunctionArgumentStatement)
        mpFunctionArgumentStatement->execPrepareRestart();
}

} // namespace ksl
