// ksl::cIntCodeCompiler: statements and their compiled sequences to register code. The code
// computes what the operand types compute (cIntegerArithmetic, the double and bool operators,
// the string operators the code knows), converts where they convert, reads and writes named
// values when the sequence would, and gives up on anything else: the statements then run as
// they always do.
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
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"

#include <bit>
#include <string>
#include <typeinfo>
#include <utility>

namespace ksl {

namespace {

using Type = cIntCode::Type;
using enum cIntCode::Op;

/// Marks a register number as a temporary's depth, placed above the locals by finish().
constexpr std::int32_t cTempFlag = 1 << 29;
constexpr unsigned int cScopesOnly = cScope::SearchParents | cScope::SearchGlobal;

[[nodiscard]] bool isArithmetic(int id) noexcept {
    return id >= cOperators::opMultiplication && id <= cOperators::opLogicalOR;
}
[[nodiscard]] bool isComparison(int id) noexcept {
    return id >= cOperators::opComparisonLessThan && id <= cOperators::opComparisonNotEqualTo;
}
[[nodiscard]] bool isAssignment(int id) noexcept {
    return id >= cOperators::opAssignment && id <= cOperators::opBitwiseShiftRightAndAssign;
}
/// The operators a double computes (the others raise an error).
[[nodiscard]] bool doubleComputes(int id) noexcept {
    switch (id) {
    case cOperators::opMultiplication:
    case cOperators::opDivision:
    case cOperators::opAddition:
    case cOperators::opSubtraction:
    case cOperators::opLogicalAND:
    case cOperators::opLogicalOR:
    case cOperators::opAssignment:
    case cOperators::opIncrementAndAssign:
    case cOperators::opDecrementAndAssign:
    case cOperators::opMultiplyAndAssign:
    case cOperators::opDivideAndAssign:
        return true;
    default:
        return isComparison(id);
    }
}
/// The operators two bools compute (the others raise an error or convert).
[[nodiscard]] bool boolComputes(int id) noexcept {
    return (id >= cOperators::opMultiplication && id <= cOperators::opLogicalOR) ||
           (id >= cOperators::opAssignment && id <= cOperators::opBitwiseShiftRightAndAssign);
}
static_assert(cIntCode::fitsFamily(cOperators::opMultiplication) &&
                  cIntCode::fitsFamily(cOperators::opLogicalOR) &&
                  cIntCode::fitsFamily(cOperators::opAssignment) &&
                  cIntCode::fitsFamily(cOperators::opBitwiseShiftRightAndAssign),
              "cIntCodeCompiler: the operators compiled into families must fit them");

[[nodiscard]] bool isIntFamily(Type type) noexcept {
    return type == Type::Int || type == Type::UInt || type == Type::UIntAsInt;
}
/// Whether the type of a value is labelled uint (its type id).
[[nodiscard]] bool labelledUInt(Type type) noexcept { return type == Type::UInt; }
/// Whether a value's class computes unsigned.
[[nodiscard]] bool computesUnsigned(Type type) noexcept {
    return type == Type::UInt || type == Type::UIntAsInt;
}
constexpr std::uint16_t cNoInstruction = 0;

/// The prefix operators compiled, with their instruction by the operand's type (int
/// family, double, bool); cNoInstruction where the type does not compute it.
struct cPrefixInstructions {
    cOperators::KnownOperator mOperator;
    std::uint16_t mInt;
    std::uint16_t mDouble;
    std::uint16_t mBool;
};
constexpr cPrefixInstructions cPrefixTable[] = {
    {cOperators::opUnaryMinus, OpNeg, OpNegD, OpNegB},
    {cOperators::opLogicalNegation, OpNot, OpNotD, OpNotB},
    {cOperators::opBitwiseComplement, OpCompl, cNoInstruction, OpComplB},
    {cOperators::opUnaryPlus, OpMov, OpMov, OpMov},
};
static_assert(OpMovK != cNoInstruction, "cIntCodeCompiler: no instruction may be numbered 0");

/// The instruction of prefix operator id on a value of type; cNoInstruction if not compiled.
[[nodiscard]] std::uint16_t prefixInstruction(cOperators::KnownOperator id, Type type) noexcept {
    for (const cPrefixInstructions& row : cPrefixTable) {
        if (row.mOperator != id)
            continue;
        if (isIntFamily(type))
            return row.mInt;
        if (type == Type::Double)
            return row.mDouble;
        return type == Type::Bool ? row.mBool : cNoInstruction;
    }
    return cNoInstruction;
}
/// Whether a value of the type lives in a register.
[[nodiscard]] bool inRegister(Type type) noexcept {
    return isIntFamily(type) || type == Type::Double || type == Type::Bool ||
           type == Type::String || type == Type::Array;
}

[[nodiscard]] std::string nameOf(const kstd::tConstArrayRef<char>& view) {
    std::string storage;
    return std::string(cNameKey::bytesOf(view, storage));
}

/// Which fields of an instruction are registers: 1 A, 2 B, 4 C.
[[nodiscard]] unsigned int registerFields(std::uint16_t op) noexcept {
    if (op >= OpOBinRK)
        return 0;
    if (op >= OpOBinRR)
        return 4;
    if (op >= OpBBinRR)
        return 7;
    if (op >= OpBinRR) {
        switch ((op - OpBinRR) / cIntCode::cFamilyWidth % 4) {
        case 0:
            return 7; // RR
        case 1:
            return 3; // RK
        case 2:
            return 3; // JfRR
        default:
            return 1; // JfRK
        }
    }
    switch (op) {
    case OpMovK:
    case OpLoad:
    case OpLoadD:
    case OpLoadB:
    case OpLoadP:
    case OpJz:
    case OpJzD:
    case OpRet:
    case OpRetP:
    case OpASize:
    case OpMNew:
    case OpANew:
        return 1;
    case OpStore:
    case OpStoreD:
    case OpStoreB:
    case OpSCat:
    case OpSCatChar:
    case OpSSet:
    case OpAAppend:
    case OpSCatM:
        return 2;
    case OpMov:
    case OpNeg:
    case OpNot:
    case OpCompl:
    case OpASizeR:
    case OpI2D:
    case OpU2D:
    case OpD2I:
    case OpI2B:
    case OpNegD:
    case OpNotD:
    case OpNegB:
    case OpNotB:
    case OpComplB:
    case OpSLen:
    case OpMBind:
    case OpLSSet:
    case OpLSCat:
    case OpLSCatChar:
    case OpASetL:
    case OpLAAppend:
        return 3;
    case OpCall:
    case OpAGet:
        return 5;
    case OpAGetR:
        return 7;
    case OpASet:
        return 6;
    case OpSEq:
    case OpSNe:
    case OpSAdd:
        return 7;
    default:
        return 0;
    }
}

/// The constructor a declaration of a plain value type or a message runs: the type's name.
[[nodiscard]] Type constructedType(cScope& scope, const cTypeSpecification& declared) {
    const cAbstractType* const type = scope.tryFindType(declared.name(), cScopesOnly);
    if (!type)
        return Type::None;
    const Type t = cIntCode::typeOf(*type);
    if (t != Type::Int && t != Type::UInt && t != Type::Double && t != Type::Bool &&
        t != Type::Message && t != Type::String)
        return Type::None;
    // An array of ints only; nothing else has an array grade here.
    if (declared.arrayGrade() != 0)
        return declared.arrayGrade() == 1 && t == Type::Int ? Type::Array : Type::None;
    return t;
}

} // namespace

cIntCode* cIntCodeCompiler::loopCode(cFlowControlLoop& loop, cScope& scope, cTypeManager& typeMgr) {
    cCompiledSlot& slot = loop.compiledSlot();
    if (!slot.isTried()) {
        auto code = std::make_unique<cIntCode>();
        code->mpTypeMgr = &typeMgr;
        cIntCodeCompiler compiler(*code, scope, nullptr);
        if (!compiler.loop(loop))
            code.reset();
        slot.set(std::move(code));
    }
    return static_cast<cIntCode*>(slot.code());
}

cIntCode* cIntCodeCompiler::functionCode(cScriptFunction& function, cAbstractObject* self) {
    cCompiledSlot& slot = function.compiledSlot();
    if (!slot.isTried()) {
        // A method compiles with the names its object has; a function with those of its
        // declaration.
        const bool method = function.type() != nullptr;
        if (method && !self)
            return nullptr; // tried later with an object
        auto code = std::make_unique<cIntCode>();
        code->mpTypeMgr = &function.typeMgr();
        code->mbMethod = method;
        cScope& root = method ? self->type().scope() : function.declScope();
        cIntCodeCompiler compiler(*code, root, method ? self : nullptr);
        if (!compiler.function(function))
            code.reset();
        slot.set(std::move(code));
    }
    return static_cast<cIntCode*>(slot.code());
}

bool cIntCodeCompiler::signatureOf(cScriptFunction& function, std::vector<Type>& params,
                                   Type& result) {
    params.clear();
    const kstd::tVector<kstd::tSharedObject<cAbstractObject>> parameters = function.parameters();
    for (unsigned int i = 0; i < parameters.size(); ++i) {
        const cAbstractObject& parameter = *parameters[i];
        const Type type = parameter.isReference() || parameter.isConst()
                              ? Type::None
                              : cIntCode::typeOf(parameter);
        if (type != Type::Int && type != Type::UInt && type != Type::Double && type != Type::Bool &&
            type != Type::String)
            return false;
        params.push_back(type);
    }
    if (function.returnsVoid()) {
        result = Type::Void;
        return true;
    }
    if (function.returnTypeSpec().isConst() || function.returnTypeSpec().isReference())
        return false;
    result = constructedType(function.declScope(), function.returnTypeSpec());
    return result == Type::Int || result == Type::UInt || result == Type::Double ||
           result == Type::Bool || result == Type::String || result == Type::Array;
}

bool cIntCodeCompiler::loop(cFlowControlLoop& loop) {
    if (!statement(loop))
        return false;
    emit(OpEnd);
    return finish();
}

bool cIntCodeCompiler::function(cScriptFunction& function) {
    if (!signatureOf(function, mCode.mParams, mCode.mReturn))
        return false;
    mbFunction = true;
    mCode.mpFunction = &function;
    pushScope();
    const kstd::tVector<kstd::tSharedObject<cAbstractObject>> parameters = function.parameters();
    for (unsigned int i = 0; i < parameters.size(); ++i) {
        cAbstractObject* const parameter = parameters[i].get();
        const Type type = mCode.mParams[i];
        if (type == Type::String || type == Type::Array)
            mbSharedParams = true;
        if (declare(std::string(parameter->nameView()), type) < 0)
            return false;
        mNames.back().mOrigin = cOrigin{cOrigin::Object, false, parameter, 0};
    }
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
    // Without a return: a void function ends, the statements raise the error of another.
    emit(mCode.mReturn == Type::Void ? OpRetVoid : OpFail);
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
    mScopeMarks.pop_back();
}

std::int32_t cIntCodeCompiler::declare(const std::string& name, Type type) {
    for (std::size_t i = mScopeMarks.back(); i < mNames.size(); ++i)
        if (mNames[i].mName == name)
            return -1;
    const std::int32_t reg = static_cast<std::int32_t>(miLocals++);
    mNames.push_back(cLocal{name, reg, type, cOrigin{}});
    return reg;
}

bool cIntCodeCompiler::lookup(const std::string& name, cValue& value) {
    for (std::size_t i = mNames.size(); i-- > 0;) {
        if (mNames[i].mName == name) {
            value = cValue();
            value.mKind = cValue::Local;
            value.mType = mNames[i].mType;
            value.miIndex = mNames[i].miReg;
            value.mOrigin = mNames[i].mOrigin;
            return true;
        }
    }
    const std::int32_t at = outer(cIntCode::cOuter::cRoot, name);
    if (at < 0)
        return false;
    value = cValue();
    value.mKind = cValue::Outer;
    value.mType = mOuters[static_cast<std::size_t>(at)].mType;
    value.miIndex = at;
    value.mOrigin = cOrigin{cOrigin::Outer, false, nullptr, at};
    return true;
}

cAbstractObject* cIntCodeCompiler::outerObject(std::int32_t index) const {
    if (index == cIntCode::cOuter::cThis)
        return mpSelf;
    return mOuters[static_cast<std::size_t>(index)].mpObject;
}

std::int32_t cIntCodeCompiler::outer(std::int32_t parent, const std::string& name) {
    for (std::size_t i = 0; i < mOuters.size(); ++i)
        if (mOuters[i].miParent == parent && mOuters[i].mName == name)
            return static_cast<std::int32_t>(i);
    // Looked up as the runs will: from the root scope, or in the struct's member scope.
    cScope* scope = &mRoot;
    if (parent != cIntCode::cOuter::cRoot) {
        cAbstractObject* const object = outerObject(parent);
        if (!object || object->typeId() != cTypeManager::Struct)
            return -1;
        scope = &object->type().scope();
    }
    const cNameKey key{std::string_view(name)};
    const kstd::tSharedObject<cAbstractObject> found = scope->tryFindObject(key, cScopesOnly);
    if (!found)
        return -1;
    const Type type = cIntCode::typeOf(*found);
    if (type == Type::None)
        return -1;
    mOuters.push_back(cOuterName{parent, name, type, found.get()});
    return static_cast<std::int32_t>(mOuters.size() - 1);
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
            declared.isReference() || declared.arrayGrade() > 1)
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
    miOldValueCopy = -1;
    if (!expression(sequence, 0, sequence.size(), declarations))
        return false;
    // A statement that ends with a local's postfix step uses no old value: its copy goes (no
    // jump aims behind it yet).
    if (miOldValueCopy >= 0 && static_cast<std::size_t>(miOldValueCopy) + 2 == mCode.mCode.size() &&
        sequence.size() != 0 &&
        sequence.rat(sequence.size() - 1).miItemType == cRPNItem::itLeftOperation) {
        mCode.mCode.erase(mCode.mCode.begin() + miOldValueCopy);
        mStack.back().mType = Type::Void; // nothing holds it
    }
    // What is left must have been evaluated: an element is read (its index checked).
    for (std::size_t i = 0; i < mStack.size(); ++i) {
        const cValue& value = mStack[i];
        if (value.mKind == cValue::Member || value.mKind >= cValue::Frame)
            return false;
        if (value.mKind == cValue::Element && materialize(value, temp(i)) < 0)
            return false;
    }
    return true;
}

