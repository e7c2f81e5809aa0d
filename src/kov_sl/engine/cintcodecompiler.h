// ksl::cIntCodeCompiler: compiles loop statements and script function bodies with their
// compiled sequences into register code (cIntCode), once per loop or function; the code is
// kept in the statement's or function's compiled slot. Whatever the code cannot do exactly as
// the statements would makes the whole compilation give up.
#pragma once

#include "kov_core/std/tconstarrayref.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/engine/cintcode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ksl {

class cFlowControlIfStatement;
class cFlowControlLoop;
class cObjectSpecification;
class cScriptFunction;
class cStatementBase;

/// Compiles statements into one cIntCode. Every step returns false for what the code cannot
/// do exactly; the code is then dropped and the statements run as they always do. The kinds
/// of the names the code looks up are those they have when it is compiled (in the scope of
/// the run that asks for it); every run checks them again. Compilation costs time linear in
/// the statements and their sequences, names included.
class cIntCodeCompiler {
public:
    using Type = cIntCode::Type;

    /// The code of a loop statement (a for or while loop), compiled on first use with the
    /// names seen from scope; null when the loop does more than the code can.
    [[nodiscard]] static cIntCode* loopCode(cFlowControlLoop& loop, cScope& scope,
                                            cTypeManager& typeMgr);
    /// The code of a script function's body, compiled on first use (a method's with the
    /// names seen from self, the object it is called on); null when it is not code, also
    /// when the body does not compile (the statements raise that error themselves at the
    /// call).
    [[nodiscard]] static cIntCode* functionCode(cScriptFunction& function, cAbstractObject* self);
    /// The parameter and return types of function as its declaration gives them; false
    /// when the code cannot call it (a parameter by reference, const or of another type, a
    /// return type other than a plain value, a string, an int array or void).
    static bool signatureOf(cScriptFunction& function, std::vector<Type>& params, Type& result);

    cIntCodeCompiler(const cIntCodeCompiler&) = delete;
    cIntCodeCompiler& operator=(const cIntCodeCompiler&) = delete;

private:
    using cRPNItem = cExpressionCompiler::cRPNItem;
    using tSequence = cExpressionCompiler::tSequence;
    using cInstr = cIntCode::cInstr;
    using cOrigin = cIntCode::cOrigin;

    /// A value on the compile-time stack of an expression.
    struct cValue {
        enum Kind : std::uint8_t {
            Const,           ///< miK: the word, the bits of a double, a string literal's index
            Local,           ///< in register miIndex
            Temp,            ///< in register miIndex
            Outer,           ///< the outer name miIndex
            Element,         ///< element (index in register miIndex2) of the outer array
                             ///< miIndex, or (miIndex -1) of the array in register miK
            This,            ///< the method's object
            Member,          ///< the object of a "." (Outer or This in miIndex, a text register in
                             ///< miIndex2 for a string that is no outer name)
            Frame,           ///< a call of callee miIndex
            BuiltInFrame,    ///< a call of built-in miIndex on the Member it replaced
            ConstructorFrame ///< a declaration's constructor miIndex
        };
        Kind mKind = Const;
        Type mType = Type::None;
        std::int64_t miK = 0;
        std::int32_t miIndex = 0;
        std::int32_t miIndex2 = -1;
        cOrigin mOrigin;
        /// A constructor frame and its value: what the declaration declares.
        const cObjectSpecification* mpDeclared = nullptr;
    };

    /// The break and continue jumps of a loop being compiled, to be aimed at its end.
    struct cLoopJumps {
        std::vector<std::size_t> mBreaks;
        std::vector<std::size_t> mContinues;
    };

    cIntCodeCompiler(cIntCode& code, cScope& root, cAbstractObject* self)
        : mCode(code), mRoot(root), mpSelf(self) {}

    bool loop(cFlowControlLoop& loop);
    bool function(cScriptFunction& function);

    [[nodiscard]] static std::int32_t temp(std::size_t depth);
    std::size_t emit(std::uint16_t op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
                     std::int64_t k = 0);
    std::size_t emitOperator(cIntCode::Op family, cOperators::KnownOperator op, std::int32_t a,
                             std::int32_t b, std::int32_t c, std::int64_t k = 0) {
        return emit(cIntCode::opOf(family, op), a, b, c, k);
    }
    [[nodiscard]] std::int32_t here() const {
        return static_cast<std::int32_t>(mCode.mCode.size());
    }

    void pushScope() { mScopeMarks.push_back(mNames.size()); }
    void popScope();
    /// A new local of type in the innermost scope; -1 when the scope has one of that name.
    std::int32_t declare(const std::string& name, Type type);
    /// A local, or the outer name looked up from the root scope; false when the code
    /// cannot hold what it names.
    bool lookup(const std::string& name, cValue& value);
    /// The outer name (parent, name); -1 when it names nothing the code can hold.
    std::int32_t outer(std::int32_t parent, const std::string& name);
    /// The object the outer name has now (while compiling).
    [[nodiscard]] cAbstractObject* outerObject(std::int32_t index) const;
    static std::int32_t index(std::vector<std::string>& names, const std::string& name);

