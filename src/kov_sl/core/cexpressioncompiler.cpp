// The expression compiler (text to reverse-Polish items without recursion), the items of
// compiled sequences, the fixed calculation stack and their debug output.
#include "kov_sl/core/cexpressioncompiler.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cnamekey.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/types/cabstracttype.h"
#include "kov_sl/types/cvaluefactory.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ksl {

namespace {

constexpr const char* cExpressionCompilerModule = "cexpressioncompiler";
/// Between member access and scope (1) and the prefix operators (5).
constexpr unsigned int cPostfixPrecedence = 2;

/// The assertion failure with the condition's text as the stack states it.
void check(bool condition, const char* text, unsigned int line) {
    if (!condition) [[unlikely]]
        kstd::cSTDExceptions::throwAssertionFailed(text, cExpressionCompilerModule, line);
}

// Token ids of the expression context that the compiler acts on.
constexpr unsigned int cTokenQuote = 34;
constexpr unsigned int cTokenOpenParenthesis = 40;
constexpr unsigned int cTokenCloseParenthesis = 41;
constexpr unsigned int cTokenComma = 44;
constexpr unsigned int cTokenColon = 58;
constexpr unsigned int cTokenSemicolon = 59;
constexpr unsigned int cTokenOpenBracket = 91;
constexpr unsigned int cTokenCloseBracket = 93;
constexpr unsigned int cTokenCloseBrace = 125;
constexpr unsigned int cTokenTrue = 1000;
constexpr unsigned int cTokenFalse = 1001;

/// One record of the debug output under its lock.
void writeRecord(unsigned int line, const kstd::cAsciiString& text) {
    kpi::cDebugStdErr& out = kpi::system().debugOut;
    const kp::cLocker::cLock lock(out.mutex().lock());
    out.debugMessage(cExpressionCompilerModule, line) << text << "\n"
                                                      << kpi::cAbstractOut::clearDebugMessage();
}

/// One record per item from the bottom: prefix, index, blanks, the item's debug text.
template <class Items> void writeItems(const char* prefix, const Items& items) {
    for (unsigned int i = 0; i < items.size(); ++i) {
        kstd::cAsciiString line(prefix);
        line.addUNum32(i);
        line += ":    ";
        line += items.rat(i).debugInfo();
        writeRecord(__LINE__, line);
    }
}

/// The name in double quotes.
kstd::cAsciiString quoted(const kstd::tConstArrayRef<char>& name) {
    kstd::cAsciiString text("\"");
    text += kstd::cAsciiString(name);
    text += '"';
    return text;
}

} // namespace

using cRPNItem = cExpressionCompiler::cRPNItem;

namespace {

/// A constant's value object with its handle's share block and heap headers.
constexpr std::size_t cConstantBytes =
    sizeof(cAbstractObject) + sizeof(cAbstractObject::tVarData) + 64;

/// Charges the items of sequence from first on to the compiled script (their constants are
/// charged as they are made).
void chargeCompiledItems(cTypeManager& typeMgr, const cExpressionCompiler::tSequence& sequence,
                         unsigned int first) {
    typeMgr.chargeCompiled(std::uint64_t(sequence.size() - first) *
                           cExpressionCompiler::cChargedItemBytes);
}

/// The constant of the number literal whose first token was just read: the object an equal
/// spelling made before in this parse, else a new one.
kstd::tSharedObject<cAbstractObject> numberLiteral(cLexer& lexer, cTypeManager& typeMgr,
                                                   const kstd::tConstArrayRef<char>& token) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    const unsigned int start = lexer.pos() - token.length();
    bool isDouble = false;
    const std::string number = lexer.scanNumber(token, isDouble);
    std::string storage;
    std::string spelling("n");
    spelling +=
        cNameKey::bytesOf(kstd::tConstArrayRef<char>(text, start, lexer.pos() - start), storage);
    kstd::tSharedObject<cAbstractObject> literal = typeMgr.literal(spelling);
    if (!literal) {
        literal = kstd::tSharedObject<cAbstractObject>(
            lexer.numberConstant(typeMgr, number, isDouble));
        typeMgr.chargeCompiled(cConstantBytes);
        typeMgr.keepLiteral(spelling, literal);
    }
    return literal;
}

} // namespace
using cCalcStack = cExpressionCompiler::cCalcStack;

void cExpressionCompiler::cSequence::failEmpty() {
    kstd::cSTDExceptions::throwAssertionFailed("miTopIdx", "tstack", __LINE__);
}