bool cIntCodeCompiler::returnStatement(const tSequence& sequence) {
    if (!mbFunction)
        return false;
    if (sequence.empty()) {
        // A non-void function returning nothing: an error the statements raise.
        emit(mCode.mReturn == Type::Void ? OpRetVoid : OpFail);
        return true;
    }
    mStack.clear();
    if (mCode.mReturn == Type::Void || !expression(sequence, 0, sequence.size(), false) ||
        mStack.size() != 1)
        return false;
    const cValue value = mStack.back();
    // The declared type converts the value; the code returns only values that need none,
    // and only arrays of its own.
    if (value.mType != mCode.mReturn ||
        (value.mType == Type::Array && value.mKind != cValue::Local &&
         value.mKind != cValue::Temp))
        return false;
    const std::int32_t reg = materialize(value, temp(0));
    if (reg < 0)
        return false;
    mCode.mOrigins.push_back(value.mOrigin);
    if (value.mOrigin.mKind == cOrigin::Unknown)
        mCode.mbKnownOrigins = false;
    // Texts and arrays go to the caller's register as values of its own.
    emit(value.mType == Type::String || value.mType == Type::Array ? OpRetP : OpRet, reg,
         static_cast<std::int32_t>(mCode.mOrigins.size() - 1));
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
        const cValue left = mStack[0];
        const cValue right = mStack[1];
        if (isIntFamily(left.mType) && isIntFamily(right.mType)) {
            // Of unlike labels the left converts to the right's; else the left's class counts.
            const bool unsignedCompare = labelledUInt(left.mType) != labelledUInt(right.mType)
                                             ? labelledUInt(right.mType)
                                             : computesUnsigned(left.mType);
            const std::int32_t l = materialize(left, temp(0));
            if (l < 0)
                return -1;
            if (right.mKind == cValue::Const)
                return static_cast<std::int64_t>(
                    emitOperator(unsignedCompare ? OpUJfRK : OpJfRK, id, l, 0, 0, right.miK));
            const std::int32_t r = materialize(right, temp(1));
            if (r < 0)
                return -1;
            return static_cast<std::int64_t>(
                emitOperator(unsignedCompare ? OpUJfRR : OpJfRR, id, l, r, 0));
        }
        if ((left.mType == Type::Double || right.mType == Type::Double) &&
            (left.mType == Type::Double || isIntFamily(left.mType)) &&
            (right.mType == Type::Double || isIntFamily(right.mType))) {
            const std::int32_t l = converted(left, Type::Double, temp(0));
            if (l < 0)
                return -1;
            if (right.mKind == cValue::Const && right.mType == Type::Double)
                return static_cast<std::int64_t>(emitOperator(OpDJfRK, id, l, 0, 0, right.miK));
            const std::int32_t r = converted(right, Type::Double, temp(1));
            if (r < 0)
                return -1;
            return static_cast<std::int64_t>(emitOperator(OpDJfRR, id, l, r, 0));
        }
        // Other comparisons: computed, then tested.
        if (!binary(last))
            return -1;
    } else if (!expression(sequence, 0, size, false)) {
        return -1;
    }
    if (mStack.size() != 1)
        return -1;
    const cValue value = mStack.back();
    if (!isIntFamily(value.mType) && value.mType != Type::Bool && value.mType != Type::Double)
        return -1;
    const std::int32_t reg = materialize(value, temp(0));
    if (reg < 0)
        return -1;
    return static_cast<std::int64_t>(emit(value.mType == Type::Double ? OpJzD : OpJz, reg, 0));
}

