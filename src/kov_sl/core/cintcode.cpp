// Plain int code: the compiler from statements and their compiled sequences to register
// code, and the runner. The code computes what the operand types compute on plain 64-bit
// ints (cIntegerArithmetic), reads and writes named values when the sequence would, and
// gives up on anything else: the statements then run as they always do.
#include "kov_sl/core/cintcode.h"

#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cfunctionargumentstatement.h"
#include "kov_sl/functions/cscriptfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cdeclarationstatement.h"
#include "kov_sl/statements/cexpressionstatement.h"
#include "kov_sl/statements/cflowcontrolforstatement.h"
#include "kov_sl/statements/cflowcontrolifstatement.h"
#include "kov_sl/statements/cflowcontroljumpstatement.h"
#include "kov_sl/statements/cflowcontrolloop.h"
#include "kov_sl/statements/cflowcontrolwhilestatement.h"
#include "kov_sl/statements/creturnstatement.h"
#include "kov_sl/statements/cscopedstatement.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbuildinintegerconstructor.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

namespace ksl {

namespace {

using cRPNItem = cExpressionCompiler::cRPNItem;
using tSequence = cExpressionCompiler::tSequence;
using cInstr = cIntCode::cInstr;
using cOrigin = cIntCode::cOrigin;

/// Instructions. Registers are frame-relative; Bin*, Jf* add the operator id.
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

constexpr std::int32_t cTempFlag = 1 << 29;
/// The deepest call chain a run takes on; deeper ones are left to the statements.
constexpr std::size_t cMaxFrames = 10000;

[[nodiscard]] bool isArithmetic(int id) noexcept {
    return id >= cOperators::opMultiplication && id <= cOperators::opLogicalOR;
}
[[nodiscard]] bool isComparison(int id) noexcept {
    return id >= cOperators::opComparisonLessThan && id <= cOperators::opComparisonNotEqualTo;
}
[[nodiscard]] bool isAssignment(int id) noexcept {
    return id >= cOperators::opAssignment && id <= cOperators::opBitwiseShiftRightAndAssign;
}

[[nodiscard]] std::string nameOf(const kstd::tConstArrayRef<char>& view) {
    std::string storage;
    return std::string(cNameKey::bytesOf(view, storage));
}

/// A plain int type: the one every plain int object has (id int, width 64).
[[nodiscard]] bool isPlainIntType(const cAbstractType& type) {
    return type.typeId() == cTypeManager::Int && type.width() == 64 &&
           dynamic_cast<const cBITInt64*>(&type) != nullptr;
}

} // namespace

cIntCode::cIntCode() = default;
cIntCode::~cIntCode() = default;

/// Compiles statements into one cIntCode; every method returns false for what the code
/// cannot do exactly.
class cIntCodeCompiler {
public:
    explicit cIntCodeCompiler(cIntCode& code) : mCode(code) {}

    bool loop(cFlowControlLoop& loop) {
        if (!statement(loop))
            return false;
        emit(OpEnd);
        return finish();
    }

    bool function(cScriptFunction& function) {
        if (function.returnsVoid() || function.returnTypeSpec().arrayGrade() != 0)
            return false;
        mbFunction = true;
        mCode.mpFunction = &function;
        pushScope();
        const kstd::tVector<kstd::tSharedObject<cAbstractObject>> parameters =
            function.parameters();
        for (unsigned int i = 0; i < parameters.size(); ++i) {
            cAbstractObject* const parameter = parameters[i].get();
            if (parameter->isReference() || parameter->isConst() || !plainInt(parameter))
                return false;
            const std::int32_t reg = declare(std::string(parameter->nameView()));
            if (reg < 0)
                return false;
            mLocalOrigins.back() = cOrigin{cOrigin::Object, false, parameter, 0};
        }
        mCode.miNumParams = parameters.size();
        cStatementBase* body = nullptr;
        try {
            kstd::tSharedObject<cAbstractObject> none;
            body = function.statement(none).child(0);
        } catch (...) {
            return false; // the statements raise the body's error at the call
        }
        if (!body || !statement(*body))
            return false;
        popScope();
        emit(OpFail); // no return: the statements raise the error
        return finish();
    }

private:
    /// A value on the compile-time stack of an expression.
    struct cValue {
        enum Kind : std::uint8_t { Const, Local, Outer, Temp, Frame, ConstructorFrame };
        Kind mKind = Const;
        std::int64_t miK = 0;
        /// Local and Temp: the register; Outer: the outer name; frames: the callee.
        std::int32_t miIndex = 0;
        cOrigin mOrigin;
        /// A constructor frame and its value: what the declaration declares.
        const cObjectSpecification* mpDeclared = nullptr;
    };

