// ksl::cIntCodeRunner: binding the names of int code for a run, the register machine that
// runs it, and the hand-over of whole loops and calls from the executer. A run that gives up
// puts back every outer value it changed.
#include "kov_sl/engine/cintcoderunner.h"

#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/engine/cintcode.h"
#include "kov_sl/engine/cintcodecompiler.h"
#include "kov_sl/functions/cscriptfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbuildinintegerconstructor.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <algorithm>

namespace ksl {

namespace {

using cInstr = cIntCode::cInstr;
using cOrigin = cIntCode::cOrigin;
using enum cIntCode::Op;

/// The deepest call chain a run takes on; deeper ones are left to the statements.
constexpr std::size_t cMaxFrames = 10000;

// The operators with an integer value (cIntegerArithmetic::compute), the ones the families
// cover: X(name) expands to the case of cOperators::name.
#define KSL_INT_OPERATORS(X)                                                                       \
    X(opMultiplication)                                                                            \
    X(opDivision)                                                                                  \
    X(opModulus)                                                                                   \
    X(opAddition)                                                                                  \
    X(opSubtraction)                                                                               \
    X(opBitwiseShiftLeft)                                                                          \
    X(opBitwiseShiftRight)                                                                         \
    X(opComparisonLessThan)                                                                        \
    X(opComparisonLessThanOrEqualTo)                                                               \
    X(opComparisonGreaterThan)                                                                     \
    X(opComparisonGreaterThanOrEqualTo)                                                            \
    X(opComparisonEqualTo)                                                                         \
    X(opComparisonNotEqualTo)                                                                      \
    X(opBitwiseAND)                                                                                \
    X(opBitwiseExclusiveOR)                                                                        \
    X(opBitwiseInclusiveOR)                                                                        \
    X(opLogicalAND)                                                                                \
    X(opLogicalOR)                                                                                 \
    X(opAssignment)                                                                                \
    X(opIncrementAndAssign)                                                                        \
    X(opDecrementAndAssign)                                                                        \
    X(opMultiplyAndAssign)                                                                         \
    X(opDivideAndAssign)                                                                           \
    X(opModuloAndAssign)                                                                           \
    X(opBitwiseANDAndAssign)                                                                       \
    X(opBitwiseExclusiveORAndAssign)                                                               \
    X(opBitwiseInclusiveORAndAssign)                                                               \
    X(opBitwiseShiftLeftAndAssign)                                                                 \
    X(opBitwiseShiftRightAndAssign)

#define KSL_FITS_FAMILY(name)                                                                      \
    static_assert(cIntCode::fitsFamily(cOperators::name),                                          \
                  "cIntCode: widen the operator families for cOperators::" #name);
KSL_INT_OPERATORS(KSL_FITS_FAMILY)
#undef KSL_FITS_FAMILY

} // namespace

cIntCodeRunner::cIntCodeRunner() = default;
cIntCodeRunner::~cIntCodeRunner() = default;

void cIntCodeRunner::ensureRegisters(std::size_t size) {
    if (size <= mRegisters.size())
        return;
    const std::size_t grown = std::max(size, mRegisters.size() * 2);
    mRegisters.resize(grown);
    mOriginWords.resize(grown);
}

void cIntCodeRunner::undo() noexcept {
    for (std::size_t i = mSaved.size(); i-- > 0;)
        *mSaved[i].first = mSaved[i].second;
    mSaved.clear();
}

bool cIntCodeRunner::bind(cIntCode& code, cScope& scope) {
    constexpr unsigned int cScopesOnly = cScope::SearchParents | cScope::SearchGlobal;
    const std::size_t outer = code.mOuterNames.size();
    code.mCells.resize(outer);
    code.mCellObjects.resize(outer);
    for (std::size_t i = 0; i < outer; ++i) {
        // Found in the scopes (no handler asked): what the sequence's lookup finds first.
        const kstd::tSharedObject<cAbstractObject> found =
            scope.tryFindObject(*code.mOuterNames[i], cScopesOnly);
        tIntObject* const plain = plainInt(found.get());
        if (!plain || (code.mOuterWritten[i] && plain->isConst()))
            return false;
        std::int64_t* const cell = &plain->cGenericObject::varData().miInteger;
        code.mCells[i] = cell;
        code.mCellObjects[i] = plain;
        if (code.mOuterWritten[i])
            mSaved.emplace_back(cell, *cell);
    }
    const std::size_t callees = code.mCallees.size();
    code.mCalleeCode.resize(callees);
    for (std::size_t i = 0; i < callees; ++i) {
        const kstd::tSharedObject<cAbstractFunction> found =
            scope.tryFindFunction(*code.mCallees[i], cScopesOnly);
        cScriptFunction* const function = found ? found->isScriptFunction() : nullptr;
        if (!function || function->type() || function->isConstructor() || function->isDeprecated())
            return false;
        cIntCode* const callee = cIntCodeCompiler::functionCode(*function);
        if (!callee || callee->miNumParams != code.mCallArguments[i])
            return false;
        code.mCalleeCode[i] = callee;
    }
    for (const std::unique_ptr<cNameKey>& name : code.mConstructors) {
        const kstd::tSharedObject<cAbstractFunction> found =
            scope.tryFindFunction(*name, cScopesOnly);
        const auto* const constructor = dynamic_cast<const cBuildInIntConstructor*>(found.get());
        if (!constructor || constructor->width() != 64 || constructor->isDeprecated())
            return false;
    }
    if (code.mpFunction) {
        // The returned value keeps its type: the declared one must be the plain int type.
        const cAbstractType* const type =
            scope.tryFindType(code.mpFunction->returnTypeSpec().name(), cScopesOnly);
        if (!type || !cIntCode::isPlainIntType(*type))
            return false;
    }
    code.miStamp = miStamp;
    return true;
}

bool cIntCodeRunner::start(cIntCode& code, cScope& scope) {
    ++miStamp;
    mSaved.clear();
    mFrames.clear();
    if (!bind(code, scope)) {
        undo();
        return false;
    }
    ensureRegisters(code.miNumRegs);
    return true;
}

bool cIntCodeRunner::runLoopCode(cIntCode& code, cScope& scope) {
    if (!start(code, scope))
        return false;
    std::int64_t value = 0;
    std::uintptr_t origin = 0;
    if (!execute(code, value, origin)) {
        undo();
        return false;
    }
    mSaved.clear();
    ++miCompleted;
    return true;
}

bool cIntCodeRunner::runFunctionCode(cIntCode& code, const std::int64_t* arguments,
                                     std::int64_t& value, const cAbstractObject*& origin,
                                     bool& tmp) {
    if (!start(code, code.mpFunction->declScope()))
        return false;
    for (std::uint32_t i = 0; i < code.miNumParams; ++i)
        mRegisters[i] = arguments[i];
    std::uintptr_t word = 0;
    if (!execute(code, value, word) || word == 0) {
        undo();
        return false;
    }
    mSaved.clear();
    ++miCompleted;
    origin = reinterpret_cast<const cAbstractObject*>(word & ~std::uintptr_t(1));
    tmp = (word & 1) != 0;
    return true;
}

bool cIntCodeRunner::execute(cIntCode& start, std::int64_t& value, std::uintptr_t& origin) {
    using Kind = cIntegerArithmetic::Kind;
    cIntCode* code = &start;
    const cInstr* pc = code->mCode.data();
    std::uint32_t base = 0; // every run starts at the first register
    std::int64_t* r = mRegisters.data() + base;
    const std::size_t bottom = mFrames.size();

#define KSL_BIN_RR(name)                                                                           \
    case cIntCode::opOf(OpBinRR, cOperators::name):                                                \
        if (!cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miB], r[in.miC],     \
                                         r[in.miA]))                                               \
            return false;                                                                          \
        break;
#define KSL_BIN_RK(name)                                                                           \
    case cIntCode::opOf(OpBinRK, cOperators::name):                                                \
        if (!cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miB], in.miK,        \
                                         r[in.miA]))                                               \
            return false;                                                                          \
        break;