void cIntCodeCompiler::patch(std::size_t jump, std::int32_t target) {
    cInstr& instr = mCode.mCode[jump];
    if (instr.miOp == OpJz || instr.miOp == OpJzD)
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
    emit(OpLoop, top);
    if (exit >= 0)
        patch(static_cast<std::size_t>(exit), here());
    for (const std::size_t jump : jumps.mBreaks)
        mCode.mCode[jump].miA = here();
    popScope();
    return true;
}

std::int32_t cIntCodeCompiler::materialize(const cValue& value, std::int32_t reg) {
    if (!inRegister(value.mType))
        return -1;
    switch (value.mKind) {
    case cValue::Const:
        emit(OpMovK, reg, 0, 0, value.miK);
        return reg;
    case cValue::Local:
    case cValue::Temp:
        return value.miIndex;
    case cValue::Outer:
        switch (value.mType) {
        case Type::Double:
            emit(OpLoadD, reg, value.miIndex);
            break;
        case Type::Bool:
            emit(OpLoadB, reg, value.miIndex);
            break;
        case Type::String:
        case Type::Array:
            emit(OpLoadP, reg, value.miIndex);
            break;
        default:
            emit(OpLoad, reg, value.miIndex);
            break;
        }
        return reg;
    case cValue::Element:
        if (value.miIndex >= 0)
            emit(OpAGet, reg, value.miIndex, value.miIndex2);
        else
            emit(OpAGetR, reg, static_cast<std::int32_t>(value.miK), value.miIndex2);
        return reg;
    default:
        return -1;
    }
}

std::int32_t cIntCodeCompiler::converted(const cValue& value, Type type, std::int32_t reg) {
    const Type from = value.mType;
    if (from == type)
        return materialize(value, reg);
    switch (type) {
    case Type::Int:
    case Type::UInt:
        // Ints and uints share their word; a bool's word is the int; a double is rounded.
        if (isIntFamily(from) || from == Type::Bool)
            return materialize(value, reg);
        if (from == Type::Double) {
            const std::int32_t source = materialize(value, reg);
            if (source < 0)
                return -1;
            emit(OpD2I, reg, source);
            return reg;
        }
        return -1;
    case Type::Double: {
        if (!isIntFamily(from))
            return -1;
        if (value.mKind == cValue::Const) {
            const double real = from == Type::UInt
                                    ? static_cast<double>(static_cast<std::uint64_t>(value.miK))
                                    : static_cast<double>(value.miK);
            emit(OpMovK, reg, 0, 0, std::bit_cast<std::int64_t>(real));
            return reg;
        }
        const std::int32_t source = materialize(value, reg);
        if (source < 0)
            return -1;
        emit(from == Type::UInt ? OpU2D : OpI2D, reg, source);
        return reg;
    }
    case Type::Bool: {
        if (!isIntFamily(from))
            return -1;
        const std::int32_t source = materialize(value, reg);
        if (source < 0)
            return -1;
        emit(OpI2B, reg, source);
        return reg;
    }
    default:
        return -1;
    }
}

void cIntCodeCompiler::markWritten(const cValue& value, bool assigned) {
    if (value.mKind != cValue::Outer && value.mKind != cValue::Element)
        return;
    cOuterName& name = mOuters[static_cast<std::size_t>(value.miIndex)];
    name.mbWritten = true;
    name.mbAssigned = name.mbAssigned || assigned;
    if (name.mType == Type::String)
        mbWritesStrings = true;
    if (name.mType == Type::Array)
        mbWritesArrays = true;
}

void cIntCodeCompiler::store(const cValue& target, std::int32_t reg) {
    switch (target.mKind) {
    case cValue::Local:
        if (reg != target.miIndex)
            emit(OpMov, target.miIndex, reg);
        return;
    case cValue::Outer:
        emit(target.mType == Type::Double ? OpStoreD
             : target.mType == Type::Bool ? OpStoreB
                                          : OpStore,
             target.miIndex, reg);
        markWritten(target);
        return;
    case cValue::Element:
        emit(OpASet, target.miIndex, target.miIndex2, reg);
        markWritten(target);
        return;
    default:
        return;
    }
}

cIntCodeCompiler::cValue cIntCodeCompiler::tempValue(Type type, std::int32_t reg,
                                                     const cOrigin& origin) {
    cValue value;
    value.mKind = cValue::Temp;
    value.mType = type;
    value.miIndex = reg;
    value.mOrigin = origin;
    return value;
}