    [[nodiscard]] static std::int32_t temp(std::size_t depth) {
        return cTempFlag | static_cast<std::int32_t>(depth);
    }

    std::size_t emit(std::uint16_t op, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
                     std::int64_t k = 0) {
        cInstr instr;
        instr.miOp = op;
        instr.miA = a;
        instr.miB = b;
        instr.miC = c;
        instr.miK = k;
        mCode.mCode.push_back(instr);
        return mCode.mCode.size() - 1;
    }
    [[nodiscard]] std::int32_t here() const {
        return static_cast<std::int32_t>(mCode.mCode.size());
    }

    void pushScope() { mScopeMarks.push_back(mNames.size()); }
    void popScope() {
        mNames.resize(mScopeMarks.back());
        mLocalOrigins.resize(mScopeMarks.back());
        mScopeMarks.pop_back();
    }
    /// A new local in the innermost scope; -1 when the scope has one of that name.
    std::int32_t declare(const std::string& name) {
        for (std::size_t i = mScopeMarks.back(); i < mNames.size(); ++i)
            if (mNames[i].first == name)
                return -1;
        const std::int32_t reg = static_cast<std::int32_t>(miLocals++);
        mNames.emplace_back(name, reg);
        mLocalOrigins.push_back(cOrigin{}); // a declared local's copy is not made here
        return reg;
    }
    [[nodiscard]] cValue lookup(const std::string& name) {
        for (std::size_t i = mNames.size(); i-- > 0;) {
            if (mNames[i].first == name) {
                cValue value;
                value.mKind = cValue::Local;
                value.miIndex = mNames[i].second;
                value.mOrigin = mLocalOrigins[i];
                return value;
            }
        }
        cValue value;
        value.mKind = cValue::Outer;
        value.miIndex = index(mOuter, name);
        value.mOrigin = cOrigin{cOrigin::Outer, false, nullptr, value.miIndex};
        return value;
    }
    static std::int32_t index(std::vector<std::string>& names, const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                return static_cast<std::int32_t>(i);
        names.push_back(name);
        return static_cast<std::int32_t>(names.size() - 1);
    }

    bool statement(cStatementBase& statement) {
        const std::type_info& type = typeid(statement);
        if (type == typeid(cScopedStatement)) {
            pushScope();
            for (unsigned int i = 0; i < statement.numChildren(); ++i)
                if (!this->statement(*statement.child(i)))
                    return false;
            popScope();
            return true;
        }
        if (type == typeid(cExpressionStatement))
            return expressionStatement(static_cast<cExpressionStatement&>(statement).sequence(),
                                       false);
        if (type == typeid(cDeclarationStatement)) {
            const auto& declaration = static_cast<cDeclarationStatement&>(statement);
            const cTypeSpecification& declared = declaration.typeSpec();
            if (declaration.functionData() || declared.isConst() || declared.isStatic() ||
                declared.arrayGrade() != 0)
                return false;
            return expressionStatement(declaration.sequence(), true);
        }
        if (type == typeid(cReturnStatement))
            return returnStatement(static_cast<cReturnStatement&>(statement).sequence());
        if (type == typeid(cFlowControlIfStatement))
            return ifStatement(static_cast<cFlowControlIfStatement&>(statement));
        if (type == typeid(cFlowControlForStatement) || type == typeid(cFlowControlWhileStatement))
            return loopStatement(static_cast<cFlowControlLoop&>(statement),
                                 type == typeid(cFlowControlForStatement));
        if (type == typeid(cFlowControlBreakStatement) ||
            type == typeid(cFlowControlContinueStatement)) {
            // The innermost loop acts on the mark at once.
            if (mLoops.empty())
                return false;
            const std::size_t jump = emit(OpJmp);
            if (type == typeid(cFlowControlBreakStatement))
                mLoops.back().mBreaks.push_back(jump);
            else
                mLoops.back().mContinues.push_back(jump);
            return true;
        }
        return false;
    }

