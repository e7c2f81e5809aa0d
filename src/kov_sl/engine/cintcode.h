// ksl::cIntCode: loops and script functions that work on plain values (64-bit ints and
// uints, doubles, bools), on named strings, int arrays and structs, local messages built
// with "<<", and strings and int arrays of their own (locals, "+" results, returned values),
// compiled once into
// register code (cIntCodeCompiler) and run by cIntCodeRunner, which counts the rounds of loops
// and the calls as steps and hands control back at the end of a poll's budget, to go on where
// it stopped at the next poll. This header holds what
// both share: the instruction set and the tables the compiler fills and the runner reads.
// Whatever the code cannot do exactly as the statements would, it leaves to them: a run that
// meets such a case puts back every value it changed and reports that it did nothing.
#pragma once

#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/ccompiledcode.h"
#include "kov_sl/core/coperators.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ksl {

class cAbstractObject;
class cAbstractType;
class cNameKey;
class cScope;
class cScriptFunction;
class cTypeManager;

/// The compiled form of one loop statement or one script function body. Kept by the
/// statement or function it was made from (cCompiledSlot); borrows the literals of their
/// sequences.
class cIntCode final : public cCompiledCode {
public:
    /// What a register or a named value holds. Registers are 64-bit words: ints and uints as
    /// they are, doubles by their bits, bools as the zero-extended 32-bit word, strings as a
    /// pointer to their text, outer arrays as a pointer to the array and the code's own int
    /// arrays (locals, returned ones) as a pointer to their elements, which never leave the
    /// code. Structs never live in registers, only by name.
    enum class Type : std::uint8_t {
        None,
        Int,       ///< a plain int (class and type int, width 64)
        UInt,      ///< a plain uint (class and type uint, width 64)
        UIntAsInt, ///< a uint object labelled int: an operator result copied from a uint
        Double,
        Bool,
        String,
        Array, ///< an array of plain ints
        Struct,
        Void,
        Message ///< a local message, in the runner's slot of its register (never outer)
    };

    /// What OpMBind binds: the type of the value in its register.
    enum MessageValue : std::int32_t {
        MessageInt,
        MessageUInt,
        MessageDouble,
        MessageBool,
        MessageString
    };