    bool statement(cStatementBase& statement);
    bool expressionStatement(const tSequence& sequence, bool declarations);
    bool returnStatement(const tSequence& sequence);
    /// Emits a jump taken when the condition is false; its index for patching, or -1.
    std::int64_t condition(const tSequence& sequence);
    void patch(std::size_t jump, std::int32_t target);
    bool ifStatement(cFlowControlIfStatement& statement);
    bool loopStatement(cFlowControlLoop& loop, bool isFor);

    /// The register holding value (a plain value or a text); constants, outer values and
    /// elements are put into reg. -1 for what no register holds.
    std::int32_t materialize(const cValue& value, std::int32_t reg);
    /// The register holding value converted to type (put into reg when it is converted);
    /// -1 when the statements would not convert it so exactly.
    std::int32_t converted(const cValue& value, Type type, std::int32_t reg);
    [[nodiscard]] static bool isLvalue(const cValue& value) {
        return value.mKind == cValue::Local || value.mKind == cValue::Outer ||
               (value.mKind == cValue::Element && value.miIndex >= 0);
    }
    void markWritten(const cValue& value, bool assigned = false);
    /// Stores reg into the lvalue target (of its type).
    void store(const cValue& target, std::int32_t reg);
    /// A temporary value of type in reg.
    [[nodiscard]] static cValue tempValue(Type type, std::int32_t reg, const cOrigin& origin);

    /// Compiles the items [from, to) of sequence onto mStack (entry i lives in temp(i)).
    bool expression(const tSequence& sequence, unsigned int from, unsigned int to,
                    bool declarations);
    bool postfix(const cRPNItem& item);
    bool prefix(const cRPNItem& item);
    bool binary(const cRPNItem& item);
    bool assignment(cOperators::KnownOperator id);
    bool arithmetic(cOperators::KnownOperator id);
    /// message << value: binds value to the local message's next placeholder.
    bool messageBind(const cValue& message, const cValue& value, std::size_t depth);
    bool callFrame(const cRPNItem& item, bool declarations);
    /// The element default (a constructor call without arguments) of an array declaration
    /// and the array's constructor frame: an array of ints only.
    bool elementDefault(const cRPNItem& element, const cRPNItem& frame);
    bool memberName(const std::string& name);
    bool indexEnd();
    bool call(const tSequence& sequence, unsigned int at, unsigned int to);
    bool builtInCall(std::size_t frameAt);
    bool newObject(const cRPNItem& item);
    /// Where a declared local comes from: an object made as its declaration makes it.
    cOrigin declaredOrigin(const cObjectSpecification& declared,
                           const kstd::tConstArrayRef<char>& name);
    /// A double as an int converted to it would be: a new one without name.
    cOrigin freshDouble();

    /// Places the temporaries above the locals and fills the code's tables.
    bool finish();
    /// Keeps the bytes of name for a key that views them.
    std::string_view keep(const std::string& name);

    cIntCode& mCode;
    cScope& mRoot;
    cAbstractObject* mpSelf;
    bool mbFunction = false;
    /// Strings and arrays passed as parameters are the callers' own: the code writes no
    /// string or array and calls no function then.
    bool mbSharedParams = false;
    bool mbWritesStrings = false;
    bool mbWritesArrays = false;
    bool mbCalls = false;
    /// The copy of a local's old value that the last postfix step made, or -1.
    std::int64_t miOldValueCopy = -1;
    std::vector<cLoopJumps> mLoops;
    std::vector<cValue> mStack;
    /// The locals by name, innermost last, and where each scope's names begin.
    struct cLocal {
        std::string mName;
        std::int32_t miReg;
        Type mType;
        cOrigin mOrigin;
    };
    std::vector<cLocal> mNames;
    std::vector<std::size_t> mScopeMarks;
    std::size_t miLocals = 0;
    std::size_t miMaxDepth = 0;
    /// The outer names: parent and name, what they name now, whether written.
    struct cOuterName {
        std::int32_t miParent;
        std::string mName;
        Type mType;
        cAbstractObject* mpObject;
        bool mbWritten = false;
        bool mbAssigned = false;
    };
    std::vector<cOuterName> mOuters;
    struct cCalleeName {
        std::string mName;
        std::int32_t miObject;
        std::vector<Type> mParams;
        Type mReturn;
    };
    std::vector<cCalleeName> mCallees;
    struct cBuiltInName {
        cIntCode::cBuiltIn::Kind mKind;
        std::string mName;
        std::int32_t miObject;
    };
    std::vector<cBuiltInName> mBuiltIns;
    std::vector<std::pair<std::string, Type>> mConstructors;
    kstd::tSharedObject<cAbstractObject> mFreshDouble;
};

} // namespace ksl
