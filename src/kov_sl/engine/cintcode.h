// ksl::cIntCode: loops and script functions that work on plain 64-bit ints only, compiled
// once into register code (cIntCodeCompiler) and run to their end in one go (cIntCodeRunner)
// when nobody can watch the steps in between (an execution without time limit). This header
// holds what both share: the instruction set and the tables the compiler fills and the
// runner reads. Whatever the code cannot do exactly as the statements would, it leaves to
// them: a run that meets such a case puts back every value it changed and reports that it
// did nothing.
#pragma once

#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/ccompiledcode.h"
#include "kov_sl/core/coperators.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace ksl {

class cAbstractObject;
class cAbstractType;
class cNameKey;
class cScriptFunction;

/// The compiled form of one loop statement or one script function body. Kept by the
/// statement or function it was made from (cCompiledSlot); borrows the literals of their
/// sequences.
class cIntCode final : public cCompiledCode {
public:
    /// Instruction codes; registers are frame-relative. The four operator families take one
    /// code per operator, their base plus the operator's id (opOf), so that each case of the
    /// runner computes with a constant operator.
    enum Op : std::uint16_t {
        OpMovK = 1,    ///< A = K
        OpMov,         ///< A = B
        OpLoad,        ///< A = outer B
        OpStore,       ///< outer A = B
        OpNeg,         ///< A = -B
        OpNot,         ///< A = !B
        OpCompl,       ///< A = ~B
        OpJmp,         ///< go to A
        OpJz,          ///< go to B when A is 0
        OpCall,        ///< A = callee B with the arguments from C on (the callee's frame)
        OpRet,         ///< return A, origin B
        OpFail,        ///< give the run up
        OpEnd,         ///< the loop has ended
        OpBinRR = 64,  ///< A = B op C
        OpBinRK = 128, ///< A = B op K
        OpJfRR = 192,  ///< go to C unless A op B
        OpJfRK = 256   ///< go to C unless A op K
    };
    /// The operator ids a family has room for: [0, cFamilyWidth).
    static constexpr int cFamilyWidth = OpBinRK - OpBinRR;
    static_assert(OpEnd < OpBinRR && OpJfRR - OpBinRK == cFamilyWidth &&
                      OpJfRK - OpJfRR == cFamilyWidth,
                  "cIntCode: the operator families must follow the plain codes, equally wide");
    static_assert(OpJfRK + cFamilyWidth - 1 <= std::numeric_limits<std::uint16_t>::max(),
                  "cIntCode: the last family must fit the 16-bit instruction code");

    /// Whether a family has room for the operator id.
    [[nodiscard]] static constexpr bool fitsFamily(int id) noexcept {
        return id >= 0 && id < cFamilyWidth;
    }
    /// The code of the operator op in family (OpBinRR, OpBinRK, OpJfRR or OpJfRK).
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

    /// Where the value a function returns comes from: what the object the statements
    /// would hand back copies (its type, name and flags).
    struct cOrigin {
        enum Kind : std::uint8_t { Unknown, Object, Outer, CallResult };
        Kind mKind = Unknown;
        /// A temporary copy of the source (no name, not const).
        bool mbTmp = false;
        /// Object: the source; Outer: the outer name's index; CallResult: the register.
        const cAbstractObject* mpObject = nullptr;
        std::int32_t miIndex = 0;
    };

    cIntCode();
    ~cIntCode() override;

    /// Whether type is the plain int type: the one every plain int object has (id int,
    /// width 64, the built-in class).
    [[nodiscard]] static bool isPlainIntType(const cAbstractType& type);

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
    std::uint32_t miNumRegs = 0;
    std::uint32_t miNumParams = 0;
    bool mbKnownOrigins = true;
    cScriptFunction* mpFunction = nullptr;
    /// Names looked up outside the code, with whether the code writes them.
    std::vector<std::unique_ptr<cNameKey>> mOuterNames;
    std::vector<bool> mOuterWritten;
    /// Functions the code calls and integer constructors its declarations use.
    std::vector<std::unique_ptr<cNameKey>> mCallees;
    /// The number of arguments of each call (one call per callee entry).
    std::vector<std::uint32_t> mCallArguments;
    std::vector<std::unique_ptr<cNameKey>> mConstructors;
    /// The bytes the keys view.
    std::vector<std::unique_ptr<std::string>> mNameTexts;

    /// What the names meant in the run with the stamp; valid only during that run.
    std::uint64_t miStamp = 0;
    std::vector<std::int64_t*> mCells;
    std::vector<cAbstractObject*> mCellObjects;
    std::vector<cIntCode*> mCalleeCode;
};

} // namespace ksl