    /// Instruction codes; registers are frame-relative, "outer" numbers index the names the
    /// code looks up (its cells). The operator families take one code per operator, their
    /// base plus the operator's id (opOf), so that each case of the runner computes with a
    /// constant operator.
    enum Op : std::uint16_t {
        OpMovK = 1,     ///< A = K
        OpMov,          ///< A = B
        OpLoad,         ///< A = outer word B (int, uint)
        OpStore,        ///< outer word A = B
        OpNeg,          ///< A = -B
        OpNot,          ///< A = !B
        OpCompl,        ///< A = ~B
        OpJmp,          ///< go to A
        OpJz,           ///< go to B when A is 0
        OpCall,         ///< A = callee B with the arguments from C on (the callee's frame)
        OpRet,          ///< return A, origin B
        OpFail,         ///< give the run up
        OpEnd,          ///< the loop has ended
        OpRetVoid,      ///< return from a void function
        OpLoadD,        ///< A = outer double B
        OpStoreD,       ///< outer double A = B
        OpLoadB,        ///< A = outer bool word B
        OpStoreB,       ///< outer bool word A = B
        OpLoadP,        ///< A = the text of outer string B, the outer array B
        OpI2D,          ///< A = B (int) as double
        OpU2D,          ///< A = B (uint) as double
        OpD2I,          ///< A = B rounded to int; gives the run up where the rounding fails
        OpI2B,          ///< A = B != 0 (a bool word)
        OpNegD,         ///< A = -B
        OpNotD,         ///< A = B == 0.0 ? 1.0 : 0.0
        OpJzD,          ///< go to B when A is 0.0
        OpNegB,         ///< A = 0 - truth of B (a bool word)
        OpNotB,         ///< A = B == 0
        OpComplB,       ///< A = ~truth of B
        OpSLen,         ///< A = the length of text B
        OpSEq,          ///< A = text B equals text C (an int 1 or 0)
        OpSNe,          ///< A = text B differs from text C
        OpSCat,         ///< outer string A += text B
        OpSCatChar,     ///< outer string A += the character of the low 8 bits of B
        OpSSet,         ///< outer string A = text B
        OpASize,        ///< A = the size of outer array B (a uint)
        OpAGet,         ///< A = element C of outer array B
        OpASet,         ///< element B of outer array A = C
        OpAAppend,      ///< outer array A appends B, a copy of the object origin C holding it
        OpASizeR,       ///< A = the size of array B (a uint)
        OpAGetR,        ///< A = element C of array B
        OpLoop,         ///< go back to A: a loop's next round, a step the run counts
        OpMNew,         ///< A = a new empty message (the one kept for register A)
        OpMBind,        ///< message A << B, a value of the MessageValue C
        OpSCatM,        ///< outer string A += the text of message B
        OpSAdd,         ///< A = a new text: text B followed by text C (in the slot of A)
        OpLSSet,        ///< local string A = text B (taken over when K is 1 and B owns it;
                        ///< empty when K is 2)
        OpLSCat,        ///< local string A += text B
        OpLSCatChar,    ///< local string A += the character of the low 8 bits of B
        OpANew,         ///< A = a new empty int array of the code's own (in the slot of A)
        OpASetL,        ///< A = a new one holding the elements of such an array B (taken
                        ///< over when C is 1 and B owns them)
        OpLAAppend,     ///< array A of the code's own appends B
        OpRetP,         ///< return the text or array A, origin B
        OpBinRR = 64,   ///< A = B op C, signed
        OpBinRK = 128,  ///< A = B op K
        OpJfRR = 192,   ///< go to C unless A op B
        OpJfRK = 256,   ///< go to C unless A op K
        OpUBinRR = 320, ///< the same four, unsigned
        OpUBinRK = 384, ///<
        OpUJfRR = 448,  ///<
        OpUJfRK = 512,  ///<
        OpDBinRR = 576, ///< the same four on doubles (K holds the bits of a double)
        OpDBinRK = 640, ///<
        OpDJfRR = 704,  ///<
        OpDJfRK = 768,  ///<
        OpBBinRR = 832, ///< A = B op C on bool words
        OpOBinRR = 896, ///< outer int A = A op C, signed
        OpOBinRK = 960, ///< outer int A = A op K, signed
        OpFamiliesEnd = 1024
    };
    /// The operator ids a family has room for: [0, cFamilyWidth).
    static constexpr int cFamilyWidth = OpBinRK - OpBinRR;
    static_assert(OpLoop < OpBinRR, "cIntCode: the plain codes must come before the families");
    static_assert(OpFamiliesEnd - 1 <= std::numeric_limits<std::uint16_t>::max(),
                  "cIntCode: the last family must fit the 16-bit instruction code");

    /// Whether a family has room for the operator id.
    [[nodiscard]] static constexpr bool fitsFamily(int id) noexcept {
        return id >= 0 && id < cFamilyWidth;
    }
    /// The code of the operator op in family (one of the family bases).
    [[nodiscard]] static constexpr std::uint16_t opOf(Op family,
                                                      cOperators::KnownOperator op) noexcept {
        assert(fitsFamily(op) && "cIntCode::opOf: operator id beyond its family");
        return static_cast<std::uint16_t>(static_cast<int>(family) + static_cast<int>(op));
    }

    /// One instruction; registers are frame-relative.
    struct cInstr {
        std::uint16_t miOp = 0;
        std::int32_t miA = 0;
        std::int32_t miB = 0;
        std::int32_t miC = 0;
        std::int64_t miK = 0;
    };

    /// Where a value comes from: what the object the statements would hold copies (its
    /// class, type, name and flags), which a call hands back or an array takes a copy of.
    struct cOrigin {
        enum Kind : std::uint8_t { Unknown, Object, Outer, CallResult };
        Kind mKind = Unknown;
        /// A temporary copy of the source (no name, not const).
        bool mbTmp = false;
        /// Object: the source; Outer: the outer name's index; CallResult: the register.
        const cAbstractObject* mpObject = nullptr;
        std::int32_t miIndex = 0;
    };