#define KSL_JF_RR(name)                                                                            \
    case cIntCode::opOf(OpJfRR, cOperators::name): {                                               \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miA], r[in.miB],    \
                                          truth);                                                  \
        if (truth == 0)                                                                            \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }
#define KSL_JF_RK(name)                                                                            \
    case cIntCode::opOf(OpJfRK, cOperators::name): {                                               \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Signed, cOperators::name, r[in.miA], in.miK,       \
                                          truth);                                                  \
        if (truth == 0)                                                                            \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }

    for (;;) {
        const cInstr& in = *pc++;
        switch (in.miOp) {
        case OpMovK:
            r[in.miA] = in.miK;
            break;
        case OpMov:
            r[in.miA] = r[in.miB];
            break;
        case OpLoad:
            r[in.miA] = *code->mCells[static_cast<std::size_t>(in.miB)];
            break;
        case OpStore:
            *code->mCells[static_cast<std::size_t>(in.miA)] = r[in.miB];
            break;
        case OpNeg:
            r[in.miA] = static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(r[in.miB]));
            break;
        case OpNot:
            r[in.miA] = r[in.miB] == 0 ? 1 : 0;
            break;
        case OpCompl:
            r[in.miA] = static_cast<std::int64_t>(~static_cast<std::uint64_t>(r[in.miB]));
            break;
        case OpJmp:
            pc = code->mCode.data() + in.miA;
            break;
        case OpJz:
            if (r[in.miA] == 0)
                pc = code->mCode.data() + in.miB;
            break;
        case OpCall: {
            cIntCode* const callee = code->mCalleeCode[static_cast<std::size_t>(in.miB)];
            if (callee->miStamp != miStamp && !bind(*callee, callee->mpFunction->declScope()))
                return false;
            if (mFrames.size() - bottom >= std::min<std::size_t>(cMaxFrames, miMaxFrames))
                return false;
            mFrames.push_back(
                cFrame{code, static_cast<std::uint32_t>(pc - code->mCode.data()), base, in.miA});
            base += static_cast<std::uint32_t>(in.miC);
            ensureRegisters(std::size_t(base) + callee->miNumRegs);
            r = mRegisters.data() + base;
            code = callee;
            pc = code->mCode.data();
            break;
        }
        case OpRet: {
            const std::int64_t result = r[in.miA];
            const cOrigin& from = code->mOrigins[static_cast<std::size_t>(in.miB)];
            std::uintptr_t word = 0;
            switch (from.mKind) {
            case cOrigin::Object:
                word = reinterpret_cast<std::uintptr_t>(from.mpObject);
                break;
            case cOrigin::Outer:
                word = reinterpret_cast<std::uintptr_t>(
                    code->mCellObjects[static_cast<std::size_t>(from.miIndex)]);
                break;
            case cOrigin::CallResult:
                word = mOriginWords[base + static_cast<std::uint32_t>(from.miIndex)];
                break;
            case cOrigin::Unknown:
                break;
            }
            if (word != 0 && from.mbTmp)
                word |= 1;
            if (mFrames.size() == bottom) {
                value = result;
                origin = word;
                return true;
            }
            const cFrame frame = mFrames.back();
            mFrames.pop_back();
            code = frame.mpCode;
            pc = code->mCode.data() + frame.miPc;
            base = frame.miBase;
            r = mRegisters.data() + base;
            r[frame.miResult] = result;
            mOriginWords[base + static_cast<std::uint32_t>(frame.miResult)] = word;
            break;
        }
        case OpEnd:
            return true;
        case OpFail:
            return false;
            KSL_INT_OPERATORS(KSL_BIN_RR)
            KSL_INT_OPERATORS(KSL_BIN_RK)
            KSL_INT_OPERATORS(KSL_JF_RR)
            KSL_INT_OPERATORS(KSL_JF_RK)
        default:
            return false;
        }
    }