    bool expressionStatement(const tSequence& sequence, bool declarations) {
        mStack.clear();
        return expression(sequence, 0, sequence.size(), declarations);
    }

    bool returnStatement(const tSequence& sequence) {
        if (!mbFunction)
            return false;
        if (sequence.empty()) {
            emit(OpFail); // a non-void function returning nothing: an error
            return true;
        }
        mStack.clear();
        if (!expression(sequence, 0, sequence.size(), false) || mStack.size() != 1)
            return false;
        const cValue value = mStack.back();
        const std::int32_t reg = materialize(value, temp(0));
        mCode.mOrigins.push_back(value.mOrigin);
        if (value.mOrigin.mKind == cOrigin::Unknown)
            mCode.mbKnownOrigins = false;
        emit(OpRet, reg, static_cast<std::int32_t>(mCode.mOrigins.size() - 1));
        return true;
    }

    /// Emits a jump taken when the condition is false; its index for patching, or -1.
    std::int64_t condition(const tSequence& sequence) {
        mStack.clear();
        const unsigned int size = sequence.size();
        if (size == 0)
            return -1;
        const cRPNItem& last = sequence.rat(size - 1);
        if (last.miItemType == cRPNItem::itLeftRightOperation && last.mpOperator &&
            isComparison(last.mpOperator->miOperator)) {
            if (!expression(sequence, 0, size - 1, false) || mStack.size() != 2)
                return -1;
            const int id = last.mpOperator->miOperator;
            const cValue right = mStack.back();
            const std::int32_t left = materialize(mStack[0], temp(0));
            if (right.mKind == cValue::Const)
                return static_cast<std::int64_t>(emit(OpJfRK + id, left, 0, 0, right.miK));
            const std::int32_t rightReg = materialize(right, temp(1));
            return static_cast<std::int64_t>(emit(OpJfRR + id, left, rightReg, 0));
        }
        if (!expression(sequence, 0, size, false) || mStack.size() != 1)
            return -1;
        const std::int32_t reg = materialize(mStack.back(), temp(0));
        return static_cast<std::int64_t>(emit(OpJz, reg, 0));
    }
    void patch(std::size_t jump, std::int32_t target) {
        cInstr& instr = mCode.mCode[jump];
        if (instr.miOp == OpJz)
            instr.miB = target;
        else
            instr.miC = target;
    }

    bool ifStatement(cFlowControlIfStatement& statement) {
        const unsigned int branches = statement.numBranches();
        if (branches == 0 || branches > 2 || !statement.branch(0))
            return false;
        pushScope(); // the condition scope
        const std::int64_t jump = condition(statement.condition());
        if (jump < 0)
            return false;
        pushScope(); // the body scope
        if (!this->statement(*statement.branch(0)))
            return false;
        popScope();
        if (branches == 2 && statement.branch(1)) {
            const std::size_t over = emit(OpJmp);
            patch(static_cast<std::size_t>(jump), here());
            pushScope();
            if (!this->statement(*statement.branch(1)))
                return false;
            popScope();
            mCode.mCode[over].miA = here();
        } else {
            patch(static_cast<std::size_t>(jump), here());
        }
        popScope();
        return true;
    }