void cExpressionCompiler::cSequence::failIndex(const char* operation, unsigned int i) const {
    kstd::cSTDExceptions::throwOutOfRange("stack", operation, kstd::cSTDExceptions::Index, i, 0,
                                          static_cast<std::int64_t>(mItems.size()) - 1);
}

cRPNItem::cRPNItem() noexcept = default;

cRPNItem::cRPNItem(std::uint32_t position, const kstd::tSharedObject<cAbstractObject>& object)
    : miPosition(position), miItemType(itOperand), mpOperand(object) {}

cRPNItem::cRPNItem(std::uint32_t position, const cOperators::cOperatorDesc* op, bool hasLeft,
                   bool hasRight) noexcept
    : miPosition(position), miItemType(!hasLeft   ? itRightOperation
                                       : hasRight ? itLeftRightOperation
                                                  : itLeftOperation),
      mpOperator(op) {}

cRPNItem::cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& name, bool frameBegin)
    : miPosition(position), miItemType(frameBegin ? itCallFrame : itCall), mName(name) {}

cRPNItem::cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& name)
    : miPosition(position), miItemType(itVariable), mName(name) {}

cRPNItem::cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& name, NewObjectTag)
    : miPosition(position), miItemType(itNewObject), mName(name) {}

cRPNItem::cRPNItem(std::uint32_t position, const kstd::tSharedObject<cAbstractObject>& object,
                   ObjectScopeTag)
    : miPosition(position), miItemType(itScope), mpThis(object) {}

cRPNItem::cRPNItem(std::uint32_t position, const kstd::tConstArrayRef<char>& typeName, TypeScopeTag)
    : miPosition(position), miItemType(itScope), mName(typeName) {}

cRPNItem::cRPNItem(std::uint32_t position, GlobalScopeTag) noexcept
    : miPosition(position), miItemType(itScope) {}

cRPNItem::cRPNItem(std::uint32_t position, ThisTag) noexcept
    : miPosition(position), miItemType(itThis) {}

cRPNItem::cRPNItem(std::uint32_t position, IndexedOperation which) noexcept
    : miPosition(position), miItemType(which == IndexStart ? itIndexStart : itIndexEnd) {}

cRPNItem::cRPNItem(std::uint32_t position, SeparatorTag) noexcept
    : miPosition(position), miItemType(itSeparator) {}

cRPNItem::cRPNItem(const cRPNItem& other) noexcept
    : miPosition(other.miPosition), miItemType(other.miItemType), mpOperand(other.mpOperand),
      mpThis(other.mpThis), mpOperator(other.mpOperator), mName(other.mName), mpSite(other.mpSite),
      mpFunction(other.mpFunction), mpObjectSpec(other.mpObjectSpec) {}

cRPNItem::cRPNItem(cRPNItem&& other) noexcept
    : miPosition(other.miPosition), miItemType(other.miItemType), mpOperator(other.mpOperator),
      mName(other.mName), mpSite(other.mpSite) {
    mpOperand.swap(other.mpOperand);
    mpThis.swap(other.mpThis);
    mpFunction.swap(other.mpFunction);
    mpObjectSpec.swap(other.mpObjectSpec);
    mpSpareResult.swap(other.mpSpareResult);
}

namespace {

/// to shares from's object; nothing happens when both already share one block, so the
/// common case of two empty handles costs a comparison.
template <class T>
void assignHandle(kstd::tSharedObject<T>& to, const kstd::tSharedObject<T>& from) {
    if (to.sharedData() != from.sharedData())
        to = from;
}

/// to takes from's reference, from is left empty and to's previous reference is dropped.
template <class T> void moveHandle(kstd::tSharedObject<T>& to, kstd::tSharedObject<T>& from) {
    if (!to.sharedData() && !from.sharedData())
        return;
    kstd::tSharedObject<T> taken;
    taken.swap(from);
    to.swap(taken);
}

/// Drops h's reference, if any.
template <class T> void releaseHandle(kstd::tSharedObject<T>& h) noexcept {
    if (!h.sharedData())
        return;
    kstd::tSharedObject<T> gone;
    gone.swap(h);
}

/// Gives to the fields of from, passing each handle through handleOp; the spare result
/// stays to's own.
template <class Item, class HandleOp> void assignItem(cRPNItem& to, Item& from, HandleOp handleOp) {
    to.miPosition = from.miPosition;
    to.miItemType = from.miItemType;
    to.mpOperator = from.mpOperator;
    to.mName = from.mName;
    to.mpSite = from.mpSite;
    handleOp(to.mpOperand, from.mpOperand);
    handleOp(to.mpThis, from.mpThis);
    handleOp(to.mpFunction, from.mpFunction);
    handleOp(to.mpObjectSpec, from.mpObjectSpec);
}

} // namespace