#undef KSL_BIN_RR
#undef KSL_BIN_RK
#undef KSL_JF_RR
#undef KSL_JF_RK
#undef KSL_INT_OPERATORS
}

bool cIntCodeRunner::runLoop(cFlowControlLoop& loop, cScope& scope, std::uint32_t levelsLeft) {
    cIntCode* const code = cIntCodeCompiler::loopCode(loop);
    if (!code)
        return false;
    setMaxFrames(levelsLeft);
    return runLoopCode(*code, scope);
}

cDirectRunner::CallResult cIntCodeRunner::runCall(cScriptFunction& function,
                                                  cExpressionCompiler::cCalcStack& stack,
                                                  unsigned int numArguments,
                                                  std::uint32_t levelsLeft,
                                                  kstd::tSharedObject<cAbstractObject>& result) {
    cIntCode* const code = cIntCodeCompiler::functionCode(function);
    if (!code || !code->returnsKnownOrigins())
        return CallResult::NotRun;
    // The arguments lie on the stack, the last one on top.
    constexpr unsigned int cMaxArguments = 16;
    const unsigned int n = numArguments;
    if (n > cMaxArguments)
        return CallResult::NotRun;
    std::int64_t arguments[cMaxArguments];
    for (unsigned int i = 0; i < n; ++i) {
        const tIntObject* const argument = plainInt(stack.at(n - 1 - i).mpOperand.get());
        if (!argument)
            return CallResult::NotRun;
        arguments[i] = argument->cGenericObject::varData().miInteger;
    }
    // The called function takes one level itself; the statements refuse a call beyond.
    if (levelsLeft == 0)
        return CallResult::NotRun;
    setMaxFrames(levelsLeft - 1);
    std::int64_t value = 0;
    const cAbstractObject* origin = nullptr;
    bool tmp = false;
    if (!runFunctionCode(*code, arguments, value, origin, tmp))
        return CallResult::GaveUp;
    // What the function's level would hand back: a copy of the object it returned.
    result =
        kstd::tSharedObject<cAbstractObject>(tmp ? origin->createTmpCopy() : origin->createCopy());
    result->varData().miInteger = value;
    return CallResult::Done;
}

} // namespace ksl