    bool loopStatement(cFlowControlLoop& loop, bool isFor) {
        cStatementBase* const body = loop.child(0);
        if (!body)
            return false;
        pushScope(); // the condition scope
        if (isFor && !expressionStatement(loop.part(cFlowControlLoop::Init), true))
            return false;
        const std::int32_t top = here();
        std::int64_t exit = -1;
        const tSequence& test = loop.part(cFlowControlLoop::Condition);
        if (!test.empty()) {
            exit = condition(test);
            if (exit < 0)
                return false;
        } else if (!isFor) {
            return false;
        }
        pushScope(); // the body scope
        mLoops.emplace_back();
        if (!statement(*body))
            return false;
        popScope();
        // A continue goes on with the step (for) or the condition (while).
        const cLoopJumps jumps = std::move(mLoops.back());
        mLoops.pop_back();
        for (const std::size_t jump : jumps.mContinues)
            mCode.mCode[jump].miA = here();
        if (isFor && !expressionStatement(loop.part(cFlowControlLoop::Step), false))
            return false;
        emit(OpJmp, top);
        if (exit >= 0)
            patch(static_cast<std::size_t>(exit), here());
        for (const std::size_t jump : jumps.mBreaks)
            mCode.mCode[jump].miA = here();
        popScope();
        return true;
    }

    /// The register holding value; constants and outer values are put into reg.
    std::int32_t materialize(const cValue& value, std::int32_t reg) {
        switch (value.mKind) {
        case cValue::Const:
            emit(OpMovK, reg, 0, 0, value.miK);
            return reg;
        case cValue::Outer:
            emit(OpLoad, reg, value.miIndex);
            return reg;
        default:
            return value.miIndex;
        }
    }
    [[nodiscard]] static bool isLvalue(const cValue& value) {
        return value.mKind == cValue::Local || value.mKind == cValue::Outer;
    }
    void markWritten(const cValue& value) {
        if (value.mKind != cValue::Outer)
            return;
        if (mOuterWritten.size() < mOuter.size())
            mOuterWritten.resize(mOuter.size(), false);
        mOuterWritten[static_cast<std::size_t>(value.miIndex)] = true;
    }

    /// Compiles the items [from, to) of sequence onto mStack (entry i lives in temp(i)).
    bool expression(const tSequence& sequence, unsigned int from, unsigned int to,
                    bool declarations) {
        for (unsigned int i = from; i < to; ++i) {
            const cRPNItem& item = sequence.rat(i);
            if (item.hasSideHandles() && item.miItemType != cRPNItem::itCallFrame)
                return false;
            switch (item.miItemType) {
            case cRPNItem::itOperand: {
                const tIntObject* const literal = plainInt(item.mpOperand.get());
                if (!literal)
                    return false;
                cValue value;
                value.mKind = cValue::Const;
                value.miK = literal->cGenericObject::varData().miInteger;
                value.mOrigin = cOrigin{cOrigin::Object, false, literal, 0};
                mStack.push_back(value);
                break;
            }
            case cRPNItem::itVariable:
                if (item.mpOperand)
                    return false;
                mStack.push_back(lookup(nameOf(item.mName)));
                break;
            case cRPNItem::itSeparator:
                break;
            case cRPNItem::itLeftOperation:
                if (!postfix(item))
                    return false;
                break;
            case cRPNItem::itRightOperation:
                if (!prefix(item))
                    return false;
                break;
            case cRPNItem::itLeftRightOperation:
                if (!binary(item))
                    return false;
                break;
            case cRPNItem::itCallFrame: {
                if (item.mpThis || item.mpFunction)
                    return false;
                cValue frame;
                if (item.mpObjectSpec) {
                    const cTypeSpecification& declared = item.mpObjectSpec->typeSpec();
                    if (!declarations || declared.isConst() || declared.isStatic() ||
                        declared.arrayGrade() != 0)
                        return false;
                    frame.mKind = cValue::ConstructorFrame;
                    frame.miIndex = index(mConstructors, nameOf(item.mName));
                    frame.mpDeclared = item.mpObjectSpec.get();
                } else {
                    frame.mKind = cValue::Frame;
                    frame.miIndex = static_cast<std::int32_t>(mCallees.size());
                    mCallees.push_back(nameOf(item.mName));
                }
                mStack.push_back(frame);
                break;
            }
            case cRPNItem::itCall:
                if (!call(sequence, i, to))
                    return false;
                break;
            case cRPNItem::itNewObject:
                if (!declarations || !newObject(item))
                    return false;
                break;
            default:
                return false;
            }
        }
        return true;
    }

