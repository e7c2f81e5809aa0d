// ksl::cDeclarationStatement: a statement that begins with a type: an object declaration
// (compiled into a declaration sequence that creates and initialises the objects at each
// activation) or a function definition (registered in the scope when the enclosing list is
// set up, so a function may be called before the text that defines it).
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tautoptr.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tpair.h"
#include "kov_core/std/tptrvector.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/statements/csequencestatement.h"

#include <cstdint>
#include <vector>

namespace ksl {

/// A declaration. Owns the declaration sequence, the type reference and the function
/// data; the texts it keeps are views into the script text, which must outlive the
/// statement. May stand in a struct body (the linear-sequence flag is set).
class cDeclarationStatement : public cSequenceStatement {
public:
    /// What a function definition keeps of its text.
    struct cFunctionData {
        cFunctionData() {
            mParameters.setGuardMode(
                kstd::tPtrVector<
                    kstd::tPair<cTypeSpecification, kstd::cAsciiString>>::DeleteObject);
        }
        cFunctionData(const cFunctionData&) = delete;
        cFunctionData& operator=(const cFunctionData&) = delete;

        /// Lexer position behind the return type, where the name begins.
        std::uint32_t miStartPosition = 0;
        /// The whole script text.
        kstd::tConstArrayRef<char> mSource;
        kstd::cAsciiString mName;
        /// The text between the body's braces.
        kstd::tConstArrayRef<char> mBody;
        /// The text between the parameter list's parentheses.
        kstd::tConstArrayRef<char> mParameterText;
        /// Type and name of each parameter, in order; owned.
        kstd::tPtrVector<kstd::tPair<cTypeSpecification, kstd::cAsciiString>> mParameters;
        cTypeSpecification mReturnType;
    };

    /// Empty sequence, type and name, no function data, linear-sequence flag set.
    cDeclarationStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cDeclarationStatement() override;

    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the type, then a function definition (no ";" needed) or the declarators and
    /// the ";". Syntax errors 102, 103, 104, 110, 111, 118, 125 and those of the type.
    void parse(cLexer& lexer, unsigned int& depth) override;
    /// Starts the declaration sequence, then finishes when it is done; a function
    /// definition finishes at once. Assertion "mpContext != 0" without activation.
    bool exec(cExpressionExecuter& executer) override;
    /// Appends the declaration sequence, first item first.
    void storeLinearSequence(tSequence& sequence) override;
    /// An object declaration checks that its type is visible from scope (runtime error
    /// 1404); a function definition creates its function and adds it to scope (a method of
    /// type when type is set).
    void pushRuntimeData(cScope& scope, cAbstractType* type) override;
    /// Leaves only static declarations to run. Assertion "mpContext != 0" without
    /// activation.
    void initializeStaticOnly() override;

    [[nodiscard]] const cTypeSpecification& typeSpec() const noexcept { return mTypeSpec; }
    /// The (first) object's name; empty for a function definition.
    [[nodiscard]] const kstd::cAsciiString& name() const noexcept { return mName; }
    /// The function data of a definition, or null.
    [[nodiscard]] const cFunctionData* functionData() const noexcept { return mpFunction.get(); }

private:
    /// Reads a function definition from behind the type, or restores the position and
    /// returns null when the text is no function definition.
    [[nodiscard]] kstd::tAutoPtr<cFunctionData> tryParseFunction(cLexer& lexer);
    /// Reads the parameter list of function from its start.
    void parseParameters(cLexer& lexer, cFunctionData& function);
    /// Creates the script function of the definition in scope.
    void registerFunction(cScope& scope, cAbstractType* type);

    cTypeSpecification mTypeSpec;
    kstd::cAsciiString mName;
    /// The first declarator's name as it stands in the script text.
    kstd::tConstArrayRef<char> mNameToken;
    kstd::tAutoPtr<cFunctionData> mpFunction;
};

} // namespace ksl