bool cIntCodeCompiler::expression(const tSequence& sequence, unsigned int from, unsigned int to,
                                  bool declarations) {
    for (unsigned int i = from; i < to; ++i) {
        const cRPNItem& item = sequence.rat(i);
        if (item.hasSideHandles() && item.miItemType != cRPNItem::itCallFrame)
            return false;
        switch (item.miItemType) {
        case cRPNItem::itOperand: {
            const cAbstractObject* const literal = item.mpOperand.get();
            if (!literal)
                return false;
            cValue value;
            value.mKind = cValue::Const;
            value.mOrigin = cOrigin{cOrigin::Object, false, literal, 0};
            switch (literal->plainKind()) {
            case cAbstractObject::PlainKind::Int:
                if (!plainInt(const_cast<cAbstractObject*>(literal)))
                    return false;
                value.mType = Type::Int;
                value.miK = literal->varData().miInteger;
                break;
            case cAbstractObject::PlainKind::Double:
                value.mType = Type::Double;
                value.miK = std::bit_cast<std::int64_t>(literal->varData().mdReal);
                break;
            case cAbstractObject::PlainKind::Bool:
                value.mType = Type::Bool;
                value.miK = literal->varData().miBool;
                break;
            case cAbstractObject::PlainKind::String:
                value.mType = Type::String;
                value.miK = reinterpret_cast<std::intptr_t>(&literal->varData().mText);
                break;
            default:
                return false;
            }
            if (cIntCode::typeOf(*literal) != value.mType)
                return false;
            mStack.push_back(value);
            break;
        }
        case cRPNItem::itVariable: {
            if (item.mpOperand)
                return false;
            const std::string name = nameOf(item.mName);
            if (!mStack.empty() && mStack.back().mKind == cValue::Member) {
                if (!memberName(name))
                    return false;
                break;
            }
            cValue value;
            if (!lookup(name, value))
                return false;
            mStack.push_back(value);
            break;
        }
        case cRPNItem::itThis: {
            if (!mCode.mbMethod)
                return false;
            cValue value;
            value.mKind = cValue::This;
            value.mType = Type::Struct;
            mStack.push_back(value);
            break;
        }
        case cRPNItem::itSeparator:
        case cRPNItem::itIndexStart:
            break;
        case cRPNItem::itIndexEnd:
            if (!indexEnd())
                return false;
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
        case cRPNItem::itCallFrame:
            if (!item.mpObjectSpec && i + 2 < to &&
                sequence.rat(i + 1).miItemType == cRPNItem::itCall &&
                sequence.rat(i + 2).miItemType == cRPNItem::itCallFrame &&
                sequence.rat(i + 2).mpObjectSpec) {
                // An array declaration: the element's default made by its type's constructor,
                // then the array's frame, which takes it.
                if (!declarations || !elementDefault(item, sequence.rat(i + 2)))
                    return false;
                i += 2;
                break;
            }
            if (!callFrame(item, declarations))
                return false;
            break;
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

bool cIntCodeCompiler::elementDefault(const cRPNItem& element, const cRPNItem& frame) {
    const cTypeSpecification& declared = frame.mpObjectSpec->typeSpec();
    if (frame.mpThis || frame.mpFunction || element.mpThis || element.mpFunction ||
        declared.isConst() || declared.isStatic() || declared.isReference() ||
        constructedType(mRoot, declared) != Type::Array ||
        nameOf(element.mName) != nameOf(declared.name()))
        return false;
    // Both constructors are the built-in ones (checked by every run).
    const auto constructor = [this](const std::string& name, Type type) {
        for (std::size_t i = 0; i < mConstructors.size(); ++i)
            if (mConstructors[i].first == name && mConstructors[i].second == type)
                return static_cast<std::int32_t>(i);
        mConstructors.emplace_back(name, type);
        return static_cast<std::int32_t>(mConstructors.size() - 1);
    };
    constructor(nameOf(element.mName), Type::Int);
    cValue value;
    value.mKind = cValue::ConstructorFrame;
    value.mType = Type::Array;
    value.miIndex = constructor(nameOf(frame.mName), Type::Array);
    value.mpDeclared = frame.mpObjectSpec.get();
    mStack.push_back(value);
    return true;
}

bool cIntCodeCompiler::memberName(const std::string& name) {
    const cValue base = mStack.back();
    if (base.mType != Type::Struct)
        return false;
    const std::int32_t at = outer(base.miIndex, name);
    if (at < 0)
        return false;
    cValue value;
    value.mKind = cValue::Outer;
    value.mType = mOuters[static_cast<std::size_t>(at)].mType;
    value.miIndex = at;
    value.mOrigin = cOrigin{cOrigin::Outer, false, nullptr, at};
    mStack.back() = value;
    return true;
}

bool cIntCodeCompiler::indexEnd() {
    // The array and the index on top: an int or uint index into an outer int array.
    if (mStack.size() < 2)
        return false;
    const std::size_t depth = mStack.size() - 2;
    const cValue array = mStack[depth];
    const cValue index = mStack[depth + 1];
    if (array.mType != Type::Array || !isIntFamily(index.mType) ||
        (array.mKind != cValue::Outer && array.mKind != cValue::Local))
        return false;
    const std::int32_t reg = materialize(index, temp(depth));
    if (reg < 0)
        return false;
    if (reg != temp(depth))
        emit(OpMov, temp(depth), reg);
    cValue element;
    element.mKind = cValue::Element;
    element.mType = Type::Int;
    // An outer array by its name, a parameter's (read only) by its register.
    element.miIndex = array.mKind == cValue::Outer ? array.miIndex : -1;
    element.miK = array.miIndex;
    element.miIndex2 = temp(depth);
    mStack.pop_back();
    mStack.back() = element;
    return true;
}

bool cIntCodeCompiler::postfix(const cRPNItem& item) {
    if (mStack.empty() || !item.mpOperator || !isLvalue(mStack.back()))
        return false;
    const cOperators::KnownOperator id = item.mpOperator->miOperator;
    const std::size_t depth = mStack.size() - 1;
    const cValue operand = mStack.back();
    const Type type = operand.mType;
    if (id != cOperators::opPostIncrement && id != cOperators::opPostDecrement)
        return false;
    const bool increment = id == cOperators::opPostIncrement;
    const cOperators::KnownOperator step =
        increment ? cOperators::opAddition : cOperators::opSubtraction;
    cOrigin origin = operand.mOrigin;
    origin.mbTmp = true;
    if (operand.mKind == cValue::Local && (isIntFamily(type) || type == Type::Double)) {
        // The old value copied, the local stepped in place.
        miOldValueCopy = static_cast<std::int64_t>(emit(OpMov, temp(depth), operand.miIndex));
        if (type == Type::Double)
            emitOperator(OpDBinRK, step, operand.miIndex, operand.miIndex, 0,
                         std::bit_cast<std::int64_t>(1.0));
        else
            emitOperator(OpBinRK, step, operand.miIndex, operand.miIndex, 0, 1);
        mStack.back() = tempValue(type, temp(depth), origin);
        return true;
    }
    if (operand.mKind == cValue::Outer && type == Type::Int) {
        // The old value loaded, the outer int stepped in its place.
        emit(OpLoad, temp(depth), operand.miIndex);
        emitOperator(OpOBinRK,
                     increment ? cOperators::opIncrementAndAssign
                               : cOperators::opDecrementAndAssign,
                     operand.miIndex, 0, 0, 1);
        markWritten(operand);
        mStack.back() = tempValue(type, temp(depth), origin);
        return true;
    }
    // The old value is a copy of the operand; the operand steps.
    const std::int32_t old = operand.mKind == cValue::Element ? temp(depth + 1) : temp(depth);
    const std::int32_t source = materialize(operand, old);
    if (source < 0)
        return false;
    if (source != old)
        emit(OpMov, old, source);
    const std::int32_t stepped = temp(depth + 2);
    if (isIntFamily(type)) {
        emitOperator(OpBinRK, step, stepped, old, 0, 1);
    } else if (type == Type::Double) {
        emitOperator(OpDBinRK, step, stepped, old, 0, std::bit_cast<std::int64_t>(1.0));
    } else if (type == Type::Bool && increment) {
        emit(OpMovK, stepped, 0, 0, 1); // a bool's ++ makes it true
    } else {
        return false;
    }
    store(operand, stepped);
    if (old != temp(depth))
        emit(OpMov, temp(depth), old);
    if (operand.mKind == cValue::Element)
        origin = cOrigin{};
    mStack.back() = tempValue(type, temp(depth), origin);
    return true;
}

bool cIntCodeCompiler::prefix(const cRPNItem& item) {
    if (mStack.empty() || !item.mpOperator)
        return false;
    const cOperators::KnownOperator id = item.mpOperator->miOperator;
    const std::size_t depth = mStack.size() - 1;
    const cValue operand = mStack.back();
    const Type type = operand.mType;
    if (id == cOperators::opPreIncrement || id == cOperators::opPreDecrement) {
        if (!isLvalue(operand))
            return false;
        const bool increment = id == cOperators::opPreIncrement;
        if (operand.mKind == cValue::Outer && type == Type::Int) {
            // An outer int stepped in its place.
            emitOperator(OpOBinRK,
                         increment ? cOperators::opIncrementAndAssign
                                   : cOperators::opDecrementAndAssign,
                         operand.miIndex, 0, 0, 1);
            markWritten(operand);
            return true;
        }
        const std::int32_t reg = operand.mKind == cValue::Element ? temp(depth + 1) : temp(depth);
        std::int32_t value = -1;
        if (isIntFamily(type)) {
            value = materialize(operand, reg);
            if (value < 0)
                return false;
            emitOperator(OpBinRK, increment ? cOperators::opAddition : cOperators::opSubtraction,
                         operand.mKind == cValue::Local ? value : reg, value, 0, 1);
        } else if (type == Type::Double) {
            value = materialize(operand, reg);
            if (value < 0)
                return false;
            emitOperator(OpDBinRK, increment ? cOperators::opAddition : cOperators::opSubtraction,
                         operand.mKind == cValue::Local ? value : reg, value, 0,
                         std::bit_cast<std::int64_t>(1.0));
        } else if (type == Type::Bool && increment) {
            emit(OpMovK, operand.mKind == cValue::Local ? operand.miIndex : reg, 0, 0, 1);
        } else {
            return false;
        }
        if (operand.mKind != cValue::Local)
            store(operand, reg);
        return true; // the operand itself is the result
    }
    const std::uint16_t op = prefixInstruction(id, type);
    if (op == cNoInstruction)
        return false;
    // A new int-family value is a copy labelled int.
    const Type result =
        isIntFamily(type) ? (computesUnsigned(type) ? Type::UIntAsInt : Type::Int) : type;
    const std::int32_t source = materialize(operand, temp(depth));
    if (source < 0)
        return false;
    emit(op, temp(depth), source);
    cOrigin origin = operand.mOrigin;
    origin.mbTmp = true;
    if (result != type || operand.mKind == cValue::Element)
        origin = cOrigin{};
    mStack.back() = tempValue(result, temp(depth), origin);
    return true;
}

bool cIntCodeCompiler::binary(const cRPNItem& item) {
    if (!item.mpOperator)
        return false;
    const cOperators::KnownOperator id = item.mpOperator->miOperator;
    if (id == cOperators::opDereference) {
        // The object whose member or method the next name is.
        if (mStack.empty())
            return false;
        cValue& top = mStack.back();
        if (top.mKind == cValue::This) {
            top.mKind = cValue::Member;
            top.miIndex = cIntCode::cOuter::cThis;
            return true;
        }
        if (top.mKind == cValue::Outer &&
            (top.mType == Type::Struct || top.mType == Type::Array || top.mType == Type::String)) {
            top.mKind = cValue::Member;
            return true;
        }
        if ((top.mType == Type::String || top.mType == Type::Array) &&
            (top.mKind == cValue::Local || top.mKind == cValue::Temp ||
             top.mKind == cValue::Const)) {
            const std::int32_t reg = materialize(top, temp(mStack.size() - 1));
            if (reg < 0)
                return false;
            top.mKind = cValue::Member;
            top.miIndex = cIntCode::cOuter::cRoot;
            top.miIndex2 = reg;
            return true;
        }
        return false;
    }
    if (mStack.size() < 2)
        return false;
    const std::size_t depth = mStack.size() - 2;
    if (mStack[depth].mKind >= cValue::This || mStack[depth + 1].mKind >= cValue::This)
        return false;
    if (isAssignment(id))
        return assignment(id);
    if (!isArithmetic(id))
        return false;
    return arithmetic(id);
}

bool cIntCodeCompiler::assignment(cOperators::KnownOperator id) {
    const std::size_t depth = mStack.size() - 2;
    const cValue left = mStack[depth];
    const cValue right = mStack[depth + 1];
    if (!isLvalue(left))
        return false;
    const Type type = left.mType;
    if (type == Type::String && left.mKind == cValue::Local) {
        // A local string takes a text (appended or assigned) or a character appended.
        if (right.mType == Type::String &&
            (id == cOperators::opAssignment || id == cOperators::opIncrementAndAssign)) {
            const std::int32_t r = materialize(right, temp(depth + 1));
            if (r < 0)
                return false;
            if (id == cOperators::opAssignment)
                emit(OpLSSet, left.miIndex, r, 0, right.mKind == cValue::Temp ? 1 : 0);
            else
                emit(OpLSCat, left.miIndex, r);
        } else if (isIntFamily(right.mType) && id == cOperators::opIncrementAndAssign) {
            const std::int32_t r = materialize(right, temp(depth + 1));
            if (r < 0)
                return false;
            emit(OpLSCatChar, left.miIndex, r);
        } else {
            return false;
        }
        mStack.pop_back(); // the left operand is the result
        return true;
    }
    if (type == Type::String) {
        // Only outer strings take text: appended, a character appended, or assigned.
        if (left.mKind != cValue::Outer)
            return false;
        if (right.mType == Type::String) {
            if (id != cOperators::opAssignment && id != cOperators::opIncrementAndAssign)
                return false;
            const std::int32_t r = materialize(right, temp(depth + 1));
            if (r < 0)
                return false;
            emit(id == cOperators::opAssignment ? OpSSet : OpSCat, left.miIndex, r);
            markWritten(left, id == cOperators::opAssignment);
        } else if (right.mType == Type::Message && right.mKind == cValue::Local &&
                   id == cOperators::opIncrementAndAssign) {
            emit(OpSCatM, left.miIndex, right.miIndex);
            markWritten(left);
        } else if (isIntFamily(right.mType) && id == cOperators::opIncrementAndAssign) {
            const std::int32_t r = materialize(right, temp(depth + 1));
            if (r < 0)
                return false;
            emit(OpSCatChar, left.miIndex, r);
            markWritten(left);
        } else {
            return false;
        }
        mStack.pop_back(); // the left operand is the result
        return true;
    }
    cIntCode::Op family;
    if (isIntFamily(type)) {
        family = computesUnsigned(type) ? OpUBinRR : OpBinRR;
        if (!isIntFamily(right.mType) && right.mType != Type::Bool && right.mType != Type::Double)
            return false;
    } else if (type == Type::Double) {
        family = OpDBinRR;
        if (!doubleComputes(id) || (!isIntFamily(right.mType) && right.mType != Type::Double))
            return false;
    } else if (type == Type::Bool) {
        family = OpBBinRR;
        if (!boolComputes(id) || (!isIntFamily(right.mType) && right.mType != Type::Bool))
            return false;
    } else {
        return false;
    }
    // The right side converts to the left's type first.
    const Type rightAs = type == Type::UIntAsInt ? Type::Int : type;
    if (id == cOperators::opAssignment) {
        std::int32_t r = -1;
        if (left.mKind == cValue::Local && right.mKind == cValue::Const && right.mType == rightAs) {
            emit(OpMovK, left.miIndex, 0, 0, right.miK);
        } else {
            r = converted(right, rightAs,
                          left.mKind == cValue::Local ? left.miIndex : temp(depth + 1));
            if (r < 0)
                return false;
            store(left, r);
        }
        mStack.pop_back();
        return true;
    }
    if (left.mKind == cValue::Outer && type == Type::Int) {
        // An outer int computed in its place.
        if (right.mKind == cValue::Const && right.mType == Type::Int) {
            emitOperator(OpOBinRK, id, left.miIndex, 0, 0, right.miK);
        } else {
            const std::int32_t r = converted(right, Type::Int, temp(depth + 1));
            if (r < 0)
                return false;
            emitOperator(OpOBinRR, id, left.miIndex, 0, r);
        }
        markWritten(left);
        mStack.pop_back();
        return true;
    }
    // The left's value op the converted right, stored back into the left.
    const std::int32_t work = left.mKind == cValue::Element ? temp(depth + 2) : temp(depth);
    std::int32_t r = -1;
    const bool constantRight =
        right.mKind == cValue::Const && right.mType == rightAs && family != OpBBinRR;
    if (!constantRight) {
        r = converted(right, rightAs, temp(depth + 1));
        if (r < 0)
            return false;
    }
    const std::int32_t l = materialize(left, work);
    if (l < 0)
        return false;
    const std::int32_t into = left.mKind == cValue::Local ? left.miIndex : work;
    if (constantRight)
        emitOperator(static_cast<cIntCode::Op>(family + cIntCode::cFamilyWidth), id, into, l, 0,
                     right.miK);
    else
        emitOperator(family, id, into, l, r);
    if (left.mKind != cValue::Local)
        store(left, into);
    mStack.pop_back(); // the left operand is the result
    return true;
}

bool cIntCodeCompiler::arithmetic(cOperators::KnownOperator id) {
    const std::size_t depth = mStack.size() - 2;
    const cValue left = mStack[depth];
    const cValue right = mStack[depth + 1];
    const Type lt = left.mType;
    const Type rt = right.mType;
    if (lt == Type::Message)
        return id == cOperators::opBitwiseShiftLeft && messageBind(left, right, depth);
    cOrigin origin;
    Type result = Type::None;
    if ((isIntFamily(lt) || lt == Type::Bool) && (isIntFamily(rt) || rt == Type::Bool) &&
        !(lt == Type::Bool && rt == Type::Bool)) {
        // A bool meets only ints (it becomes one); of unlike labels the left converts to the
        // right's, which computes; else the left's class computes. The value is a copy of the
        // right operand labelled int.
        if ((lt == Type::Bool && rt != Type::Int) || (rt == Type::Bool && lt != Type::Int))
            return false;
        const Type l2 = lt == Type::Bool ? Type::Int : lt;
        const Type r2 = rt == Type::Bool ? Type::Int : rt;
        const bool unsignedOp =
            labelledUInt(l2) != labelledUInt(r2) ? labelledUInt(r2) : computesUnsigned(l2);
        result = computesUnsigned(r2) ? Type::UIntAsInt : Type::Int;
        if (rt == Type::Int) {
            origin = right.mOrigin;
            origin.mbTmp = true;
        }
        const std::int32_t l = materialize(left, temp(depth));
        if (l < 0)
            return false;
        if (right.mKind == cValue::Const && rt != Type::Bool) {
            emitOperator(unsignedOp ? OpUBinRK : OpBinRK, id, temp(depth), l, 0, right.miK);
        } else {
            const std::int32_t r = materialize(right, temp(depth + 1));
            if (r < 0)
                return false;
            emitOperator(unsignedOp ? OpUBinRR : OpBinRR, id, temp(depth), l, r);
        }
    } else if ((lt == Type::Double || rt == Type::Double) &&
               (lt == Type::Double || isIntFamily(lt)) && (rt == Type::Double || isIntFamily(rt))) {
        if (!doubleComputes(id))
            return false;
        result = Type::Double;
        // The value is a copy of the right operand (the left one for && and ||); one that
        // was an int is a new double.
        const bool fromLeft = id == cOperators::opLogicalAND || id == cOperators::opLogicalOR;
        const cValue& source = fromLeft ? left : right;
        if (source.mType == Type::Double) {
            origin = source.mOrigin;
            origin.mbTmp = true;
        } else {
            origin = freshDouble();
        }
        if (source.mKind == cValue::Element)
            origin = cOrigin{};
        const std::int32_t l = converted(left, Type::Double, temp(depth));
        if (l < 0)
            return false;
        if (right.mKind == cValue::Const && rt == Type::Double) {
            emitOperator(OpDBinRK, id, temp(depth), l, 0, right.miK);
        } else {
            const std::int32_t r = converted(right, Type::Double, temp(depth + 1));
            if (r < 0)
                return false;
            emitOperator(OpDBinRR, id, temp(depth), l, r);
        }
    } else if (lt == Type::Bool && rt == Type::Bool) {
        if (!boolComputes(id))
            return false;
        result = Type::Bool;
        origin = left.mOrigin; // a copy of the left operand
        origin.mbTmp = true;
        const std::int32_t l = materialize(left, temp(depth));
        const std::int32_t r = l < 0 ? -1 : materialize(right, temp(depth + 1));
        if (r < 0)
            return false;
        emitOperator(OpBBinRR, id, temp(depth), l, r);
    } else if (lt == Type::String && rt == Type::String && id == cOperators::opAddition) {
        // A new string without name.
        result = Type::String;
        const std::int32_t l = materialize(left, temp(depth));
        const std::int32_t r = l < 0 ? -1 : materialize(right, temp(depth + 1));
        if (r < 0)
            return false;
        emit(OpSAdd, temp(depth), l, r);
    } else if (lt == Type::String && rt == Type::String &&
               (id == cOperators::opComparisonEqualTo ||
                id == cOperators::opComparisonNotEqualTo)) {
        result = Type::Int; // a new int
        const std::int32_t l = materialize(left, temp(depth));
        const std::int32_t r = l < 0 ? -1 : materialize(right, temp(depth + 1));
        if (r < 0)
            return false;
        emit(id == cOperators::opComparisonEqualTo ? OpSEq : OpSNe, temp(depth), l, r);
    } else {
        return false;
    }
    mStack.pop_back();
    mStack.back() = tempValue(result, temp(depth), origin);
    return true;
}

bool cIntCodeCompiler::messageBind(const cValue& message, const cValue& value, std::size_t depth) {
    if (message.mKind != cValue::Local)
        return false;
    cIntCode::MessageValue kind;
    switch (value.mType) {
    case Type::Int:
    case Type::UIntAsInt: // labelled int: bound as one
        kind = cIntCode::MessageInt;
        break;
    case Type::UInt:
        kind = cIntCode::MessageUInt;
        break;
    case Type::Double:
        kind = cIntCode::MessageDouble;
        break;
    case Type::Bool:
        kind = cIntCode::MessageBool;
        break;
    case Type::String:
        kind = cIntCode::MessageString;
        break;
    default:
        return false; // the statements raise the error of a type a message does not take
    }
    const std::int32_t reg = materialize(value, temp(depth + 1));
    if (reg < 0)
        return false;
    emit(OpMBind, message.miIndex, reg, kind);
    mStack.pop_back(); // the message is the result, for the next "<<"
    return true;
}

bool cIntCodeCompiler::callFrame(const cRPNItem& item, bool declarations) {
    if (item.mpThis || item.mpFunction)
        return false;
    const std::string name = nameOf(item.mName);
    cValue frame;
    if (item.mpObjectSpec) {
        // A declaration's constructor: of a plain value type only.
        const cTypeSpecification& declared = item.mpObjectSpec->typeSpec();
        if (!declarations || declared.isConst() || declared.isStatic() ||
            declared.arrayGrade() != 0)
            return false;
        const Type type = constructedType(mRoot, declared);
        if (type == Type::None)
            return false;
        std::int32_t at = -1;
        for (std::size_t i = 0; i < mConstructors.size(); ++i)
            if (mConstructors[i].first == name && mConstructors[i].second == type)
                at = static_cast<std::int32_t>(i);
        if (at < 0) {
            mConstructors.emplace_back(name, type);
            at = static_cast<std::int32_t>(mConstructors.size() - 1);
        }
        frame.mKind = cValue::ConstructorFrame;
        frame.mType = type;
        frame.miIndex = at;
        frame.mpDeclared = item.mpObjectSpec.get();
        mStack.push_back(frame);
        return true;
    }
    if (!mStack.empty() && mStack.back().mKind == cValue::Member) {
        const cValue base = mStack.back();
        if (base.mType == Type::String || base.mType == Type::Array) {
            cIntCode::cBuiltIn::Kind kind;
            if (base.mType == Type::String && name == "length")
                kind = cIntCode::cBuiltIn::StringLength;
            else if (base.mType == Type::Array && name == "size")
                kind = cIntCode::cBuiltIn::ArraySize;
            else if (base.mType == Type::Array && name == "append")
                kind = cIntCode::cBuiltIn::ArrayAppend;
            else
                return false;
            // The string type's methods serve every string; outer objects bring their own.
            const std::int32_t object = base.miIndex2 >= 0 ? cIntCode::cOuter::cRoot : base.miIndex;
            mBuiltIns.push_back(cBuiltInName{kind, name, object});
            frame = base;
            frame.mKind = cValue::BuiltInFrame;
            frame.miK = static_cast<std::int64_t>(mBuiltIns.size() - 1);
            mStack.back() = frame;
            return true;
        }
        if (base.mType != Type::Struct)
            return false;
        // A method of the object.
        cAbstractObject* const object = outerObject(base.miIndex);
        if (!object)
            return false;
        const cNameKey key{std::string_view(name)};
        const kstd::tSharedObject<cAbstractFunction> found =
            object->type().scope().tryFindFunction(key, cScopesOnly);
        cScriptFunction* const function = found ? found->isScriptFunction() : nullptr;
        if (!function || !function->type() || function->isConstructor())
            return false;
        cCalleeName callee{name, base.miIndex, {}, Type::None};
        if (!signatureOf(*function, callee.mParams, callee.mReturn))
            return false;
        mCallees.push_back(std::move(callee));
        frame.mKind = cValue::Frame;
        frame.miIndex = static_cast<std::int32_t>(mCallees.size() - 1);
        mStack.back() = frame;
        mbCalls = true;
        return true;
    }
    // A function by name; a method of the calling method's object by name too.
    const cNameKey key{std::string_view(name)};
    const kstd::tSharedObject<cAbstractFunction> found = mRoot.tryFindFunction(key, cScopesOnly);
    cScriptFunction* const function = found ? found->isScriptFunction() : nullptr;
    if (!function || function->isConstructor())
        return false;
    if (function->type() && (!mCode.mbMethod || !mpSelf || !(mpSelf->type() == *function->type())))
        return false;
    cCalleeName callee{name, cIntCode::cOuter::cRoot, {}, Type::None};
    if (!signatureOf(*function, callee.mParams, callee.mReturn))
        return false;
    mCallees.push_back(std::move(callee));
    frame.mKind = cValue::Frame;
    frame.miIndex = static_cast<std::int32_t>(mCallees.size() - 1);
    mStack.push_back(frame);
    mbCalls = true;
    return true;
}

bool cIntCodeCompiler::call(const tSequence& sequence, unsigned int at, unsigned int to) {
    std::size_t frameAt = mStack.size();
    while (frameAt-- > 0)
        if (mStack[frameAt].mKind >= cValue::Frame)
            break;
    if (frameAt >= mStack.size())
        return false;
    const cValue frame = mStack[frameAt];
    const std::size_t n = mStack.size() - frameAt - 1;
    for (std::size_t i = frameAt + 1; i < mStack.size(); ++i)
        if (mStack[i].mKind >= cValue::This)
            return false;
    if (frameAt + 2 + n > miMaxDepth)
        miMaxDepth = frameAt + 2 + n;
    if (frame.mKind == cValue::ConstructorFrame) {
        // A declaration: the constructor's value goes to the object named next.
        if (n > 1 || at + 1 >= to || sequence.rat(at + 1).miItemType != cRPNItem::itNewObject)
            return false;
        const std::int32_t result = temp(frameAt);
        if (frame.mType == Type::Message) {
            // An empty message only; newObject gives it the declared name's register.
            if (n != 0)
                return false;
            emit(OpMNew, result);
        } else if (frame.mType == Type::String || frame.mType == Type::Array) {
            // Made in the declared name's register too (newObject); the argument's text or
            // elements are copied, or taken over from a temporary.
            std::int32_t source = -1;
            if (n == 1) {
                const cValue& argument = mStack.back();
                // An array of the code's own only: its elements are no objects.
                if (argument.mType != frame.mType ||
                    (frame.mType == Type::Array && argument.mKind != cValue::Local &&
                     argument.mKind != cValue::Temp))
                    return false;
                source = materialize(argument, temp(frameAt + 1));
                if (source < 0)
                    return false;
            }
            const bool movable = n == 1 && mStack.back().mKind == cValue::Temp;
            if (frame.mType == Type::String) {
                emit(OpLSSet, result, n == 0 ? result : source, 0,
                     n == 0 ? 2
                     : movable ? 1
                               : 0);
            } else if (n == 0) {
                emit(OpANew, result);
            } else {
                emit(OpASetL, result, source, movable ? 1 : 0);
            }
        } else if (n == 0) {
            emit(OpMovK, result, 0, 0, 0);
        } else {
            const std::int32_t reg = converted(mStack.back(), frame.mType, result);
            if (reg < 0)
                return false;
            if (reg != result)
                emit(OpMov, result, reg);
        }
        mStack.resize(frameAt + 1);
        cValue value = tempValue(frame.mType, result, cOrigin{});
        value.mpDeclared = frame.mpDeclared;
        mStack.back() = value;
        return true;
    }
    if (frame.mKind == cValue::BuiltInFrame)
        return builtInCall(frameAt);
    // The arguments go into the registers the callee's frame starts with, converted to the
    // parameters' types.
    const cCalleeName& callee = mCallees[static_cast<std::size_t>(frame.miIndex)];
    if (n != callee.mParams.size())
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        const cValue& argument = mStack[frameAt + 1 + i];
        const std::int32_t reg = temp(frameAt + 1 + i);
        const Type param = callee.mParams[i];
        // A double becomes an int parameter only by a rounding that may fail: left out.
        if (argument.mType == Type::Double && param != Type::Double)
            return false;
        const std::int32_t value = converted(argument, param, reg);
        if (value < 0)
            return false;
        if (value != reg)
            emit(OpMov, reg, value);
    }
    emit(OpCall, temp(frameAt), frame.miIndex, temp(frameAt + 1));
    mStack.resize(frameAt + 1);
    mStack.back() = tempValue(callee.mReturn, temp(frameAt),
                              cOrigin{cOrigin::CallResult, false, nullptr, temp(frameAt)});
    return true;
}

bool cIntCodeCompiler::builtInCall(std::size_t frameAt) {
    const cValue frame = mStack[frameAt];
    const std::size_t n = mStack.size() - frameAt - 1;
    const cBuiltInName& builtIn = mBuiltIns[static_cast<std::size_t>(frame.miK)];
    const std::int32_t result = temp(frameAt);
    switch (builtIn.mKind) {
    case cIntCode::cBuiltIn::StringLength: {
        if (n != 0)
            return false;
        std::int32_t text = frame.miIndex2;
        if (text < 0) {
            emit(OpLoadP, result, frame.miIndex);
            text = result;
        }
        emit(OpSLen, result, text);
        mStack.resize(frameAt + 1);
        mStack.back() = tempValue(Type::Int, result, cOrigin{});
        return true;
    }
    case cIntCode::cBuiltIn::ArraySize:
        if (n != 0)
            return false;
        if (frame.miIndex2 >= 0)
            emit(OpASizeR, result, frame.miIndex2);
        else
            emit(OpASize, result, frame.miIndex);
        mStack.resize(frameAt + 1);
        mStack.back() = tempValue(Type::UInt, result, cOrigin{});
        return true;
    case cIntCode::cBuiltIn::ArrayAppend: {
        if (n == 0)
            return false;
        // Each element a copy of its argument, which must be an int that says where it
        // comes from.
        for (std::size_t i = 0; i < n; ++i) {
            const cValue& argument = mStack[frameAt + 1 + i];
            if (argument.mType != Type::Int || argument.mOrigin.mKind == cOrigin::Unknown)
                return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const cValue& argument = mStack[frameAt + 1 + i];
            const std::int32_t reg = materialize(argument, temp(frameAt + 1 + i));
            if (reg < 0)
                return false;
            mCode.mOrigins.push_back(argument.mOrigin);
            // An outer array by its name, one of the code's own by its register.
            emit(frame.miIndex2 >= 0 ? OpLAAppend : OpAAppend,
                 frame.miIndex2 >= 0 ? frame.miIndex2 : frame.miIndex, reg,
                 static_cast<std::int32_t>(mCode.mOrigins.size() - 1));
        }
        if (frame.miIndex2 < 0) {
            cOuterName& array = mOuters[static_cast<std::size_t>(frame.miIndex)];
            array.mbWritten = true;
            mbWritesArrays = true;
        }
        mStack.resize(frameAt + 1);
        mStack.back() = tempValue(Type::Void, result, cOrigin{});
        return true;
    }
    }
    return false;
}

bool cIntCodeCompiler::newObject(const cRPNItem& item) {
    if (mStack.empty() || mStack.back().mKind != cValue::Temp || !mStack.back().mpDeclared)
        return false;
    const Type type = mStack.back().mType;
    const std::int32_t reg = declare(nameOf(item.mName), type);
    if (reg < 0)
        return false; // the statements raise the duplicate name
    if (type == Type::Message) {
        // The message is made in the register of its name (call() emitted it last): a
        // temporary's would be shared with the next declaration.
        mCode.mCode.back().miA = reg;
    } else if (type == Type::String || type == Type::Array) {
        // The same for texts and arrays: they live in the slot of their register.
        mCode.mCode.back().miA = reg;
        if (type == Type::String)
            mNames.back().mOrigin = declaredOrigin(*mStack.back().mpDeclared, item.mName);
    } else {
        mNames.back().mOrigin = declaredOrigin(*mStack.back().mpDeclared, item.mName);
        emit(OpMov, reg, mStack.back().miIndex);
    }
    cValue value;
    value.mKind = cValue::Local;
    value.mType = type;
    value.miIndex = reg;
    value.mOrigin = mNames.back().mOrigin;
    mStack.back() = value;
    if (mStack.size() > 1) {
        mStack[mStack.size() - 2] = mStack.back();
        mStack.pop_back();
    }
    return true;
}

cIntCodeCompiler::cOrigin cIntCodeCompiler::declaredOrigin(const cObjectSpecification& declared,
                                                           const kstd::tConstArrayRef<char>& name) {
    const cTypeSpecification& type = declared.typeSpec();
    if (constructedType(mRoot, type) == Type::None)
        return cOrigin{};
    mCode.mPrototypes.push_back(
        kstd::tSharedObject<cAbstractObject>(type.createObject(*mCode.mpTypeMgr, mRoot, name)));
    return cOrigin{cOrigin::Object, false, mCode.mPrototypes.back().get(), 0};
}

cIntCodeCompiler::cOrigin cIntCodeCompiler::freshDouble() {
    if (!mFreshDouble) {
        mFreshDouble =
            kstd::tSharedObject<cAbstractObject>(new tDoubleObject(*mCode.mpTypeMgr, 0.0));
        mCode.mPrototypes.push_back(mFreshDouble);
    }
    return cOrigin{cOrigin::Object, true, mFreshDouble.get(), 0};
}

bool cIntCodeCompiler::finish() {
    // A string or array parameter is the caller's own: nothing may change one meanwhile.
    if (mbSharedParams && (mbWritesStrings || mbWritesArrays || mbCalls))
        return false;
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
        const unsigned int fields = registerFields(instr.miOp);
        if (fields & 1)
            fix(instr.miA);
        if (fields & 2)
            fix(instr.miB);
        if (fields & 4)
            fix(instr.miC);
    }
    for (cOrigin& origin : mCode.mOrigins)
        if (origin.mKind == cOrigin::CallResult)
            fix(origin.miIndex);
    mCode.miNumRegs = static_cast<std::uint32_t>(miLocals + maxTemp + 1);
    for (const cOuterName& name : mOuters) {
        cIntCode::cOuter entry;
        entry.miParent = name.miParent;
        entry.mpName = std::make_unique<cNameKey>(keep(name.mName));
        entry.mType = name.mType;
        entry.mbWritten = name.mbWritten;
        entry.mbAssigned = name.mbAssigned;
        mCode.mOuters.push_back(std::move(entry));
    }
    for (const cCalleeName& name : mCallees) {
        cIntCode::cCallee entry;
        entry.mpName = std::make_unique<cNameKey>(keep(name.mName));
        entry.miObject = name.miObject;
        entry.mParams = name.mParams;
        entry.mReturn = name.mReturn;
        mCode.mCallees.push_back(std::move(entry));
    }
    for (const cBuiltInName& name : mBuiltIns) {
        cIntCode::cBuiltIn entry;
        entry.mKind = name.mKind;
        entry.mpName = std::make_unique<cNameKey>(keep(name.mName));
        entry.miObject = name.miObject;
        mCode.mBuiltIns.push_back(std::move(entry));
    }
    for (const auto& [name, type] : mConstructors) {
        cIntCode::cConstructor entry;
        entry.mpName = std::make_unique<cNameKey>(keep(name));
        entry.mType = type;
        mCode.mConstructors.push_back(std::move(entry));
    }
    return true;
}

std::string_view cIntCodeCompiler::keep(const std::string& name) {
    mCode.mNameTexts.push_back(std::make_unique<std::string>(name));
    return *mCode.mNameTexts.back();
}

} // namespace ksl