void cRPNItem::assignAll(const cRPNItem& other) {
    assignItem(*this, other, [](auto& to, const auto& from) { assignHandle(to, from); });
}

cRPNItem& cRPNItem::operator=(cRPNItem&& other) noexcept {
    if (this != &other)
        assignItem(*this, other, [](auto& to, auto& from) { moveHandle(to, from); });
    return *this;
}

void cRPNItem::releaseSideHandles() noexcept {
    releaseHandle(mpThis);
    releaseHandle(mpFunction);
    releaseHandle(mpObjectSpec);
}

cRPNItem::~cRPNItem() = default;

cAbstractObject& cRPNItem::object() const {
    if (!mpOperand) [[unlikely]]
        cKSLExceptions::throwIEUnexpectedEmptyResult();
    return *mpOperand;
}

void cRPNItem::makeIndependend() {
    if (mpOperand)
        mpOperand = kstd::tSharedObject<cAbstractObject>(mpOperand->createCopy());
}

void cRPNItem::swap(cRPNItem& other) noexcept {
    std::swap(miPosition, other.miPosition);
    std::swap(miItemType, other.miItemType);
    mpOperand.swap(other.mpOperand);
    mpThis.swap(other.mpThis);
    std::swap(mpOperator, other.mpOperator);
    mName.swap(other.mName);
    std::swap(mpSite, other.mpSite);
    mpFunction.swap(other.mpFunction);
    mpObjectSpec.swap(other.mpObjectSpec);
    mpSpareResult.swap(other.mpSpareResult);
}

kstd::cAsciiString cRPNItem::debugInfo() const {
    kstd::cAsciiString text;
    switch (miItemType) {
    case itOperand:
    case itResolvedMember:
    case itResolvedVariable:
        text = "operand of type ";
        text += mpOperand ? objectDescription(*mpOperand) : kstd::cAsciiString("(none)");
        if (miItemType != itOperand && !mName.empty()) {
            text += " resolved from ";
            text += quoted(mName);
        }
        break;
    case itVariable:
        text = "variable dereference: ";
        text += quoted(mName);
        break;
    case itNewObject:
        text = "new object (";
        text += quoted(mName);
        text += ")";
        break;
    case itIndexStart:
        text = "index operation start";
        break;
    case itIndexEnd:
        text = "index operation end";
        break;
    case itCallFrame:
        text = "function call stackframe begin: ";
        text += kstd::cAsciiString(mName);
        break;
    case itLeftOperation:
    case itRightOperation:
    case itLeftRightOperation:
        text = miItemType == itLeftOperation    ? "LD-operation "
               : miItemType == itRightOperation ? "RD-operation "
                                                : "RLD-operation ";
        text += '"';
        text += mpOperator ? mpOperator->mpSymbol : "?";
        text += '"';
        if (mpOperator && mpOperator->miOperator == cOperators::opDereference)
            text += " / object dereference";
        else if (mpOperator && mpOperator->miOperator == cOperators::opGlobalScope)
            text += " / global scope dereference";
        else if (mpOperator && mpOperator->miOperator == cOperators::opTypedScope) {
            text += " / typed scope dereference ";
            text += quoted(mName);
        }
        break;
    case itCall:
        text = "function call";
        break;
    case itSeparator:
        text = "separation point";
        break;
    case itScope:
        if (mpThis) {
            text = "ASI type 1: this for object. ";
            text += objectDescription(*mpThis);
        } else if (!mName.empty()) {
            text = "ASI type 2: type scope for type ";
            text += quoted(mName);
        } else {
            text = "ASI type 3: (global scope)";
        }
        break;
    case itThis:
        text = "this dereference";
        break;
    default:
        text = "nop";
        break;
    }
    return text;
}

cCalcStack::cCalcStack() = default;

cCalcStack::cCalcStack(const cCalcStack& other) : mi(other.mi) {
    for (unsigned int i = 0; i < NumPlaces; ++i)
        mPlaces[i] = other.mPlaces[i];
}

cCalcStack& cCalcStack::operator=(const cCalcStack& other) {
    if (this != &other) {
        for (unsigned int i = 0; i < NumPlaces; ++i)
            mPlaces[i] = other.mPlaces[i];
        mi = other.mi;
    }
    return *this;
}

