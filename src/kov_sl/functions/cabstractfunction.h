// ksl::cAbstractFunction: every callable thing of the script language (built-in functions
// and methods, constructors of types, functions written in script text) and the calling
// convention between the executer and a function.
// Built-in functions are parallel on purpose: each is a class declaring exec() for its operation.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cexpressioncompiler.h"

#include <cstdint>
#include <string_view>

namespace ksl {

class cAbstractObject;
class cAbstractType;
class cCustomFunction;
class cScope;
class cScriptFunction;
class cTypeManager;

/// A function object. Holds its declaration scope, type manager, name (with its hash),
/// parameter description, argument limits (a maximum below the minimum means no upper
/// limit), the constructor, static and pass-exceptions flags, the type it is a method of
/// (null for free functions) and the deprecation message; owns none of the pointers.
///
/// Calling convention: exec() gets n arguments with min <= n and (max < min or n <= max)
/// and, for a method, a this object; argument k of n (counting from 0) is the operand of
/// stack.at(n - 1 - k), the call frame lies at at(n). exec() removes exactly its n
/// arguments before it returns and returns the result (empty: no value, which the
/// executer turns into a void value).
class cAbstractFunction {
public:
    cAbstractFunction(cScope& declScope, cTypeManager& typeMgr, const kstd::cAsciiString& name,
                      const kstd::cAsciiString& paramDesc, unsigned int minParameters,
                      unsigned int maxParameters);
    /// Declared in the type manager's global scope.
    cAbstractFunction(cTypeManager& typeMgr, const kstd::cAsciiString& name,
                      const kstd::cAsciiString& paramDesc, unsigned int minParameters,
                      unsigned int maxParameters);
    /// No arguments (min = max = 0), empty description.
    cAbstractFunction(cScope& declScope, cTypeManager& typeMgr, const kstd::cAsciiString& name);
    cAbstractFunction(const cAbstractFunction& other) = default;
    cAbstractFunction& operator=(const cAbstractFunction& other) = default;
    virtual ~cAbstractFunction();

    /// Runs the function on the n top items of stack (see the class comment). scope is the
    /// scope of the calling expression; thisObject is empty for a free function.
    virtual kstd::tAutoPtr<cAbstractObject>
    exec(cScope& scope, const kstd::tSharedObject<cAbstractObject>& thisObject, unsigned int n,
         cExpressionCompiler::cCalcStack& stack) = 0;
    /// Converts a value returned normally (also the void value); may replace it. Does
    /// nothing here.
    virtual void convertReturnValue(kstd::tSharedObject<cAbstractObject>& value);
    /// Called before a restart with the this object; does nothing here.
    virtual void prepareRestart(const kstd::tSharedObject<cAbstractObject>& thisObject);
    [[nodiscard]] virtual const cCustomFunction* isCustomFunction() const;
    [[nodiscard]] virtual cCustomFunction* isCustomFunction();
    [[nodiscard]] virtual const cScriptFunction* isScriptFunction() const;
    [[nodiscard]] virtual cScriptFunction* isScriptFunction();

    /// isCustomFunction(); assertion "pCustomFunction != 0" when that is null.
    [[nodiscard]] cCustomFunction& customFunction();

    [[nodiscard]] cScope& declScope() const noexcept { return *mpDeclScope; }
    [[nodiscard]] cTypeManager& typeMgr() const noexcept { return *mpTypeMgr; }
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    [[nodiscard]] std::uint32_t nameHash() const noexcept { return miNameHash; }
    /// Whether name is the function's name, byte for byte.
    [[nodiscard]] bool matchName(const kstd::tConstArrayRef<char>& name) const;
    [[nodiscard]] bool matchName(std::string_view name) const noexcept;
    /// "Type::name(desc)" for a method, "name::name(desc)" for a constructor of no type,
    /// else "name(desc)".
    [[nodiscard]] kstd::cAsciiString fullName() const;
    [[nodiscard]] const kstd::cAsciiString& paramDesc() const noexcept { return mParamDesc; }
    void setParamDesc(const kstd::cAsciiString& desc) { mParamDesc = desc; }
    [[nodiscard]] unsigned int minNumParameters() const noexcept { return miMinParameters; }
    void setMinNumParameters(unsigned int n) noexcept { miMinParameters = n; }
    [[nodiscard]] unsigned int maxNumParameters() const noexcept { return miMaxParameters; }
    void setMaxNumParameters(unsigned int n) noexcept { miMaxParameters = n; }
    /// Runtime error 1002 for fewer than the minimum, 1003 for more than the maximum
    /// (unless the maximum is below the minimum); the executer calls it before exec().
    void checkNumArguments(unsigned int n) const;
    [[nodiscard]] bool isConstructor() const noexcept { return mbConstructor; }
    /// Marks the function as a type's constructor; there is no reset.
    void setConstructor() noexcept { mbConstructor = true; }
    [[nodiscard]] bool isStatic() const noexcept { return mbStatic; }
    void setStatic(bool isStatic) noexcept { mbStatic = isStatic; }
    /// The type the function is a method of; null for free functions.
    [[nodiscard]] cAbstractType* type() const noexcept { return mpType; }
    void setType(cAbstractType* type) noexcept { mpType = type; }
    [[nodiscard]] bool byPassExceptions() const noexcept { return mbByPassExceptions; }
    void setByPassExceptions(bool byPass) noexcept { mbByPassExceptions = byPass; }
    [[nodiscard]] const kstd::cAsciiString& deprecatedMessage() const noexcept {
        return mDeprecated;
    }
    void setDeprecated(const kstd::cAsciiString& message) { mDeprecated = message; }
    [[nodiscard]] bool isDeprecated() const noexcept { return !mDeprecated.empty(); }

private:
    cScope* mpDeclScope;
    cTypeManager* mpTypeMgr;
    kstd::cAsciiString mName;
    std::uint32_t miNameHash;
    kstd::cAsciiString mParamDesc;
    unsigned int miMinParameters;
    unsigned int miMaxParameters;
    bool mbConstructor = false;
    bool mbStatic = false;
    cAbstractType* mpType = nullptr;
    bool mbByPassExceptions = false;
    kstd::cAsciiString mDeprecated;
};

} // namespace ksl