    bool postfix(const cRPNItem& item) {
        if (mStack.empty() || !item.mpOperator || !isLvalue(mStack.back()))
            return false;
        const int id = item.mpOperator->miOperator;
        if (id != cOperators::opPostIncrement && id != cOperators::opPostDecrement)
            return false;
        const int step =
            id == cOperators::opPostIncrement ? cOperators::opAddition : cOperators::opSubtraction;
        const std::size_t depth = mStack.size() - 1;
        const cValue operand = mStack.back();
        const std::int32_t old = temp(depth);
        if (operand.mKind == cValue::Local) {
            emit(OpMov, old, operand.miIndex);
            emit(OpBinRK + step, operand.miIndex, operand.miIndex, 0, 1);
        } else {
            emit(OpLoad, old, operand.miIndex);
            emit(OpBinRK + step, temp(depth + 1), old, 0, 1);
            emit(OpStore, operand.miIndex, temp(depth + 1));
            markWritten(operand);
        }
        cValue result;
        result.mKind = cValue::Temp;
        result.miIndex = old;
        result.mOrigin = operand.mOrigin;
        result.mOrigin.mbTmp = true;
        mStack.back() = result;
        return true;
    }

    bool prefix(const cRPNItem& item) {
        if (mStack.empty() || !item.mpOperator)
            return false;
        const int id = item.mpOperator->miOperator;
        const std::size_t depth = mStack.size() - 1;
        const cValue operand = mStack.back();
        if (id == cOperators::opPreIncrement || id == cOperators::opPreDecrement) {
            if (!isLvalue(operand))
                return false;
            const int step = id == cOperators::opPreIncrement ? cOperators::opAddition
                                                              : cOperators::opSubtraction;
            if (operand.mKind == cValue::Local) {
                emit(OpBinRK + step, operand.miIndex, operand.miIndex, 0, 1);
            } else {
                emit(OpLoad, temp(depth), operand.miIndex);
                emit(OpBinRK + step, temp(depth), temp(depth), 0, 1);
                emit(OpStore, operand.miIndex, temp(depth));
                markWritten(operand);
            }
            return true; // the operand itself is the result
        }
        std::uint16_t op = 0;
        switch (id) {
        case cOperators::opUnaryMinus:
            op = OpNeg;
            break;
        case cOperators::opLogicalNegation:
            op = OpNot;
            break;
        case cOperators::opBitwiseComplement:
            op = OpCompl;
            break;
        case cOperators::opUnaryPlus:
            op = OpMov;
            break;
        default:
            return false;
        }
        const std::int32_t source = materialize(operand, temp(depth));
        emit(op, temp(depth), source);
        cValue result;
        result.mKind = cValue::Temp;
        result.miIndex = temp(depth);
        result.mOrigin = operand.mOrigin;
        result.mOrigin.mbTmp = true;
        mStack.back() = result;
        return true;
    }

