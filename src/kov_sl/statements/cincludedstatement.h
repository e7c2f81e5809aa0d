// ksl::cIncludedStatement: the "#include" directive. It reads another script file while the
// including text is parsed and takes that file's statements as its own children.
#pragma once

#include "kov_core/std/tarray.h"
#include "kov_sl/statements/cstatementbase.h"

namespace ksl {

/// A statement list parsed from an included file. Owns the file's bytes: its statements
/// keep views into them, so they live as long as the statement. The file is found only
/// inside the include search paths of the type manager (local ones for "name", global ones
/// for <name>).
class cIncludedStatement : public cStatementBase {
public:
    /// Empty file content.
    cIncludedStatement(cTypeManager& typeMgr, unsigned int depth);
    ~cIncludedStatement() override;

    /// "#include directive".
    [[nodiscard]] kstd::cAsciiString typeName() const override;
    /// Reads the delimited name behind "#include" and parses that file into the children.
    /// Syntax errors 128 (depth above 20), 127 (malformed directive or a name that is
    /// absolute or leaves the search path), 115 (blocks of the file unbalanced), 137 (a name
    /// found in no search path, or a file that cannot be opened or read); any
    /// error while parsing the file comes wrapped in the "In include file" error.
    void parse(cLexer& lexer, unsigned int& depth) override;

private:
    kstd::tArray<char> mContent;
};

} // namespace ksl
