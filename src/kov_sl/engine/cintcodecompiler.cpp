// ksl::cIntCodeCompiler: statements and their compiled sequences to register code. The code
// computes what the operand types compute on plain 64-bit ints (cIntegerArithmetic), reads
// and writes named values when the sequence would, and gives up on anything else: the
// statements then run as they always do.
#include "kov_sl/engine/cintcodecompiler.h"

#include "kov_core/std/tsharedobject.h"
#include "kov_sl/core/ccompiledcode.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/csyntaxerrorexception.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cscriptfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cdeclarationstatement.h"
#include "kov_sl/statements/cexpressionstatement.h"
#include "kov_sl/statements/cflowcontrolforstatement.h"
#include "kov_sl/statements/cflowcontrolifstatement.h"
#include "kov_sl/statements/cflowcontroljumpstatement.h"
#include "kov_sl/statements/cflowcontrolloop.h"
#include "kov_sl/statements/cflowcontrolwhilestatement.h"
#include "kov_sl/statements/cfunctionargumentstatement.h"
#include "kov_sl/statements/creturnstatement.h"
#include "kov_sl/statements/cscopedstatement.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitint.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace ksl {

namespace {

/// Marks a register number as a temporary's depth, placed above the locals by finish().
constexpr std::int32_t cTempFlag = 1 << 29;

[[nodiscard]] bool isArithmetic(int id) noexcept {
    return id >= cOperators::opMultiplication && id <= cOperators::opLogicalOR;
}
[[nodiscard]] bool isComparison(int id) noexcept {
    return id >= cOperators::opComparisonLessThan && id <= cOperators::opComparisonNotEqualTo;
}
[[nodiscard]] bool isAssignment(int id) noexcept {
    return id >= cOperators::opAssignment && id <= cOperators::opBitwiseShiftRightAndAssign;
}
static_assert(cIntCode::fitsFamily(cOperators::opMultiplication) &&
                  cIntCode::fitsFamily(cOperators::opLogicalOR) &&
                  cIntCode::fitsFamily(cOperators::opAssignment) &&
                  cIntCode::fitsFamily(cOperators::opBitwiseShiftRightAndAssign),
              "cIntCodeCompiler: the operators compiled into families must fit them");

using enum cIntCode::Op;

[[nodiscard]] std::string nameOf(const kstd::tConstArrayRef<char>& view) {
    std::string storage;
    return std::string(cNameKey::bytesOf(view, storage));
}

} // namespace

cIntCode* cIntCodeCompiler::loopCode(cFlowControlLoop& loop) {
    cCompiledSlot& slot = loop.compiledSlot();
    if (!slot.isTried())
        slot.set(compileLoop(loop));
    return static_cast<cIntCode*>(slot.code());
}

cIntCode* cIntCodeCompiler::functionCode(cScriptFunction& function) {
    cCompiledSlot& slot = function.compiledSlot();
    if (!slot.isTried())
        slot.set(compileFunction(function));
    return static_cast<cIntCode*>(slot.code());
}

std::unique_ptr<cIntCode> cIntCodeCompiler::compileLoop(cFlowControlLoop& loop) {
    auto code = std::make_unique<cIntCode>();
    cIntCodeCompiler compiler(*code);
    if (!compiler.loop(loop))
        return nullptr;
    return code;
}

std::unique_ptr<cIntCode> cIntCodeCompiler::compileFunction(cScriptFunction& function) {
    auto code = std::make_unique<cIntCode>();
    cIntCodeCompiler compiler(*code);
    if (!compiler.function(function))
        return nullptr;
    return code;
}

bool cIntCodeCompiler::loop(cFlowControlLoop& loop) {
    if (!statement(loop))
        return false;
    emit(OpEnd);
    return finish();
}

bool cIntCodeCompiler::function(cScriptFunction& function) {
    if (function.returnsVoid() || function.returnTypeSpec().arrayGrade() != 0)
        return false;
    mbFunction = true;
    mCode.mpFunction = &function;
    pushScope();
    const kstd::tVector<kstd::tSharedObject<cAbstractObject>> parameters = function.parameters();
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
    } catch (const cSyntaxErrorException&) {
        return false; // the statements raise the body's error at the call
    }
    if (!body || !statement(*body))
        return false;
    popScope();
    emit(OpFail); // no return: the statements raise the error
    return finish();
}