    bool binary(const cRPNItem& item) {
        if (mStack.size() < 2 || !item.mpOperator)
            return false;
        const int id = item.mpOperator->miOperator;
        const std::size_t depth = mStack.size() - 2;
        const cValue left = mStack[depth];
        const cValue right = mStack[depth + 1];
        if (left.mKind >= cValue::Frame || right.mKind >= cValue::Frame)
            return false;
        if (isAssignment(id)) {
            if (!isLvalue(left))
                return false;
            if (left.mKind == cValue::Local) {
                if (id == cOperators::opAssignment) {
                    if (right.mKind == cValue::Const)
                        emit(OpMovK, left.miIndex, 0, 0, right.miK);
                    else if (right.mKind == cValue::Outer)
                        emit(OpLoad, left.miIndex, right.miIndex);
                    else
                        emit(OpMov, left.miIndex, right.miIndex);
                } else if (right.mKind == cValue::Const) {
                    emit(OpBinRK + id, left.miIndex, left.miIndex, 0, right.miK);
                } else {
                    const std::int32_t r = materialize(right, temp(depth + 1));
                    emit(OpBinRR + id, left.miIndex, left.miIndex, r);
                }
            } else {
                if (id == cOperators::opAssignment) {
                    const std::int32_t r = materialize(right, temp(depth + 1));
                    emit(OpStore, left.miIndex, r);
                } else {
                    emit(OpLoad, temp(depth), left.miIndex);
                    if (right.mKind == cValue::Const) {
                        emit(OpBinRK + id, temp(depth), temp(depth), 0, right.miK);
                    } else {
                        const std::int32_t r = materialize(right, temp(depth + 1));
                        emit(OpBinRR + id, temp(depth), temp(depth), r);
                    }
                    emit(OpStore, left.miIndex, temp(depth));
                }
                markWritten(left);
            }
            mStack.pop_back(); // the left operand is the result
            return true;
        }
        if (!isArithmetic(id))
            return false;
        const std::int32_t l = materialize(left, temp(depth));
        if (right.mKind == cValue::Const) {
            emit(OpBinRK + id, temp(depth), l, 0, right.miK);
        } else {
            const std::int32_t r = materialize(right, temp(depth + 1));
            emit(OpBinRR + id, temp(depth), l, r);
        }
        cValue result;
        result.mKind = cValue::Temp;
        result.miIndex = temp(depth);
        // The value is a temporary copy of the right operand.
        result.mOrigin = right.mOrigin;
        result.mOrigin.mbTmp = true;
        mStack.pop_back();
        mStack.back() = result;
        return true;
    }

    bool call(const tSequence& sequence, unsigned int at, unsigned int to) {
        std::size_t frameAt = mStack.size();
        while (frameAt-- > 0)
            if (mStack[frameAt].mKind == cValue::Frame ||
                mStack[frameAt].mKind == cValue::ConstructorFrame)
                break;
        if (frameAt >= mStack.size())
            return false;
        const cValue frame = mStack[frameAt];
        const std::size_t n = mStack.size() - frameAt - 1;
        for (std::size_t i = frameAt + 1; i < mStack.size(); ++i)
            if (mStack[i].mKind >= cValue::Frame)
                return false;
        if (frame.mKind == cValue::ConstructorFrame) {
            // A declaration: the constructor's value goes to the object named next.
            if (n > 1 || at + 1 >= to || sequence.rat(at + 1).miItemType != cRPNItem::itNewObject)
                return false;
            const std::int32_t result = temp(frameAt);
            if (n == 0)
                emit(OpMovK, result, 0, 0, 0);
            else if (mStack.back().mKind == cValue::Const)
                emit(OpMovK, result, 0, 0, mStack.back().miK);
            else if (mStack.back().mKind == cValue::Outer)
                emit(OpLoad, result, mStack.back().miIndex);
            else
                emit(OpMov, result, mStack.back().miIndex);
            mStack.resize(frameAt + 1);
            cValue value;
            value.mKind = cValue::Temp;
            value.miIndex = result;
            value.mpDeclared = frame.mpDeclared;
            mStack.back() = value;
            return true;
        }
        // The arguments go into the registers the callee's frame starts with.
        for (std::size_t i = 0; i < n; ++i) {
            const cValue& argument = mStack[frameAt + 1 + i];
            const std::int32_t reg = temp(frameAt + 1 + i);
            if (argument.mKind == cValue::Const)
                emit(OpMovK, reg, 0, 0, argument.miK);
            else if (argument.mKind == cValue::Outer)
                emit(OpLoad, reg, argument.miIndex);
            else if (argument.miIndex != reg)
                emit(OpMov, reg, argument.miIndex);
        }
        mCallArguments.push_back(static_cast<std::uint32_t>(n));
        emit(OpCall, temp(frameAt), frame.miIndex, temp(frameAt + 1));
        mStack.resize(frameAt + 1);
        cValue value;
        value.mKind = cValue::Temp;
        value.miIndex = temp(frameAt);
        value.mOrigin = cOrigin{cOrigin::CallResult, false, nullptr, temp(frameAt)};
        mStack.back() = value;
        if (frameAt + 1 + n > miMaxDepth)
            miMaxDepth = frameAt + 1 + n;
        return true;
    }