    /// A name the code looks up: in the code's root scope (a loop's scope, a function's
    /// declaration scope, a method's object), as a member of another outer name's object, or
    /// the method's object itself.
    struct cOuter {
        static constexpr std::int32_t cRoot = -1;
        static constexpr std::int32_t cThis = -2;
        std::int32_t miParent = cRoot;
        std::unique_ptr<cNameKey> mpName; ///< null for the object itself
        Type mType = Type::None;
        bool mbWritten = false;
        /// A string given a whole new text (not only appended to).
        bool mbAssigned = false;
    };

    /// A function or method the code calls.
    struct cCallee {
        std::unique_ptr<cNameKey> mpName;
        /// The outer name whose object the method runs on; cOuter::cRoot: a function or a
        /// method of the calling method's object, looked up by name.
        std::int32_t miObject = cOuter::cRoot;
        std::vector<Type> mParams;
        Type mReturn = Type::None;
    };

    /// A built-in method the code computes itself; the names must find exactly it.
    struct cBuiltIn {
        enum Kind : std::uint8_t { StringLength, ArraySize, ArrayAppend };
        Kind mKind = StringLength;
        std::unique_ptr<cNameKey> mpName;
        /// The outer name whose object's type holds it; cOuter::cRoot: the string type's.
        std::int32_t miObject = cOuter::cRoot;
    };

    /// A declaration's constructor: found by the type's name, the built-in one of the type.
    struct cConstructor {
        std::unique_ptr<cNameKey> mpName;
        Type mType = Type::None;
    };

    /// What the names of the code meant for one object it runs on (none but for methods) in
    /// the run with the stamp; valid only during that run.
    struct cBinding {
        /// A callee with the object it runs on, and its binding in the run with the stamp.
        struct cCalled {
            cIntCode* mpCode = nullptr;
            cAbstractObject* mpThis = nullptr;
            cBinding* mpBinding = nullptr;
            std::uint64_t miStamp = 0;
        };
        cAbstractObject* mpThis = nullptr;
        /// The payload each outer name's value lives in (an int's word, a double, a bool's
        /// word, a string's text), or the object (arrays, structs).
        std::vector<void*> mCells;
        std::vector<cAbstractObject*> mCellObjects;
        std::vector<cCalled> mCalled;
        /// Per outer name: strings whose whole text the run saved already; the element writes
        /// to arrays the run saved one by one (all at once beyond the array's size).
        std::vector<std::uint64_t> mSaves;
    };

    cIntCode();
    ~cIntCode() override;

    /// The code's type of values of type (the plain types and messages); Type::None for others.
    [[nodiscard]] static Type typeOf(const cAbstractType& type);
    /// The code's type of object as a named value; Type::None when the code cannot hold it.
    [[nodiscard]] static Type typeOf(const cAbstractObject& object);

    /// Whether every return says where its value comes from, so that a call can hand the
    /// statements the object they would get.
    [[nodiscard]] bool returnsKnownOrigins() const noexcept { return mbKnownOrigins; }

private:
    friend class cIntCodeCompiler;
    friend class cIntCodeRunner;

    std::vector<cInstr> mCode;
    std::vector<cOrigin> mOrigins;
    /// Objects made as the declarations make them, whose copies calls hand back.
    std::vector<kstd::tSharedObject<cAbstractObject>> mPrototypes;
    /// The texts of string literals, borrowed from the sequences.
    std::vector<const void*> mLiterals;
    std::uint32_t miNumRegs = 0;
    std::vector<Type> mParams;
    Type mReturn = Type::None;
    bool mbKnownOrigins = true;
    /// A method: the code runs on an object, whose type's scope is its root.
    bool mbMethod = false;
    cScriptFunction* mpFunction = nullptr;
    cTypeManager* mpTypeMgr = nullptr;
    std::vector<cOuter> mOuters;
    std::vector<cCallee> mCallees;
    std::vector<cBuiltIn> mBuiltIns;
    std::vector<cConstructor> mConstructors;
    /// The bytes the keys view.
    std::vector<std::unique_ptr<std::string>> mNameTexts;

    /// The bindings of the run with the stamp: [0, miBound) are that run's, the rest wait
    /// for reuse; by object once there are many.
    std::uint64_t miStamp = 0;
    std::vector<std::unique_ptr<cBinding>> mBindings;
    std::size_t miBound = 0;
    std::unordered_map<const cAbstractObject*, cBinding*> mBindingOf;
};

} // namespace ksl