std::int32_t cIntCodeCompiler::temp(std::size_t depth) {
    return cTempFlag | static_cast<std::int32_t>(depth);
}

std::size_t cIntCodeCompiler::emit(std::uint16_t op, std::int32_t a, std::int32_t b, std::int32_t c,
                                   std::int64_t k) {
    cInstr instr;
    instr.miOp = op;
    instr.miA = a;
    instr.miB = b;
    instr.miC = c;
    instr.miK = k;
    mCode.mCode.push_back(instr);
    return mCode.mCode.size() - 1;
}

void cIntCodeCompiler::popScope() {
    mNames.resize(mScopeMarks.back());
    mLocalOrigins.resize(mScopeMarks.back());
    mScopeMarks.pop_back();
}

std::int32_t cIntCodeCompiler::declare(const std::string& name) {
    for (std::size_t i = mScopeMarks.back(); i < mNames.size(); ++i)
        if (mNames[i].first == name)
            return -1;
    const std::int32_t reg = static_cast<std::int32_t>(miLocals++);
    mNames.emplace_back(name, reg);
    mLocalOrigins.push_back(cOrigin{}); // a declared local's copy is not made here
    return reg;
}

cIntCodeCompiler::cValue cIntCodeCompiler::lookup(const std::string& name) {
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

std::int32_t cIntCodeCompiler::index(std::vector<std::string>& names, const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<std::int32_t>(i);
    names.push_back(name);
    return static_cast<std::int32_t>(names.size() - 1);
}

bool cIntCodeCompiler::statement(cStatementBase& statement) {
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
        return expressionStatement(static_cast<cExpressionStatement&>(statement).sequence(), false);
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

bool cIntCodeCompiler::expressionStatement(const tSequence& sequence, bool declarations) {
    mStack.clear();
    return expression(sequence, 0, sequence.size(), declarations);
}

bool cIntCodeCompiler::returnStatement(const tSequence& sequence) {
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

std::int64_t cIntCodeCompiler::condition(const tSequence& sequence) {
    mStack.clear();
    const unsigned int size = sequence.size();
    if (size == 0)
        return -1;
    const cRPNItem& last = sequence.rat(size - 1);
    if (last.miItemType == cRPNItem::itLeftRightOperation && last.mpOperator &&
        isComparison(last.mpOperator->miOperator)) {
        if (!expression(sequence, 0, size - 1, false) || mStack.size() != 2)
            return -1;
        const cOperators::KnownOperator id = last.mpOperator->miOperator;
        const cValue right = mStack.back();
        const std::int32_t left = materialize(mStack[0], temp(0));
        if (right.mKind == cValue::Const)
            return static_cast<std::int64_t>(emitOperator(OpJfRK, id, left, 0, 0, right.miK));
        const std::int32_t rightReg = materialize(right, temp(1));
        return static_cast<std::int64_t>(emitOperator(OpJfRR, id, left, rightReg, 0));
    }
    if (!expression(sequence, 0, size, false) || mStack.size() != 1)
        return -1;
    const std::int32_t reg = materialize(mStack.back(), temp(0));
    return static_cast<std::int64_t>(emit(OpJz, reg, 0));
}

void cIntCodeCompiler::patch(std::size_t jump, std::int32_t target) {
    cInstr& instr = mCode.mCode[jump];
    if (instr.miOp == OpJz)
        instr.miB = target;
    else
        instr.miC = target;
}

bool cIntCodeCompiler::ifStatement(cFlowControlIfStatement& statement) {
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

bool cIntCodeCompiler::loopStatement(cFlowControlLoop& loop, bool isFor) {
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

std::int32_t cIntCodeCompiler::materialize(const cValue& value, std::int32_t reg) {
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

void cIntCodeCompiler::markWritten(const cValue& value) {
    if (value.mKind != cValue::Outer)
        return;
    if (mOuterWritten.size() < mOuter.size())
        mOuterWritten.resize(mOuter.size(), false);
    mOuterWritten[static_cast<std::size_t>(value.miIndex)] = true;
}

bool cIntCodeCompiler::expression(const tSequence& sequence, unsigned int from, unsigned int to,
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

bool cIntCodeCompiler::postfix(const cRPNItem& item) {
    if (mStack.empty() || !item.mpOperator || !isLvalue(mStack.back()))
        return false;
    const cOperators::KnownOperator id = item.mpOperator->miOperator;
    if (id != cOperators::opPostIncrement && id != cOperators::opPostDecrement)
        return false;
    const cOperators::KnownOperator step =
        id == cOperators::opPostIncrement ? cOperators::opAddition : cOperators::opSubtraction;
    const std::size_t depth = mStack.size() - 1;
    const cValue operand = mStack.back();
    const std::int32_t old = temp(depth);
    if (operand.mKind == cValue::Local) {
        emit(OpMov, old, operand.miIndex);
        emitOperator(OpBinRK, step, operand.miIndex, operand.miIndex, 0, 1);
    } else {
        emit(OpLoad, old, operand.miIndex);
        emitOperator(OpBinRK, step, temp(depth + 1), old, 0, 1);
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

bool cIntCodeCompiler::prefix(const cRPNItem& item) {
    if (mStack.empty() || !item.mpOperator)
        return false;
    const cOperators::KnownOperator id = item.mpOperator->miOperator;
    const std::size_t depth = mStack.size() - 1;
    const cValue operand = mStack.back();
    if (id == cOperators::opPreIncrement || id == cOperators::opPreDecrement) {
        if (!isLvalue(operand))
            return false;
        const cOperators::KnownOperator step =
            id == cOperators::opPreIncrement ? cOperators::opAddition : cOperators::opSubtraction;
        if (operand.mKind == cValue::Local) {
            emitOperator(OpBinRK, step, operand.miIndex, operand.miIndex, 0, 1);
        } else {
            emit(OpLoad, temp(depth), operand.miIndex);
            emitOperator(OpBinRK, step, temp(depth), temp(depth), 0, 1);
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

bool cIntCodeCompiler::binary(const cRPNItem& item) {
    if (mStack.size() < 2 || !item.mpOperator)
        return false;
    const cOperators::KnownOperator id = item.mpOperator->miOperator;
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
                emitOperator(OpBinRK, id, left.miIndex, left.miIndex, 0, right.miK);
            } else {
                const std::int32_t r = materialize(right, temp(depth + 1));
                emitOperator(OpBinRR, id, left.miIndex, left.miIndex, r);
            }
        } else {
            if (id == cOperators::opAssignment) {
                const std::int32_t r = materialize(right, temp(depth + 1));
                emit(OpStore, left.miIndex, r);
            } else {
                emit(OpLoad, temp(depth), left.miIndex);
                if (right.mKind == cValue::Const) {
                    emitOperator(OpBinRK, id, temp(depth), temp(depth), 0, right.miK);
                } else {
                    const std::int32_t r = materialize(right, temp(depth + 1));
                    emitOperator(OpBinRR, id, temp(depth), temp(depth), r);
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
        emitOperator(OpBinRK, id, temp(depth), l, 0, right.miK);
    } else {
        const std::int32_t r = materialize(right, temp(depth + 1));
        emitOperator(OpBinRR, id, temp(depth), l, r);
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

bool cIntCodeCompiler::call(const tSequence& sequence, unsigned int at, unsigned int to) {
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

bool cIntCodeCompiler::newObject(const cRPNItem& item) {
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

cIntCodeCompiler::cOrigin cIntCodeCompiler::declaredOrigin(const cObjectSpecification& declared,
                                                           const kstd::tConstArrayRef<char>& name) {
    if (!mbFunction)
        return cOrigin{};
    cScope& scope = mCode.mpFunction->declScope();
    const cTypeSpecification& type = declared.typeSpec();
    const cAbstractType* const found = scope.tryFindType(type.name(), cScope::SearchAll);
    if (!found || !cIntCode::isPlainIntType(*found))
        return cOrigin{};
    mCode.mPrototypes.push_back(kstd::tSharedObject<cAbstractObject>(
        type.createObject(mCode.mpFunction->typeMgr(), scope, name)));
    return cOrigin{cOrigin::Object, false, mCode.mPrototypes.back().get(), 0};
}

bool cIntCodeCompiler::finish() {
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

std::string_view cIntCodeCompiler::keep(const std::string& name) {
    mCode.mNameTexts.push_back(std::make_unique<std::string>(name));
    return *mCode.mNameTexts.back();
}

} // namespace ksl