    bool newObject(const cRPNItem& item) {
        if (mStack.empty() || mStack.back().mKind != cValue::Temp || !mStack.back().mpDeclared)
            return false;
        const std::int32_t reg = declare(nameOf(item.mName));
        if (reg < 0)
            return false; // the statements raise the duplicate name
        mLocalOrigins.back() = declaredOrigin(*mStack.back().mpDeclared, item.mName);
        emit(OpMov, reg, mStack.back().miIndex);
        cValue value;
        value.mKind = cValue::Local;
        value.miIndex = reg;
        mStack.back() = value;
        if (mStack.size() > 1) {
            mStack[mStack.size() - 2] = mStack.back();
            mStack.pop_back();
        }
        return true;
    }

    /// Where a returned local comes from: an object made as its declaration makes it (a
    /// function's plain int locals only).
    cOrigin declaredOrigin(const cObjectSpecification& declared,
                           const kstd::tConstArrayRef<char>& name) {
        if (!mbFunction)
            return cOrigin{};
        cScope& scope = mCode.mpFunction->declScope();
        const cTypeSpecification& type = declared.typeSpec();
        const cAbstractType* const found = scope.tryFindType(type.name(), cScope::SearchAll);
        if (!found || !isPlainIntType(*found))
            return cOrigin{};
        mCode.mPrototypes.push_back(kstd::tSharedObject<cAbstractObject>(
            type.createObject(mCode.mpFunction->typeMgr(), scope, name)));
        return cOrigin{cOrigin::Object, false, mCode.mPrototypes.back().get(), 0};
    }

    /// Places the temporaries above the locals and fills the code's tables.
    bool finish() {
        std::size_t maxTemp = miMaxDepth;
        const auto fix = [&](std::int32_t& reg) {
            if ((reg & cTempFlag) == 0)
                return;
            const std::size_t depth = static_cast<std::size_t>(reg & ~cTempFlag);
            if (depth + 1 > maxTemp)
                maxTemp = depth + 1;
            reg = static_cast<std::int32_t>(miLocals + depth);
        };
        for (cInstr& instr : mCode.mCode) {
            const std::uint16_t op = instr.miOp;
            if (op >= OpJfRK) {
                fix(instr.miA);
            } else if (op >= OpJfRR) {
                fix(instr.miA);
                fix(instr.miB);
            } else if (op >= OpBinRK) {
                fix(instr.miA);
                fix(instr.miB);
            } else if (op >= OpBinRR) {
                fix(instr.miA);
                fix(instr.miB);
                fix(instr.miC);
            } else {
                switch (op) {
                case OpMovK:
                case OpLoad:
                case OpJz:
                case OpRet:
                    fix(instr.miA);
                    break;
                case OpStore:
                    fix(instr.miB);
                    break;
                case OpMov:
                case OpNeg:
                case OpNot:
                case OpCompl:
                    fix(instr.miA);
                    fix(instr.miB);
                    break;
                case OpCall:
                    fix(instr.miA);
                    fix(instr.miC);
                    break;
                default:
                    break;
                }
            }
        }
        for (cOrigin& origin : mCode.mOrigins)
            if (origin.mKind == cOrigin::CallResult)
                fix(origin.miIndex);
        mCode.miNumRegs = static_cast<std::uint32_t>(miLocals + maxTemp + 1);
        mOuterWritten.resize(mOuter.size(), false);
        for (const std::string& name : mOuter)
            mCode.mOuterNames.push_back(std::make_unique<cNameKey>(keep(name)));
        mCode.mOuterWritten = mOuterWritten;
        for (const std::string& name : mCallees)
            mCode.mCallees.push_back(std::make_unique<cNameKey>(keep(name)));
        mCode.mCallArguments = mCallArguments;
        for (const std::string& name : mConstructors)
            mCode.mConstructors.push_back(std::make_unique<cNameKey>(keep(name)));
        return true;
    }
    /// Keeps the bytes of name for a key that views them.
    std::string_view keep(const std::string& name) {
        mCode.mNameTexts.push_back(std::make_unique<std::string>(name));
        return *mCode.mNameTexts.back();
    }