cCalcStack::~cCalcStack() = default;

void cCalcStack::throwLimit(const char* text, unsigned int line) {
    kstd::cSTDExceptions::throwAssertionFailed(text, cExpressionCompilerModule, line);
}

void cCalcStack::throwFull() { cKSLExceptions::throwREExpressionTooComplex(NumPlaces - 1); }

void cCalcStack::pop(unsigned int iNum) {
    check(mi >= iNum, "mi >= iNum", __LINE__);
    if (iNum != 0)
        mPlaces[mi - iNum].releaseHandles();
    mi -= iNum;
}

cRPNItem& cCalcStack::rat(unsigned int i) {
    check(i < mi, "i < mi", __LINE__);
    return mPlaces[i];
}

const cRPNItem& cCalcStack::rat(unsigned int i) const {
    check(i < mi, "i < mi", __LINE__);
    return mPlaces[i];
}

void cExpressionCompiler::makeIndependend(tSequence& sequence) {
    for (unsigned int i = 0; i < sequence.size(); ++i)
        sequence.rat(i).makeIndependend();
}

void cExpressionCompiler::dbgShowSequence(const tSequence& sequence) {
    writeRecord(__LINE__, kstd::cAsciiString());
    writeItems("Sq ", sequence);
    writeRecord(__LINE__, kstd::cAsciiString());
}

void cExpressionCompiler::dbgShowStack(const cCalcStack& stack) { writeItems("Cs ", stack); }

/// One nesting level of a running compilation.
struct cExpressionCompiler::RecursionData {
    /// Whole expression, parenthesis (group or argument list), index bracket, operator.
    enum LevelType : std::uint32_t { Expression = 0, Parenthesis = 1, Index = 2, Operator = 3 };
    /// Why a level ended; 0 while it is open.
    enum EndState : std::uint32_t {
        Open = 0,
        Comma = 1,
        ClosingParenthesis = 2,
        ClosingBracket = 3,
        CallersParenthesis = 4,
        Semicolon = 5,
        Colon = 6,
        ParentReads = 7,
        EndOfText = 8
    };

    std::uint32_t miLevelType = Expression;
    std::uint32_t miEndState = Open;
    std::uint32_t miPrecedence = 0;
    const cOperators::cOperatorDesc* mpPendingOperator = nullptr;
    /// Behind the token of mpPendingOperator: the place its item names.
    std::uint32_t miPendingPosition = 0;
    bool mboHasLeftOperand = false;
    bool mboFunctionCall = false;
    bool mboSeparatorSeen = false;
    bool mboArgumentList = false;
    kstd::tConstArrayRef<char> mFunctionName;
};

