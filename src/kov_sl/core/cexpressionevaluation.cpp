// Evaluation of compiled sequences: the execution record, the item-by-item walk up to the
// next call, name lookups cached in the sequence, operators applied through the operand
// types, and the hand-back of a call's result.
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cexpressioncompiler.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clookupsite.h"
#include "kov_sl/core/cscope.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/objects/tgenericobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cbitbool.h"
#include "kov_sl/types/cbitdouble.h"
#include "kov_sl/types/cbitint.h"
#include "kov_sl/types/cbitstring.h"
#include "kov_sl/types/cbitvoid.h"
#include "kov_sl/types/cvaluefactory.h"
#include "kov_sl/types/cintegerarithmetic.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace ksl {

using cRPNItem = cExpressionCompiler::cRPNItem;
using cCalcStack = cExpressionCompiler::cCalcStack;
using cExecData = cExpressionCompiler::cExecData;
using tHandle = kstd::tSharedObject<cAbstractObject>;

namespace {

constexpr const char* cExpressionEvaluationModule = "cexpressioncompiler";

void check(bool condition, const char* text, unsigned int line) {
    if (!condition) [[unlikely]]
        kstd::cSTDExceptions::throwAssertionFailed(text, cExpressionEvaluationModule, line);
}

constexpr unsigned int cFullLookup = cScope::SearchAll;

/// Where a name that follows an itScope item on the calculation stack is looked up.
struct cSearch {
    cScope* mpScope;
    tHandle mpThis;              ///< the object of a scope item of type 1
    bool mboThroughType = false; ///< a scope item of type 2
    bool mboScopeItem = false;   ///< a scope item was on top
};

/// The search scope for the next name: from the scope item on top of the stack, if any,
/// else the evaluation's scope. The scope item stays on the stack.
cSearch searchScope(const cCalcStack& stack, cScope& scope) {
    cSearch search{&scope, tHandle()};
    if (stack.empty() || stack.top().miItemType != cRPNItem::itScope)
        return search;
    const cRPNItem& scopeItem = stack.top();
    search.mboScopeItem = true;
    if (scopeItem.mpThis) {
        search.mpThis = scopeItem.mpThis;
        search.mpScope = &search.mpThis->type().scope();
    } else if (scopeItem.mName.empty()) {
        search.mpScope = &scope.globalScope();
    } else {
        search.mpScope = &scope.findType(scopeItem.mName, cFullLookup).scope();
        search.mboThroughType = true;
    }
    return search;
}

/// One call of execute: the sequence, the record and the environment of the evaluation.
class cEvaluation {
public:
    cEvaluation(cExpressionCompiler::tSequence& sequence, cCalcStack& stack, cTypeManager& typeMgr,
                cScope& scope, const tHandle& thisObject)
        : mSequence(sequence), mStack(stack), mTypeMgr(typeMgr), mScope(scope), mThis(thisObject) {}

    /// Processes item, the sequence item at index; false when the same index must be
    /// processed again.
    bool step(cRPNItem& item, unsigned int index);
    /// Processes the operand item at index together with the items after it when they end
    /// in an operator on plain ints: operand, binary operator (the left operand on top of
    /// the stack); operand, postfix step; or operand, operand, binary operator. The result
    /// lands where the operator would have put it, without pushing the operands. Returns
    /// how many items after index were taken (at most available); 0 when the items are to
    /// be processed one by one, with nothing changed.
    unsigned int fusedOperands(const cRPNItem& item, unsigned int index, unsigned int available);

private:
    bool resolvedMember(cRPNItem& item);
    void variable(cRPNItem& item);
    void newObject(unsigned int index);
    void indexEnd(const cRPNItem& item);
    void callFrame(cRPNItem& item);
    void leftOperation(cRPNItem& item);
    void rightOperation(cRPNItem& item);
    void leftRightOperation(cRPNItem& item);
    void binaryOperation(cRPNItem& item);
    /// The light paths for plain ints; false when the generic path must run (other
    /// operands, a const violation, division by 0, a spare result that cannot be reused),
    /// with nothing changed.
    bool plainPostfix(cRPNItem& item);
    bool plainPrefix(cRPNItem& item);
    bool plainBinary(cRPNItem& item);
    /// The step of the postfix operator item on operand when it is a plain int, its old
    /// value left in the item's spare (a new one when it cannot be reused); false, with
    /// nothing changed, for other operands and a const violation.
    bool plainPostfixResult(cRPNItem& item, const tHandle& operand);
    /// The value of the binary operator item on the operands left and right when both are
    /// plain ints: an assignment stores it in left's object and gives left back, other
    /// operators store it in the item's spare (a new one when it cannot be reused) and
    /// give that. Null, with nothing changed, when the generic path must run (other
    /// operands, a const violation, division by 0, the ternary operator).
    const tHandle* plainBinaryResult(cRPNItem& item, const tHandle& left, const tHandle& right);
    /// The same for a plain double with a plain double or a plain 64-bit int: the int stands
    /// for the double the operator would convert it to. Null, with nothing changed, when the
    /// generic path must run (other operands, an operator doubles lack, a const violation,
    /// division by 0, an assignment to an int).
    const tHandle* plainDoubleResult(cRPNItem& item, const tHandle& left, const tHandle& right);
    /// The temporary result value of a double operator: a copy of source (null: of a new
    /// double converted from an int) holding value, in the item's spare.
    const tHandle* doubleResult(cRPNItem& item, const cAbstractObject* source, double value);
    /// The step of a prefix or postfix operator item on a plain double; false, with nothing
    /// changed, for other operands, operators and a const violation.
    bool doublePrefix(cRPNItem& item, cRPNItem& top);
    bool doublePostfixResult(cRPNItem& item, const tHandle& operand);
    /// The same for two plain bools (no conversions: other right operands take the generic
    /// path), and a bool's prefix and postfix steps.
    const tHandle* plainBoolResult(cRPNItem& item, const tHandle& left, const tHandle& right);
    /// The same for a plain string on the left: "==" and "!=" with a string (a new int in
    /// the item's spare), "=" with a string and "+=" with a string or an int (in place). Null
    /// for the rest and for what raises an error (a const left side, a text too long).
    const tHandle* plainStringResult(cRPNItem& item, const tHandle& left, const tHandle& right);
    /// A copy of source, a plain bool, holding word, in the item's spare.
    const tHandle* boolResult(cRPNItem& item, const cAbstractObject& source, std::uint32_t word);
    bool boolPrefix(cRPNItem& item, cRPNItem& top);
    bool boolPostfixResult(cRPNItem& item, const tHandle& operand);
    /// Processes the operand items at index and index + 1 and the binary operator behind
    /// them, then each further pair of an operand and a binary operator, other than an
    /// assignment, that takes the value before it as its left operand, within available
    /// items after index, when they are all on plain ints. The values in between are never
    /// stored; the last one lands in its operator's spare, pushed. Returns how many items
    /// after index were taken; 0, with nothing changed, when fewer than two operators
    /// apply.
    unsigned int plainChain(const cRPNItem& item, unsigned int index, unsigned int available);
    /// The operand of the top item; assertion text when it has none.
    [[nodiscard]] tHandle topOperand(unsigned int below, const char* text, unsigned int line);