    /// The break and continue jumps of a loop being compiled, to be aimed at its end.
    struct cLoopJumps {
        std::vector<std::size_t> mBreaks;
        std::vector<std::size_t> mContinues;
    };

    cIntCode& mCode;
    bool mbFunction = false;
    std::vector<cLoopJumps> mLoops;
    std::vector<cValue> mStack;
    /// The locals by name, innermost last, and where each scope's names begin.
    std::vector<std::pair<std::string, std::int32_t>> mNames;
    std::vector<cOrigin> mLocalOrigins;
    std::vector<std::size_t> mScopeMarks;
    std::size_t miLocals = 0;
    std::size_t miMaxDepth = 0;
    std::vector<std::string> mOuter;
    std::vector<bool> mOuterWritten;
    std::vector<std::string> mCallees;
    std::vector<std::uint32_t> mCallArguments;
    std::vector<std::string> mConstructors;
};

std::unique_ptr<cIntCode> cIntCode::compileLoop(cFlowControlLoop& loop) {
    auto code = std::make_unique<cIntCode>();
    cIntCodeCompiler compiler(*code);
    if (!compiler.loop(loop))
        return nullptr;
    return code;
}

std::unique_ptr<cIntCode> cIntCode::compileFunction(cScriptFunction& function) {
    auto code = std::make_unique<cIntCode>();
    cIntCodeCompiler compiler(*code);
    if (!compiler.function(function))
        return nullptr;
    return code;
}

// cIntCodeRunner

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
        cIntCode* const callee = function->intCode();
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
        if (!type || !isPlainIntType(*type))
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

bool cIntCodeRunner::runLoop(cIntCode& code, cScope& scope) {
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

bool cIntCodeRunner::runFunction(cIntCode& code, const std::int64_t* arguments, std::int64_t& value,
                                 const cAbstractObject*& origin, bool& tmp) {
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

// The operator cases of one family; X(id) expands to the case of operator id.
#define KSL_INT_OPERATORS(X)                                                                       \
    X(8)                                                                                           \
    X(9)                                                                                           \
    X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24)      \
        X(25) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(35) X(36) X(37)
#define KSL_BIN_RR(id)                                                                             \
    case OpBinRR + (id):                                                                           \
        if (!cIntegerArithmetic::compute(Kind::Signed, (id), r[in.miB], r[in.miC], r[in.miA]))     \
            return false;                                                                          \
        break;
#define KSL_BIN_RK(id)                                                                             \
    case OpBinRK + (id):                                                                           \
        if (!cIntegerArithmetic::compute(Kind::Signed, (id), r[in.miB], in.miK, r[in.miA]))        \
            return false;                                                                          \
        break;
#define KSL_JF_RR(id)                                                                              \
    case OpJfRR + (id): {                                                                          \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Signed, (id), r[in.miA], r[in.miB], truth);        \
        if (truth == 0)                                                                            \
            pc = code->mCode.data() + in.miC;                                                      \
        break;                                                                                     \
    }
#define KSL_JF_RK(id)                                                                              \
    case OpJfRK + (id): {                                                                          \
        std::int64_t truth = 0;                                                                    \
        (void)cIntegerArithmetic::compute(Kind::Signed, (id), r[in.miA], in.miK, truth);           \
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
#undef KSL_INT_OPERATORS
#undef KSL_BIN_RR
#undef KSL_BIN_RK
#undef KSL_JF_RR
#undef KSL_JF_RK
}

} // namespace ksl
