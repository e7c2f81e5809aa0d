// ksl::cDeclarationEnumStatement: an enumeration declared in script text. Its constants are
// computed while the text is parsed; each activation of the enclosing list makes them and
// the new enum type visible in its scope.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/statements/cstatementbase.h"

namespace ksl {

/// Owns the enumerator scope ("EnumScope", no parent) holding the constants in list order;
/// activations share those constants. May stand in a struct body.
class cDeclarationEnumStatement : public cStatementBase {
public:
    cDeclarationEnumStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cDeclarationEnumStatement() override;

    /// "enum declaration statement".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads name "{" constant ["=" value] {"," ...} "}" ";" behind "enum"; a value may use
    /// earlier constants of the list. Syntax errors 104 (no ";"), 105 (a constant that is no
    /// name, a missing ","), 111 (the text ends), 113 (an empty value), 116 (no "{"), and
    /// those of compiling, evaluating and converting a value to uint.
    void parse(cLexer& lexer, unsigned int& depth) override;
    void execPrepareRestart() override {}
    void execReturn(cExpressionExecuter&) override {}
    /// Finishes at once.
    bool exec(cExpressionExecuter&) override { return true; }
    /// Adds nothing to a struct's member initialisation.
    void storeLinearSequence(tSequence&) override {}
    /// Adds the constants, the enum type's constructor function and the type to scope;
    /// runtime error 1418 when a type of that name is visible.
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    void popRuntimeData() override {}

    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }

private:
    kstd::cAsciiString mName;
    cScope mEnumScope;
};

} // namespace ksl