    cExpressionCompiler::tSequence& mSequence;
    cCalcStack& mStack;
    cTypeManager& mTypeMgr;
    cScope& mScope;
    const tHandle& mThis;
};

bool cEvaluation::step(cRPNItem& item, unsigned int index) {
    switch (item.miItemType) {
    case cRPNItem::itOperand:
    case cRPNItem::itResolvedVariable:
        mStack.pushOperandOf(item);
        break;
    case cRPNItem::itResolvedMember:
        return resolvedMember(item);
    case cRPNItem::itVariable:
        variable(item);
        break;
    case cRPNItem::itNewObject:
        newObject(index);
        break;
    case cRPNItem::itIndexEnd:
        indexEnd(item);
        break;
    case cRPNItem::itCallFrame:
        callFrame(item);
        break;
    case cRPNItem::itLeftOperation:
        leftOperation(item);
        break;
    case cRPNItem::itRightOperation:
        rightOperation(item);
        break;
    case cRPNItem::itLeftRightOperation:
        leftRightOperation(item);
        break;
    case cRPNItem::itThis:
        if (!mThis)
            cKSLExceptions::throwREObjectRequired(item.miPosition);
        mStack.pushOperand(item.miPosition, mThis);
        break;
    default: // index start, separator, nop, scope and unknown items do nothing; calls are
             // handled by execute
        break;
    }
    return true;
}

tHandle cEvaluation::topOperand(unsigned int below, const char* text, unsigned int line) {
    const tHandle& operand = mStack.at(below).mpOperand;
    check(static_cast<bool>(operand), text, line);
    return operand;
}

bool cEvaluation::resolvedMember(cRPNItem& item) {
    if (!mStack.empty() && mStack.top().miItemType == cRPNItem::itScope) {
        const cRPNItem& scopeItem = mStack.top();
        if (scopeItem.mpThis && scopeItem.mpThis.get() != item.mpThis.get()) {
            // Another object of the same name: look the member up anew.
            item.miItemType = cRPNItem::itVariable;
            item.mpOperand = tHandle();
            item.mpThis = tHandle();
            return false;
        }
        mStack.pop();
    }
    mStack.push(item);
    return true;
}

void cEvaluation::variable(cRPNItem& item) {
    const cSearch search = searchScope(mStack, mScope);
    const tHandle found = item.mpSite
                              ? search.mpScope->tryFindObject(item.mpSite->key(), cFullLookup)
                              : search.mpScope->tryFindObject(item.mName, cFullLookup);
    if (!found)
        cKSLExceptions::throwREUnknownObject(item.mName);
    if (search.mboThroughType && !search.mpThis && !found->isStatic())
        cKSLExceptions::throwREReferedNonStaticMemberWithoutObject(*found);
    if (search.mboScopeItem)
        mStack.pop();
    if (found->type().isRepeatedConstructionSupported()) {
        item.miItemType =
            search.mboScopeItem ? cRPNItem::itResolvedMember : cRPNItem::itResolvedVariable;
        item.mpOperand = found;
        item.mpThis = search.mpThis;
    }
    mStack.pushOperand(item.miPosition, found);
}

void cEvaluation::newObject(unsigned int index) {
    cRPNItem& item = mSequence.rat(index);
    check(!mStack.empty() && mStack.top().mpOperand, "pNewObject", __LINE__);
    const tHandle object = mStack.top().mpOperand;
    const tHandle existing = item.mpSite ? mScope.tryFindObject(item.mpSite->key(), 0)
                                         : mScope.tryFindObject(item.mName, 0);
    if (existing)
        cKSLExceptions::throwREDuplicatedObjectName(*existing, object->type());
    object->setName(item.mName);
    const bool repeated = object->type().isRepeatedConstructionSupported();
    mScope.addObject(object);
    if (mStack.size() > 1) {
        mStack.at(1) = std::move(mStack.top());
        mStack.pop();
    }
    if (!repeated)
        return;
    // Later runs construct the same object again: the constructor's frame gets it as this.
    const std::uint32_t position = item.miPosition;
    item = cRPNItem();
    item.miPosition = position;
    item.miItemType = cRPNItem::itNop;
    int open = 0;
    for (unsigned int i = index; i-- > 0;) {
        cRPNItem& earlier = mSequence.rat(i);
        if (earlier.miItemType == cRPNItem::itCall) {
            ++open;
        } else if (earlier.miItemType == cRPNItem::itCallFrame && --open == 0) {
            earlier.mpThis = object;
            break;
        }
    }
}

void cEvaluation::indexEnd(const cRPNItem& item) {
    if (mStack.empty() || mStack.size() < 2 || !mStack.top().mpOperand)
        cKSLExceptions::throwREInvalidEmptyArrayIndex();
    if (!mStack.at(1).mpOperand)
        cKSLExceptions::throwREInvalidEmptyArrayObject();
    tHandle index = mStack.top().mpOperand;
    const tHandle element = mStack.at(1).mpOperand->getIndexed(index);
    mStack.pop();
    mStack.top().setOperand(item.miPosition, element);
}

void cEvaluation::callFrame(cRPNItem& item) {
    const cSearch search = searchScope(mStack, mScope);
    if (search.mpThis && item.mpFunction && item.mpThis.get() != search.mpThis.get()) {
        item.mpFunction = kstd::tSharedObject<cAbstractFunction>();
        item.mpThis = tHandle();
    }
    if (item.mpFunction) {
        if (search.mboScopeItem)
            mStack.pop();
        mStack.push(item);
        return;
    }
    kstd::tSharedObject<cAbstractFunction> function =
        item.mpSite
            ? search.mpScope->tryFindFunction(item.mpSite->key(), item.mpSite->functionMemo())
            : search.mpScope->tryFindFunction(item.mName, cFullLookup);
    if (!function) {
        if (search.mpThis)
            cKSLExceptions::throwREUnknownMemberFunction(*search.mpThis, item.mName);
        cKSLExceptions::throwREUnknownFunction(item.mName);
    }
    // The item keeps what it found, except for an object that is constructed only once.
    const bool keep = !search.mpThis || search.mpThis->type().isRepeatedConstructionSupported();
    cRPNItem copy;
    cRPNItem& frame = keep ? item : (copy = item);
    if (!frame.mpObjectSpec && function->isConstructor())
        frame.mpObjectSpec = kstd::tSharedObject<cObjectSpecification>(new cObjectSpecification(
            frame.mName, cObjectSpecification::NonConstTemporaryObject));
    frame.mpFunction = std::move(function);
    frame.mpThis = search.mpThis;
    if (search.mboScopeItem)
        mStack.pop();
    if (keep)
        mStack.push(frame);
    else
        mStack.push(std::move(frame));
}

void cEvaluation::leftOperation(cRPNItem& item) {
    check(item.mpOperator != nullptr, "sequenceItem.mpOperator", __LINE__);
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    // A scope item (the left side of a ".") is no operand either.
    if (mStack.empty() || !mStack.top().mpOperand)
        cKSLExceptions::throwREOperandNeeded(op.miOperator);
    if (plainPostfix(item))
        return;
    tHandle result = topOperand(0, "pOperand", __LINE__);
    const unsigned int flags = result->type().operationFlags(op);
    if ((flags & cOperators::LeftMayBeConst) == 0 && result->isConst())
        cKSLExceptions::throwREOpLVConstViolation(op, *result);
    {
        const cTypeManager::cResultSpare spare(mTypeMgr, item.mpSpareResult);
        result->type().applyLDefinedOperators(op, result, result);
    }
    mStack.top().setOperand(item.miPosition, result);
}

void cEvaluation::rightOperation(cRPNItem& item) {
    check(item.mpOperator != nullptr, "sequenceItem.mpOperator", __LINE__);
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    if (op.miOperator == cOperators::opGlobalScope) {
        mStack.push(cRPNItem(item.miPosition, cRPNItem::ASIType3));
        return;
    }
    if (mStack.empty() || !mStack.top().mpOperand)
        cKSLExceptions::throwREOperandNeeded(op.miOperator);
    if (plainPrefix(item))
        return;
    tHandle operand = topOperand(0, "pOperand", __LINE__);
    const unsigned int flags = operand->type().operationFlags(op);
    if ((flags & cOperators::RightMayBeConst) == 0 && operand->isConst())
        cKSLExceptions::throwREOpRVConstViolation(op, *operand);
    tHandle result;
    {
        const cTypeManager::cResultSpare spare(mTypeMgr, item.mpSpareResult);
        operand->type().applyRDefinedOperators(op, result, operand);
    }
    mStack.top().setOperand(item.miPosition, result);
}

void cEvaluation::leftRightOperation(cRPNItem& item) {
    check(item.mpOperator != nullptr, "sequenceItem.mpOperator", __LINE__);
    switch (item.mpOperator->miOperator) {
    case cOperators::opSequence:
        check(mStack.size() >= 2, "iSize >= 2", __LINE__);
        mStack.at(1) = std::move(mStack.top());
        mStack.pop();
        return;
    case cOperators::opDereference:
        mStack.top() =
            cRPNItem(item.miPosition, topOperand(0, "pOperand", __LINE__), cRPNItem::ASIType1);
        return;
    case cOperators::opTypedScope:
        mStack.push(cRPNItem(item.miPosition, item.mName, cRPNItem::ASIType2));
        return;
    default:
        binaryOperation(item);
        return;
    }
}

void cEvaluation::binaryOperation(cRPNItem& item) {
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    if (mStack.size() < 2 || !mStack.at(0).mpOperand || !mStack.at(1).mpOperand)
        cKSLExceptions::throwRETwoOperandsNeeded(op.miOperator);
    if (plainBinary(item))
        return;
    tHandle right = topOperand(0, "pOperandR", __LINE__);
    tHandle left = topOperand(1, "pOperandL", __LINE__);
    const unsigned int flags = left->type().operationFlags(op);
    if ((flags & cOperators::NoCommonType) == 0)
        mTypeMgr.convertToComplexest(left, right);
    if ((flags & cOperators::RightMayBeConst) == 0 && right->isConst())
        cKSLExceptions::throwREOpRVConstViolation(op, *right);
    if ((flags & cOperators::LeftMayBeConst) == 0 && left->isConst())
        cKSLExceptions::throwREOpLVConstViolation(op, *left);
    {
        const cTypeManager::cResultSpare spare(mTypeMgr, item.mpSpareResult);
        left->type().applyRLDefinedOperators(op, left, right);
    }
    mStack.pop();
    mStack.top().setOperand(item.miPosition, left);
}

bool cEvaluation::plainPostfix(cRPNItem& item) {
    cRPNItem& top = mStack.top();
    if (!plainPostfixResult(item, top.mpOperand))
        return false;
    top.setOperand(item.miPosition, item.mpSpareResult);
    return true;
}

bool cEvaluation::plainPostfixResult(cRPNItem& item, const tHandle& operand) {
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    tIntObject* const x = plainInt(operand.get());
    if (!x && operand && operand->plainKind() == cAbstractObject::PlainKind::Double)
        return doublePostfixResult(item, operand);
    if (!x && operand && operand->plainKind() == cAbstractObject::PlainKind::Bool)
        return boolPostfixResult(item, operand);
    if (!x || (op.miOperator != cOperators::opPostIncrement &&
               op.miOperator != cOperators::opPostDecrement))
        return false;
    if ((op.miFlags & cOperators::LeftMayBeConst) == 0 && x->isConst())
        return false;
    std::int64_t& value = x->cGenericObject::varData().miInteger;
    if (tIntObject* const spare = reusablePlainSpare(item.mpSpareResult, *x))
        spare->cGenericObject::varData().miInteger = value;
    else // the temporary the operand type makes, a copy holding the old value
        item.mpSpareResult = tHandle(x->createTmpCopy());
    const std::uint64_t old = static_cast<std::uint64_t>(value);
    value =
        static_cast<std::int64_t>(op.miOperator == cOperators::opPostIncrement ? old + 1 : old - 1);
    return true;
}

bool cEvaluation::plainPrefix(cRPNItem& item) {
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    cRPNItem& top = mStack.top();
    tIntObject* const x = plainInt(top.mpOperand.get());
    if (!x) {
        const cAbstractObject::PlainKind kind = top.mpOperand->plainKind();
        return (kind == cAbstractObject::PlainKind::Double && doublePrefix(item, top)) ||
               (kind == cAbstractObject::PlainKind::Bool && boolPrefix(item, top));
    }
    if ((op.miFlags & cOperators::RightMayBeConst) == 0 && x->isConst())
        return false;
    std::int64_t& word = x->cGenericObject::varData().miInteger;
    const std::uint64_t old = static_cast<std::uint64_t>(word);
    std::uint64_t value = 0;
    switch (op.miOperator) {
    case cOperators::opPreIncrement:
    case cOperators::opPreDecrement:
        // The operand itself is the result.
        word = static_cast<std::int64_t>(op.miOperator == cOperators::opPreIncrement ? old + 1
                                                                                     : old - 1);
        top.setOperand(item.miPosition, top.mpOperand);
        return true;
    case cOperators::opLogicalNegation:
        value = old == 0 ? 1 : 0;
        break;
    case cOperators::opBitwiseComplement:
        value = ~old;
        break;
    case cOperators::opUnaryMinus:
        value = 0 - old;
        break;
    case cOperators::opUnaryPlus:
        value = old;
        break;
    default:
        return false;
    }
    tIntObject* const spare = reusablePlainSpare(item.mpSpareResult, *x);
    if (!spare)
        return false;
    spare->cGenericObject::varData().miInteger = static_cast<std::int64_t>(value);
    top.setOperand(item.miPosition, item.mpSpareResult);
    return true;
}

bool cEvaluation::plainBinary(cRPNItem& item) {
    cRPNItem& leftItem = mStack.at(1);
    const tHandle* const result =
        plainBinaryResult(item, leftItem.mpOperand, mStack.top().mpOperand);
    if (!result)
        return false;
    mStack.pop();
    leftItem.setOperand(item.miPosition, *result);
    return true;
}

const tHandle* cEvaluation::plainBinaryResult(cRPNItem& item, const tHandle& leftHandle,
                                              const tHandle& rightHandle) {
    tIntObject* const leftInt = plainInt(leftHandle.get());
    tIntObject* const rightInt = plainInt(rightHandle.get());
    if (!leftInt || !rightInt)
        return plainDoubleResult(item, leftHandle, rightHandle);
    tIntObject& left = *leftInt;
    tIntObject& right = *rightInt;
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    if ((op.miFlags & cOperators::RightMayBeConst) == 0 && right.isConst())
        return nullptr;
    if ((op.miFlags & cOperators::LeftMayBeConst) == 0 && left.isConst())
        return nullptr;
    std::int64_t& leftWord = left.cGenericObject::varData().miInteger;
    std::int64_t value = 0;
    if (op.miOperator == cOperators::opTernaryConditional ||
        !cIntegerArithmetic::compute(cIntegerArithmetic::Kind::Signed, op.miOperator, leftWord,
                                     right.cGenericObject::varData().miInteger, value))
        return nullptr;
    if (op.miOperator >= cOperators::opAssignment) {
        // Assignments store into the left operand, which is the result.
        leftWord = value;
        return &leftHandle;
    }
    if (tIntObject* const spare = reusablePlainSpare(item.mpSpareResult, right)) {
        spare->cGenericObject::varData().miInteger = value;
        return &item.mpSpareResult;
    }
    // The temporary the operand type makes, a copy of the right operand, becomes the spare.
    item.mpSpareResult = tHandle(right.createTmpCopy());
    item.mpSpareResult->varData().miInteger = value;
    return &item.mpSpareResult;
}

double& realOf(cAbstractObject& object) noexcept {
    return static_cast<tDoubleObject&>(object).cGenericObject::varData().mdReal;
}

/// Whether two value type instances are alike in all a copy would carry.
bool sameValueType(const cAbstractType& a, const cAbstractType& b) noexcept {
    return a.typeId() == b.typeId() && a.customTypeId() == b.customTypeId() &&
           a.sharedName() == b.sharedName() && !a.isDeprecated() && !b.isDeprecated() &&
           a.methodScope() == b.methodScope();
}

/// The payload word a light path sets in a temporary; the others must equal the source's.
enum class Word { Real, Bool };

/// spare's object when it may take the place of a new temporary copy of source, a plain
/// double or bool (T), apart from the word: spare is the only handle, and its object is a
/// nameless, non-const object of source's class equal to such a copy apart from that word.
template <class T>
T* reusableCopySpare(const tHandle& spare, const T& source, Word word) noexcept {
    if (!spare || spare.refCount() != 1 || !spare.sharedData()->ownsObject)
        return nullptr;
    cAbstractObject* const tmp = spare.get();
    if (tmp->plainKind() != source.plainKind())
        return nullptr;
    T& into = *static_cast<T*>(tmp);
    const cAbstractObject::tVarData& a = into.cGenericObject::varData();
    const cAbstractObject::tVarData& b = source.cGenericObject::varData();
    const bool sameWords =
        a.miInteger == b.miInteger &&
        (word == Word::Real || std::memcmp(&a.mdReal, &b.mdReal, sizeof a.mdReal) == 0) &&
        (word == Word::Bool || a.miBool == b.miBool);
    const bool same =
        sameWords && into.isIndexName() && !into.isConst() &&
        &into.typeMgr() == &source.typeMgr() && into.isStatic() == source.isStatic() &&
        into.cAbstractObject::isReference() == source.cAbstractObject::isReference() &&
        into.isBuiltIn() == source.isBuiltIn() && a.mBytes.length() == 0 &&
        b.mBytes.length() == 0 && a.mText.length() == 0 && b.mText.length() == 0 &&
        !a.mOther.has_value() && !b.mOther.has_value() &&
        sameValueType(into.ownType(), source.ownType());
    return same ? &into : nullptr;
}

/// spare's object when it may take the place of a new double made from an int: spare is
/// the only handle, and its object is a nameless, non-const plain double with default flags
/// and payload apart from the real, and a type as the double constructor makes it.
tDoubleObject* reusableNewDoubleSpare(const tHandle& spare, const cTypeManager& typeMgr) noexcept {
    if (!spare || spare.refCount() != 1 || !spare.sharedData()->ownsObject)
        return nullptr;
    cAbstractObject* const tmp = spare.get();
    if (tmp->plainKind() != cAbstractObject::PlainKind::Double)
        return nullptr;
    tDoubleObject& into = *static_cast<tDoubleObject*>(tmp);
    const cAbstractObject::tVarData& a = into.cGenericObject::varData();
    const cAbstractType& type = into.ownType();
    const bool fresh =
        into.isIndexName() && !into.isConst() && &into.typeMgr() == &typeMgr &&
        !into.isStatic() && !into.cAbstractObject::isReference() && !into.isBuiltIn() &&
        a.miInteger == 0 && a.miBool == 0 && a.mBytes.length() == 0 && a.mText.length() == 0 &&
        !a.mOther.has_value() && type.typeId() == cTypeManager::Double &&
        type.customTypeId() == 0 &&
        type.sharedName() == cAbstractType::standardName(cTypeManager::Double) &&
        !type.isDeprecated() && type.methodScope() == nullptr;
    return fresh ? &into : nullptr;
}

const tHandle* cEvaluation::doubleResult(cRPNItem& item, const cAbstractObject* source,
                                         double value) {
    tDoubleObject* const spare =
        source ? reusableCopySpare(item.mpSpareResult, *static_cast<const tDoubleObject*>(source),
                                   Word::Real)
               : reusableNewDoubleSpare(item.mpSpareResult, mTypeMgr);
    if (spare) {
        spare->cGenericObject::varData().mdReal = value;
        return &item.mpSpareResult;
    }
    item.mpSpareResult =
        tHandle(source ? source->createTmpCopy() : new tDoubleObject(mTypeMgr, 0.0));
    realOf(*item.mpSpareResult) = value;
    return &item.mpSpareResult;
}

const tHandle* cEvaluation::plainDoubleResult(cRPNItem& item, const tHandle& leftHandle,
                                              const tHandle& rightHandle) {
    cAbstractObject* const l = leftHandle.get();
    cAbstractObject* const r = rightHandle.get();
    if (!l || !r)
        return nullptr;
    if (l->plainKind() == cAbstractObject::PlainKind::Bool &&
        r->plainKind() == cAbstractObject::PlainKind::Bool)
        return plainBoolResult(item, leftHandle, rightHandle);
    if (l->plainKind() == cAbstractObject::PlainKind::String)
        return plainStringResult(item, leftHandle, rightHandle);
    const bool leftDouble = l->plainKind() == cAbstractObject::PlainKind::Double;
    const bool rightDouble = r->plainKind() == cAbstractObject::PlainKind::Double;
    // Two doubles of unlike types take the generic path, which converts or refuses them.
    if (leftDouble && rightDouble && !(l->type() == r->type()))
        return nullptr;
    const tIntObject* const leftInt = leftDouble ? nullptr : plainInt(l);
    const tIntObject* const rightInt = rightDouble ? nullptr : plainInt(r);
    if ((!leftDouble && !leftInt) || (!rightDouble && !rightInt))
        return nullptr;
    // An int operand stands for the new double it would be converted to: never const.
    const double a = leftDouble ? realOf(*l)
                                : static_cast<double>(leftInt->cGenericObject::varData().miInteger);
    const double b = rightDouble
                         ? realOf(*r)
                         : static_cast<double>(rightInt->cGenericObject::varData().miInteger);
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    if ((op.miFlags & cOperators::RightMayBeConst) == 0 && rightDouble && r->isConst())
        return nullptr;
    const int id = op.miOperator;
    if (id >= cOperators::opAssignment) {
        // Only a double takes the value in place; the right side converts to it.
        if (!leftDouble || l->isConst())
            return nullptr;
        double& target = realOf(*l);
        switch (id) {
        case cOperators::opAssignment:
            target = b;
            break;
        case cOperators::opIncrementAndAssign:
            target = a + b;
            break;
        case cOperators::opDecrementAndAssign:
            target = a - b;
            break;
        case cOperators::opMultiplyAndAssign:
            target = a * b;
            break;
        case cOperators::opDivideAndAssign:
            if (b == 0.0)
                return nullptr;
            target = a / b;
            break;
        default:
            return nullptr;
        }
        return &leftHandle;
    }
    if ((op.miFlags & cOperators::LeftMayBeConst) == 0 && leftDouble && l->isConst())
        return nullptr;
    // The operand a value result is copied from: the right one, the left one for && and ||.
    const cAbstractObject* source = rightDouble ? r : nullptr;
    double value = 0.0;
    switch (id) {
    case cOperators::opMultiplication:
        value = a * b;
        break;
    case cOperators::opDivision:
        if (b == 0.0)
            return nullptr;
        value = a / b;
        break;
    case cOperators::opAddition:
        value = a + b;
        break;
    case cOperators::opSubtraction:
        value = a - b;
        break;
    case cOperators::opComparisonLessThan:
        value = a < b ? 1.0 : 0.0;
        break;
    case cOperators::opComparisonLessThanOrEqualTo:
        value = a <= b ? 1.0 : 0.0;
        break;
    case cOperators::opComparisonGreaterThan:
        value = a > b ? 1.0 : 0.0;
        break;
    case cOperators::opComparisonGreaterThanOrEqualTo:
        value = a >= b ? 1.0 : 0.0;
        break;
    case cOperators::opComparisonEqualTo:
        value = a == b ? 1.0 : 0.0;
        break;
    case cOperators::opComparisonNotEqualTo:
        value = a != b ? 1.0 : 0.0;
        break;
    case cOperators::opLogicalAND:
        value = a != 0.0 && b != 0.0 ? 1.0 : 0.0;
        source = leftDouble ? l : nullptr;
        break;
    case cOperators::opLogicalOR:
        value = a != 0.0 || b != 0.0 ? 1.0 : 0.0;
        source = leftDouble ? l : nullptr;
        break;
    default:
        return nullptr;
    }
    return doubleResult(item, source, value);
}

bool cEvaluation::doublePrefix(cRPNItem& item, cRPNItem& top) {
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    cAbstractObject& x = *top.mpOperand;
    if ((op.miFlags & cOperators::RightMayBeConst) == 0 && x.isConst())
        return false;
    double& real = realOf(x);
    double value = 0.0;
    switch (op.miOperator) {
    case cOperators::opPreIncrement:
    case cOperators::opPreDecrement:
        // The operand itself is the result.
        real = op.miOperator == cOperators::opPreIncrement ? real + 1.0 : real - 1.0;
        top.setOperand(item.miPosition, top.mpOperand);
        return true;
    case cOperators::opLogicalNegation:
        value = real == 0.0 ? 1.0 : 0.0;
        break;
    case cOperators::opUnaryMinus:
        value = -real;
        break;
    case cOperators::opUnaryPlus:
        value = real;
        break;
    default:
        return false;
    }
    const tHandle operand = top.mpOperand;
    top.setOperand(item.miPosition, *doubleResult(item, operand.get(), value));
    return true;
}

bool cEvaluation::doublePostfixResult(cRPNItem& item, const tHandle& operand) {
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    if (op.miOperator != cOperators::opPostIncrement &&
        op.miOperator != cOperators::opPostDecrement)
        return false;
    if ((op.miFlags & cOperators::LeftMayBeConst) == 0 && operand->isConst())
        return false;
    double& real = realOf(*operand);
    const double old = real;
    doubleResult(item, operand.get(), old);
    real = op.miOperator == cOperators::opPostIncrement ? old + 1.0 : old - 1.0;
    return true;
}

const tHandle* cEvaluation::boolResult(cRPNItem& item, const cAbstractObject& source,
                                       std::uint32_t word) {
    const tBoolObject& from = static_cast<const tBoolObject&>(source);
    if (tBoolObject* const spare = reusableCopySpare(item.mpSpareResult, from, Word::Bool)) {
        spare->cGenericObject::varData().miBool = word;
        return &item.mpSpareResult;
    }
    item.mpSpareResult = tHandle(source.createTmpCopy());
    item.mpSpareResult->varData().miBool = word;
    return &item.mpSpareResult;
}

const tHandle* cEvaluation::plainBoolResult(cRPNItem& item, const tHandle& leftHandle,
                                            const tHandle& rightHandle) {
    cAbstractObject& l = *leftHandle;
    const cAbstractObject& r = *rightHandle;
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    const int id = op.miOperator;
    // Unlike types are converted or refused by the generic path; so are const violations.
    if (((op.miFlags & cOperators::NoCommonType) == 0 && !(l.type() == r.type())) ||
        ((op.miFlags & cOperators::RightMayBeConst) == 0 && r.isConst()) ||
        ((op.miFlags & cOperators::LeftMayBeConst) == 0 && l.isConst()))
        return nullptr;
    std::uint32_t& target = static_cast<tBoolObject&>(l).cGenericObject::varData().miBool;
    const std::uint32_t a = target;
    const std::uint32_t b = static_cast<const tBoolObject&>(r).cGenericObject::varData().miBool;
    std::uint32_t value = 0;
    switch (id) {
    case cOperators::opMultiplication:
    case cOperators::opMultiplyAndAssign:
        value = a * b;
        break;
    case cOperators::opDivision:
    case cOperators::opDivideAndAssign:
    case cOperators::opModulus:
    case cOperators::opModuloAndAssign:
        if (b == 0)
            return nullptr;
        value = id == cOperators::opDivision || id == cOperators::opDivideAndAssign ? a / b : a % b;
        break;
    case cOperators::opAddition:
        value = a + b;
        break;
    case cOperators::opSubtraction:
    case cOperators::opDecrementAndAssign:
        value = a - b;
        break;
    case cOperators::opBitwiseShiftLeft:
    case cOperators::opBitwiseShiftLeftAndAssign:
        value = a << (b % 32);
        break;
    case cOperators::opBitwiseShiftRight:
    case cOperators::opBitwiseShiftRightAndAssign:
        value = a >> (b % 32);
        break;
    case cOperators::opComparisonLessThan:
        value = a < b ? 1u : 0u;
        break;
    case cOperators::opComparisonLessThanOrEqualTo:
        value = a <= b ? 1u : 0u;
        break;
    case cOperators::opComparisonGreaterThan:
        value = a > b ? 1u : 0u;
        break;
    case cOperators::opComparisonGreaterThanOrEqualTo:
        value = a >= b ? 1u : 0u;
        break;
    case cOperators::opComparisonEqualTo:
        value = a == b ? 1u : 0u;
        break;
    case cOperators::opComparisonNotEqualTo:
        value = a != b ? 1u : 0u;
        break;
    case cOperators::opBitwiseAND:
    case cOperators::opBitwiseANDAndAssign:
        value = a & b;
        break;
    case cOperators::opBitwiseExclusiveOR:
    case cOperators::opBitwiseExclusiveORAndAssign:
        value = a ^ b;
        break;
    case cOperators::opBitwiseInclusiveOR:
    case cOperators::opBitwiseInclusiveORAndAssign:
        value = a | b;
        break;
    case cOperators::opLogicalAND:
        value = a != 0 && b != 0 ? 1u : 0u;
        break;
    case cOperators::opLogicalOR:
        value = a != 0 || b != 0 ? 1u : 0u;
        break;
    case cOperators::opAssignment:
        value = b;
        break;
    case cOperators::opIncrementAndAssign:
        value = b != 0 ? 1u : a;
        break;
    default:
        return nullptr;
    }
    if (id >= cOperators::opAssignment) {
        target = value;
        return &leftHandle;
    }
    return boolResult(item, l, value);
}

/// spare's object when it may take the place of a new int as cValueFactory::newInt makes it:
/// spare is the only handle, and its object is a nameless, non-const plain int with default
/// flags and payload apart from the integer, and a type equal to the int type's.
tIntObject* reusableNewIntSpare(const tHandle& spare, cTypeManager& typeMgr) {
    if (!spare || spare.refCount() != 1 || !spare.sharedData()->ownsObject)
        return nullptr;
    tIntObject* const into = plainInt(spare.get());
    if (!into)
        return nullptr;
    const auto* const intType = dynamic_cast<const cBITInt64*>(&typeMgr.intType());
    const cAbstractObject::tVarData& a = into->cGenericObject::varData();
    const bool fresh =
        intType && into->isIndexName() && !into->isConst() && &into->typeMgr() == &typeMgr &&
        !into->isStatic() && !into->cAbstractObject::isReference() && !into->isBuiltIn() &&
        a.mdReal == 0.0 && !std::signbit(a.mdReal) && a.miBool == 0 && a.mBytes.length() == 0 &&
        a.mText.length() == 0 && !a.mOther.has_value() && into->ownType().sameIdentity(*intType);
    return fresh ? into : nullptr;
}

const tHandle* cEvaluation::plainStringResult(cRPNItem& item, const tHandle& leftHandle,
                                              const tHandle& rightHandle) {
    cAbstractObject& l = *leftHandle;
    const cAbstractObject& r = *rightHandle;
    const int id = item.mpOperator->miOperator;
    const bool rightString = r.plainKind() == cAbstractObject::PlainKind::String;
    if (l.typeId() != cTypeManager::String || (rightString && !(l.type() == r.type())))
        return nullptr;
    kucs::cString& text = static_cast<cGenericObject&>(l).cGenericObject::varData().mText;
    switch (id) {
    case cOperators::opComparisonEqualTo:
    case cOperators::opComparisonNotEqualTo: {
        if (!rightString)
            return nullptr;
        const bool equal = text == r.varData().mText;
        const std::int64_t value = (id == cOperators::opComparisonEqualTo) == equal ? 1 : 0;
        if (tIntObject* const spare = reusableNewIntSpare(item.mpSpareResult, mTypeMgr)) {
            spare->cGenericObject::varData().miInteger = value;
            return &item.mpSpareResult;
        }
        item.mpSpareResult = tHandle(cValueFactory::newInt(mTypeMgr, value));
        return &item.mpSpareResult;
    }
    case cOperators::opAssignment:
        if (!rightString || l.isConst() ||
            !static_cast<cGenericObject&>(l).tryChargeValueBytes(
                std::uint64_t(r.varData().mText.length()) * sizeof(unsigned int)))
            return nullptr;
        cBITString::assignText(text, r.varData().mText);
        return &leftHandle;
    case cOperators::opIncrementAndAssign: {
        if (l.isConst())
            return nullptr;
        const cScriptLimits& limits = mTypeMgr.limits();
        if (rightString) {
            const kucs::cString& tail = r.varData().mText;
            if (limits.miMaxStringLength != 0 &&
                std::uint64_t(text.length()) + tail.length() > limits.miMaxStringLength)
                return nullptr;
            if (!static_cast<cGenericObject&>(l).tryChargeValueBytes(
                    (std::uint64_t(text.length()) + tail.length()) * sizeof(unsigned int)))
                return nullptr;
            text.append(tail);
            return &leftHandle;
        }
        const cAbstractObject::PlainKind kind = r.plainKind();
        const cTypeManager::Type rightId = r.typeId();
        if ((kind != cAbstractObject::PlainKind::Int && kind != cAbstractObject::PlainKind::UInt) ||
            (rightId != cTypeManager::Int && rightId != cTypeManager::UInt) ||
            (limits.miMaxStringLength != 0 &&
             std::uint64_t(text.length()) + 1 > limits.miMaxStringLength) ||
            !static_cast<cGenericObject&>(l).tryChargeValueBytes(
                (std::uint64_t(text.length()) + 1) * sizeof(unsigned int)))
            return nullptr;
        // The character of the low 8 bits, appended as a C text: a 0 appends nothing.
        const char c = static_cast<char>(r.varData().miInteger & 0xFF);
        if (c != 0)
            text.append(c);
        return &leftHandle;
    }
    default:
        return nullptr;
    }
}

bool cEvaluation::boolPrefix(cRPNItem& item, cRPNItem& top) {
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    cAbstractObject& x = *top.mpOperand;
    if ((op.miFlags & cOperators::RightMayBeConst) == 0 && x.isConst())
        return false;
    std::uint32_t& word = static_cast<tBoolObject&>(x).cGenericObject::varData().miBool;
    const std::uint32_t truth = word != 0 ? 1u : 0u;
    std::uint32_t value = 0;
    switch (op.miOperator) {
    case cOperators::opPreIncrement:
        // The operand itself is the result.
        word = 1;
        top.setOperand(item.miPosition, top.mpOperand);
        return true;
    case cOperators::opLogicalNegation:
        value = word == 0 ? 1u : 0u;
        break;
    case cOperators::opBitwiseComplement:
        value = ~truth;
        break;
    case cOperators::opUnaryMinus:
        value = 0u - truth;
        break;
    case cOperators::opUnaryPlus:
        value = word;
        break;
    default:
        return false;
    }
    const tHandle operand = top.mpOperand;
    top.setOperand(item.miPosition, *boolResult(item, *operand, value));
    return true;
}

bool cEvaluation::boolPostfixResult(cRPNItem& item, const tHandle& operand) {
    const cOperators::cOperatorDesc& op = *item.mpOperator;
    if (op.miOperator != cOperators::opPostIncrement ||
        ((op.miFlags & cOperators::LeftMayBeConst) == 0 && operand->isConst()))
        return false;
    std::uint32_t& word = static_cast<tBoolObject&>(*operand).cGenericObject::varData().miBool;
    boolResult(item, *operand, word);
    word = 1;
    return true;
}

/// Whether item is an operand the stack would take as it is.
bool isOperandItem(const cRPNItem& item) noexcept {
    return item.miItemType == cRPNItem::itOperand ||
           item.miItemType == cRPNItem::itResolvedVariable;
}

/// Whether item is a binary operator that binaryOperation handles.
bool isBinaryItem(const cRPNItem& item) noexcept {
    if (item.miItemType != cRPNItem::itLeftRightOperation || !item.mpOperator)
        return false;
    const int id = item.mpOperator->miOperator;
    return id != cOperators::opSequence && id != cOperators::opDereference &&
           id != cOperators::opTypedScope;
}

unsigned int cEvaluation::fusedOperands(const cRPNItem& item, unsigned int index,
                                        unsigned int available) {
    if (available == 0)
        return 0;
    cRPNItem& next = mSequence.rat(index + 1);
    if (isBinaryItem(next)) {
        // The stack would take item and hold two operands.
        if (mStack.empty() || mStack.size() >= cCalcStack::NumPlaces - 1)
            return 0;
        cRPNItem& leftItem = mStack.top();
        const tHandle* const result = plainBinaryResult(next, leftItem.mpOperand, item.mpOperand);
        if (!result)
            return 0;
        leftItem.setOperand(next.miPosition, *result);
        return 1;
    }
    if (next.miItemType == cRPNItem::itLeftOperation && next.mpOperator) {
        // The stack would take item.
        if (mStack.size() >= cCalcStack::NumPlaces - 1 || !plainPostfixResult(next, item.mpOperand))
            return 0;
        mStack.pushOperand(next.miPosition, next.mpSpareResult);
        return 1;
    }
    if (available < 2 || !isOperandItem(next))
        return 0;
    cRPNItem& op = mSequence.rat(index + 2);
    // The stack would take both operands.
    if (!isBinaryItem(op) || mStack.size() >= cCalcStack::NumPlaces - 2)
        return 0;
    if (available >= 4 && isOperandItem(mSequence.rat(index + 3))) {
        if (const unsigned int taken = plainChain(item, index, available))
            return taken;
    }
    const tHandle* const result = plainBinaryResult(op, item.mpOperand, next.mpOperand);
    if (!result)
        return 0;
    mStack.pushOperand(op.miPosition, *result);
    return 2;
}

unsigned int cEvaluation::plainChain(const cRPNItem& item, unsigned int index,
                                     unsigned int available) {
    // No stack check of its own: item by item, the first value would wait on the stack
    // beside the next right operand, which is the room fusedOperands checked for.
    cRPNItem* op = &mSequence.rat(index + 2);
    if (op->mpOperator->miOperator >= cOperators::opAssignment)
        return 0;
    const tIntObject* const left = plainInt(item.mpOperand.get());
    const tIntObject* source = plainInt(mSequence.rat(index + 1).mpOperand.get());
    if (!left || !source)
        return 0;
    std::int64_t value = 0;
    unsigned int taken = 0;
    for (unsigned int at = index + 2;; at += 2) {
        // The value in hand stands for a nameless temporary copied from the previous right
        // operand: a plain int that is never const.
        const cOperators::cOperatorDesc& desc = *mSequence.rat(at).mpOperator;
        const tIntObject* const right =
            taken == 0 ? source : plainInt(mSequence.rat(at - 1).mpOperand.get());
        std::int64_t result = 0;
        if (!right || ((desc.miFlags & cOperators::RightMayBeConst) == 0 && right->isConst()) ||
            (taken == 0 && (desc.miFlags & cOperators::LeftMayBeConst) == 0 && left->isConst()) ||
            desc.miOperator == cOperators::opTernaryConditional ||
            !cIntegerArithmetic::compute(cIntegerArithmetic::Kind::Signed, desc.miOperator,
                                         taken == 0 ? left->cGenericObject::varData().miInteger
                                                    : value,
                                         right->cGenericObject::varData().miInteger, result))
            break;
        value = result;
        op = &mSequence.rat(at);
        source = right;
        taken = at - index;
        // The next pair: an operand and a binary operator other than an assignment.
        if (available < taken + 2 || !isOperandItem(mSequence.rat(at + 1)))
            break;
        const cRPNItem& next = mSequence.rat(at + 2);
        if (!isBinaryItem(next) || next.mpOperator->miOperator >= cOperators::opAssignment)
            break;
    }
    if (taken <= 2)
        return 0;
    if (tIntObject* const spare = reusablePlainSpare(op->mpSpareResult, *source)) {
        spare->cGenericObject::varData().miInteger = value;
    } else {
        op->mpSpareResult = tHandle(source->createTmpCopy());
        op->mpSpareResult->varData().miInteger = value;
    }
    mStack.pushOperand(op->miPosition, op->mpSpareResult);
    return taken;
}

} // namespace

