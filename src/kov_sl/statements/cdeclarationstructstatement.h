// ksl::cDeclarationStructStatement: a struct declared in script text. Each activation of the
// enclosing list creates the struct type, compiles the member declarations of the body into
// the type's declaration sequence, declares the type and creates its static members.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/statements/cstatementbase.h"

namespace ksl {

class cStructType;

/// A statement list of the member statements. The struct name is a view into the script
/// text, which must outlive the statement; the type made by the last activation is owned
/// by the scope it was added to. May stand in a struct body (nested structs).
class cDeclarationStructStatement : public cStatementBase {
public:
    cDeclarationStructStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cDeclarationStructStatement() override;

    /// "struct declaration statement".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads name "{" members "}" ";" behind "struct". Syntax errors 104 (no ";"), 116 (no
    /// "{") and those of the member statements.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// Adds nothing to an enclosing struct's member initialisation.
    void storeLinearSequence(tSequence&) override {}
    /// Creates the struct type under scope, sets its members up, builds its declaration
    /// sequence (a member function named like the struct runs last, as constructor), and
    /// adds the type and its constructor function to scope; the run that follows creates
    /// only the static members. Runtime errors 1304 (a member statement that cannot stand
    /// in a struct body) and 1418 (a type of that name is visible).
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;

protected:
    /// False: the push marks the non-static members done, a restart runs them again.
    [[nodiscard]] bool pushLeavesRestarted() const override { return false; }

    /// The type made by the last activation; null before the first.
    [[nodiscard]] cStructType* structType() const noexcept { return mpStructType; }

private:
    cStructType* mpStructType = nullptr;
    kstd::tConstArrayRef<char> mName;
};

} // namespace ksl