void cExpressionCompiler::compile(cLexer& lexer, cTypeManager& typeMgr, unsigned int& parenDepth,
                                  unsigned int& bracketDepth, tSequence& rpnStack, bool comma,
                                  bool brace) {
    using tLevel = RecursionData;
    const kstd::tConstArrayRef<char>& text = lexer.string();
    const unsigned int firstItem = rpnStack.size();
    // The levels live in a block this thread keeps (a nested compile finds it taken and
    // uses one of its own): a block each would be an allocation per expression.
    static thread_local std::vector<tLevel> spare;
    std::vector<tLevel> levels;
    levels.swap(spare);
    struct cGiveBack {
        std::vector<tLevel>& mLevels;
        ~cGiveBack() {
            mLevels.clear();
            mLevels.swap(spare);
        }
    } giveBack{levels};
    levels.emplace_back();
    for (;;) {
        if (levels.back().miEndState != tLevel::Open) {
            // Finish the level that ended.
            const tLevel ended = levels.back();
            switch (ended.miLevelType) {
            case tLevel::Expression:
                chargeCompiledItems(typeMgr, rpnStack, firstItem);
                return;
            case tLevel::Parenthesis: {
                if (ended.miEndState != tLevel::ClosingParenthesis)
                    cKSLExceptions::throwSE401ExpectingBraceClose(lexer.pos(), text);
                if (ended.mboSeparatorSeen && !ended.mboHasLeftOperand)
                    cKSLExceptions::throwSEExpectingSepOrClosingBrace(lexer.pos(), text);
                levels.pop_back();
                tLevel& parent = levels.back();
                if (parent.mboFunctionCall) {
                    rpnStack.push(cRPNItem(lexer.pos(), parent.mFunctionName, false));
                    parent.mboFunctionCall = false;
                    parent.mFunctionName.clear();
                }
                parent.mboHasLeftOperand = true;
                break;
            }
            case tLevel::Index:
                if (ended.miEndState != tLevel::ClosingBracket)
                    cKSLExceptions::throwSEExpectingClosingBracket(lexer.pos(), text);
                levels.pop_back();
                levels.back().mboHasLeftOperand = true;
                break;
            default: {
                // An operator that ends before its right operand ("a + ;", "-)", "x.;").
                if (!ended.mboHasLeftOperand)
                    cKSLExceptions::throwSEUnexpectedEndOfExpression(lexer.pos(), text);
                levels.pop_back();
                tLevel& parent = levels.back();
                parent.mboFunctionCall = ended.mboFunctionCall;
                const cOperators::cOperatorDesc* op = parent.mpPendingOperator;
                check(op != nullptr, "pOperator != 0", __LINE__);
                if ((op->miFlags & cOperators::MemberAccess) == 0) {
                    const bool hasLeft = (op->miFlags & cOperators::LeftOperand) != 0;
                    check(!hasLeft || parent.mboHasLeftOperand, "stack.top().mboHasLeftOperand",
                          __LINE__);
                    rpnStack.push(cRPNItem(parent.miPendingPosition, op, hasLeft, true));
                }
                parent.mboHasLeftOperand = true;
                break;
            }
            }
            continue;
        }

        tLevel& level = levels.back();
        const unsigned int p = lexer.pos();
        kstd::tConstArrayRef<char> token;
        unsigned int id = 0;
        if (!lexer.getNext(token, id)) {
            if (parenDepth != 0)
                cKSLExceptions::throwSEUnexpectedEndOfExpression(p, text);
            level.miEndState = tLevel::EndOfText;
            continue;
        }
        if (id != cTokenOpenParenthesis && level.mboFunctionCall && !level.mboArgumentList)
            cKSLExceptions::throwSEExpectingBraceOpen(lexer.pos(), text);

        // Terminators and brackets.
        const bool operatorLevel = level.miLevelType == tLevel::Operator;
        switch (id) {
        case cTokenOpenParenthesis: {
            if (operatorLevel && level.miPrecedence == 1) {
                // A member call: the member access ends before the argument list.
                lexer.setPos(p);
                level.miEndState = tLevel::ParentReads;
                continue;
            }
            if (level.mboHasLeftOperand && !level.mboFunctionCall)
                cKSLExceptions::throwSE404UnexpectedOperand(lexer.pos(), text);
            ++parenDepth;
            tLevel group;
            group.miLevelType = tLevel::Parenthesis;
            group.mboArgumentList = level.mboFunctionCall;
            levels.push_back(group);
            continue;
        }
        case cTokenCloseParenthesis:
            if (operatorLevel) {
                lexer.setPos(p);
                level.miEndState = tLevel::ClosingParenthesis;
            } else if (parenDepth == 0) {
                lexer.setPos(p); // the caller's bracket
                level.miEndState = tLevel::CallersParenthesis;
            } else {
                level.miEndState = tLevel::ClosingParenthesis;
                --parenDepth;
            }
            continue;
        case cTokenOpenBracket: {
            tLevel index;
            index.miLevelType = tLevel::Index;
            levels.push_back(index);
            ++bracketDepth;
            rpnStack.push(cRPNItem(lexer.pos(), cRPNItem::IndexStart));
            continue;
        }
        case cTokenCloseBracket:
            if (operatorLevel) {
                lexer.setPos(p);
                level.miEndState = tLevel::ClosingParenthesis;
            } else {
                --bracketDepth;
                level.miEndState = tLevel::ClosingBracket;
                rpnStack.push(cRPNItem(lexer.pos(), cRPNItem::IndexEnd));
            }
            continue;
        case cTokenSemicolon:
            lexer.setPos(p);
            level.miEndState = tLevel::Semicolon;
            continue;
        case cTokenColon:
            lexer.setPos(p);
            level.miEndState = tLevel::Colon;
            continue;
        default:
            break;
        }
        if (id == cTokenComma && !comma) {
            lexer.setPos(p);
            level.miEndState = tLevel::Comma;
            continue;
        }
        if (id == cTokenCloseBrace && brace) {
            lexer.setPos(p);
            level.miEndState = tLevel::ClosingBracket;
            continue;
        }
        if (id == cTokenComma && level.mboArgumentList) {
            rpnStack.push(cRPNItem(lexer.pos(), cRPNItem::SeperatorItem));
            if (operatorLevel) {
                // The parent reads the "," again; its second separator has no effect.
                lexer.setPos(p);
                level.miEndState = tLevel::ParentReads;
                continue;
            }
            if (!level.mboHasLeftOperand)
                cKSLExceptions::throwSE410ExpectingFunctionArgument(lexer.pos(), text);
            level.mboHasLeftOperand = false;
            level.mboSeparatorSeen = true;
            continue;
        }

        const cOperators::cOperatorDesc* op =
            cOperators::tokenIndex2Operator(id, level.mboHasLeftOperand);
        level.mpPendingOperator = op;
        level.miPendingPosition = lexer.pos();
        if (op != nullptr) {
            // A postfix operator applies to the operand just read: it binds tighter than
            // every operator but member access and scope (the table's value would make
            // "2 + k++" increment the sum).
            const bool postfix = (op->miFlags & cOperators::RightOperand) == 0;
            const unsigned int precedence = postfix ? cPostfixPrecedence : op->precedence();
            if (operatorLevel) {
                const bool rightToLeft = (op->miFlags & cOperators::RightToLeft) != 0;
                if (rightToLeft ? level.miPrecedence < precedence
                                : level.miPrecedence <= precedence) {
                    // The pending operator binds at least as tightly: apply it first.
                    lexer.setPos(p);
                    level.miEndState = tLevel::ParentReads;
                    continue;
                }
            }
            if (id == cTokenComma)
                rpnStack.push(cRPNItem(lexer.pos(), cRPNItem::SeperatorItem));
            if ((op->miFlags & cOperators::RightOperand) == 0) {
                rpnStack.push(cRPNItem(lexer.pos(), op, true, false)); // postfix
                continue;
            }
            if ((op->miFlags & cOperators::MemberAccess) != 0) {
                // Emitted in front of the right operand, which it selects the scope for.
                const bool hasLeft = (op->miFlags & cOperators::LeftOperand) != 0;
                cRPNItem access(lexer.pos(), op, hasLeft, true);
                if (op->miOperator == cOperators::opTypedScope) {
                    // The type's name moves into the operator item; a group such as
                    // "()" leaves no item to take it from.
                    if (rpnStack.size() == firstItem)
                        cKSLExceptions::throwSE405UnexpectedKeywordInExpression(
                            lexer.pos(), text, kstd::cAsciiString(token));
                    access.mName = rpnStack.top().mName;
                    rpnStack.pop();
                }
                rpnStack.push(access);
            }
            tLevel pending;
            pending.miLevelType = tLevel::Operator;
            pending.miPrecedence = precedence;
            pending.mboArgumentList = level.mboArgumentList;
            levels.push_back(pending);
            continue;
        }

        // An operand.
        if (level.mboHasLeftOperand)
            cKSLExceptions::throwSE404UnexpectedOperand(lexer.pos(), text);
        if (id == cTokenQuote) {
            const kstd::tSharedObject<cAbstractObject> literal(lexer.parseQuotedString(typeMgr));
            typeMgr.chargeCompiled(cConstantBytes);
            rpnStack.push(cRPNItem(lexer.pos(), literal));
        } else if (id == cTokenTrue || id == cTokenFalse) {
            const char* const spelling = id == cTokenTrue ? "btrue" : "bfalse";
            kstd::tSharedObject<cAbstractObject> literal = typeMgr.literal(spelling);
            if (!literal) {
                literal = kstd::tSharedObject<cAbstractObject>(
                    cValueFactory::newBool(typeMgr, id == cTokenTrue));
                typeMgr.chargeCompiled(cConstantBytes);
                typeMgr.keepLiteral(spelling, literal);
            }
            rpnStack.push(cRPNItem(lexer.pos(), literal));
        } else if (id != 0) {
            cKSLExceptions::throwSE405UnexpectedKeywordInExpression(lexer.pos(), text,
                                                                    kstd::cAsciiString(token));
        } else if (token.length() == 4 && token == "this") {
            rpnStack.push(cRPNItem(lexer.pos(), cRPNItem::ThisOperandType));
        } else if (token[0] >= '0' && token[0] <= '9') {
            rpnStack.push(cRPNItem(lexer.pos(), numberLiteral(lexer, typeMgr, token)));
        } else if (lexer.isOpeningBraceAhead()) {
            level.mboFunctionCall = true;
            level.mFunctionName = token;
            rpnStack.push(cRPNItem(lexer.pos(), token, true));
        } else {
            rpnStack.push(cRPNItem(lexer.pos(), token));
        }
        level.mboHasLeftOperand = true;
    }
}

} // namespace ksl