cRPNItem& cExecData::currentFunctionStackFrame(unsigned int& depth) {
    check(!mStack.empty(), "iSize != 0", __LINE__);
    for (unsigned int i = 0; i < mStack.size(); ++i) {
        if (mStack.at(i).miItemType == cRPNItem::itCallFrame) {
            depth = i;
            return mStack.at(i);
        }
    }
    cKSLExceptions::throwIENoCurrentFunction();
}

void cExecData::continueAfterFunctionCall(cTypeManager& typeMgr, tHandle& result,
                                          bool noConversion) {
    if (!noConversion && !result) {
        // A void value has no operators: one that nobody holds and nobody renamed or
        // flagged serves again.
        const cAbstractObject* const spare = mpVoid.get();
        if (!spare || mpVoid.refCount() != 1 || !mpVoid.sharedData()->ownsObject ||
            !spare->isIndexName() || spare->isConst() || spare->isStatic() ||
            spare->isReference() || spare->isBuiltIn() || &spare->typeMgr() != &typeMgr)
            mpVoid = tHandle(new tGenericObject<cBITVoid, int>(typeMgr, 0));
        result = mpVoid;
    }
    if (mStack.empty() || mStack.top().miItemType != cRPNItem::itCallFrame)
        cKSLExceptions::throwIECorruptStackWhileFunctionCall();
    cRPNItem& frame = mStack.top();
    if (!noConversion) {
        check(static_cast<bool>(frame.mpFunction), "functionStackFrame.mpFunction", __LINE__);
        frame.mpFunction->convertReturnValue(result);
    }
    frame.setOperand(frame.miPosition, result);
    miState = Running;
}

