// ksl::cExpressionCompiler::cCallSequence: the compiled call of a script function by name
// with argument objects a host already holds: plainly, on an object, or on this.
#pragma once

#include "kov_core/std/casciistring.h"
#include "kov_core/std/tconstarrayref.h"
#include "kov_core/std/tsharedobject.h"
#include "kov_core/std/tvector.h"
#include "kov_sl/core/cexpressioncompiler.h"

namespace ksl {

class cAbstractObject;

/// Owns a copy of the function name (for a named call), the argument handles and the
/// sequence; the items' names view the own copy, so a copy of a call sequence views its
/// own name and gets its own sequence. For a call on this the name is a view given by the
/// caller, whose text must outlive the call sequence and its copies.
class cExpressionCompiler::cCallSequence {
public:
    /// Selects the constructor of a call on this; its value is not looked at.
    enum FixThisLaterTag : int { FixThisLater = 0 };

    /// A call of functionName, on object when it is set, else a plain call.
    cCallSequence(const kstd::cAsciiString& functionName,
                  kstd::tSharedObject<cAbstractObject> object);
    /// A call of the function named by the view on this.
    cCallSequence(const kstd::tConstArrayRef<char>& name, FixThisLaterTag);
    /// Copies name, object, arguments and sequence; the copy's items view its own name.
    cCallSequence(const cCallSequence& other);
    cCallSequence& operator=(const cCallSequence& other);
    ~cCallSequence();

    /// Appends an argument (call order).
    void addArgument(kstd::tSharedObject<cAbstractObject> argument);
    /// Builds the sequence anew from the name, the object and the arguments and returns it.
    tSequence& compileAndRequrnSequence();
    /// The owned function name; empty for a call on this.
    [[nodiscard]] const kstd::cAsciiString& functionName() const noexcept {
        return mFunctionNameText;
    }

private:
    /// mNameView for a named call: the whole owned name.
    void viewOwnName();
    /// Replaces the sequence: [object or this, "."], frame, one operand per argument, call.
    void compile();
    [[nodiscard]] tSequence& sequence() noexcept { return mSequence; }

    kstd::cAsciiString mFunctionNameText;
    kstd::tConstArrayRef<char> mNameView;
    kstd::tSharedObject<cAbstractObject> mpObject;
    bool mboCallOnThis = false;
    kstd::tVector<kstd::tSharedObject<cAbstractObject>> mArguments;
    tSequence mSequence;
};

} // namespace ksl