bool cExpressionCompiler::execute(tSequence& sequence, cExecData& data, cTypeManager& typeMgr,
                                  cScope& scope,
                                  const kstd::tSharedObject<cAbstractObject>& thisObject,
                                  unsigned int stepLimit) {
    cEvaluation evaluation(sequence, data.mStack, typeMgr, scope, thisObject);
    // A pending call is resumed by continueAfterFunctionCall, never here.
    if (data.miState == cExecData::CallPending)
        return false;
    // Steps rewrite items in place but never add or remove any.
    const unsigned int size = sequence.size();
    unsigned int stepsLeft = stepLimit;
    for (;;) {
        const unsigned int index = data.miSequenceIndex;
        if (index >= size) {
            data.miState = cExecData::Finished;
            return true;
        }
        if (stepLimit != 0) {
            if (stepsLeft == 0)
                return false;
            --stepsLeft;
        }
        cRPNItem& item = sequence.rat(index);
        if (item.miItemType == cRPNItem::itCall) {
            data.miState = cExecData::CallPending;
            data.miSequenceIndex = index + 1;
            return false;
        }
        if (isOperandItem(item)) {
            const unsigned int rest = size - index - 1;
            const unsigned int taken = evaluation.fusedOperands(
                item, index, stepLimit != 0 && stepsLeft < rest ? stepsLeft : rest);
            if (taken != 0) {
                if (stepLimit != 0)
                    stepsLeft -= taken;
                data.miSequenceIndex = index + 1 + taken;
                continue;
            }
        }
        if (evaluation.step(item, index))
            data.miSequenceIndex = index + 1;
    }
}

} // namespace ksl
