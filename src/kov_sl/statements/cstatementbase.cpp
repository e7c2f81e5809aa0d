// One concept with cexpressionexecuter.cpp: exec() steps each child back through the executer.
// The statement list, the statement parser and the runtime walk shared by all statements.

#include "kov_sl/statements/cstatementbase.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/cstatementarena.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/statements/cdeclarationenumstatement.h"
#include "kov_sl/statements/cdeclarationstatement.h"
#include "kov_sl/statements/cdeclarationstructstatement.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/statements/cexpressionstatement.h"
#include "kov_sl/statements/cflowcontrolforstatement.h"
#include "kov_sl/statements/cflowcontrolifstatement.h"
#include "kov_sl/statements/cflowcontroljumpstatement.h"
#include "kov_sl/statements/cflowcontrolswitchcasestatement.h"
#include "kov_sl/statements/cflowcontrolwhilestatement.h"
#include "kov_sl/statements/cincludedstatement.h"
#include "kov_sl/statements/clexercontextguard.h"
#include "kov_sl/statements/creturnstatement.h"
#include "kov_sl/statements/cscopedstatement.h"
#include "kov_sl/statements/cthrowstatement.h"
#include "kov_sl/statements/ctrycatchstatement.h"

#include <cstddef>
#include <string_view>

namespace ksl {

namespace {

constexpr const char* cStatementBaseModule = "cstatementbase";

constexpr unsigned int cTokenLineComment = 1004;
constexpr unsigned int cTokenOpenBrace = 123;
constexpr unsigned int cTokenCloseBrace = 125;
constexpr unsigned int cTokenOpenParenthesis = 40;
constexpr unsigned int cTokenCloseParenthesis = 41;

/// Raises the block depth for the duration of a parse call, however it ends.
class cDepthGuard {
public:
    explicit cDepthGuard(unsigned int& depth) noexcept : mDepth(depth) { ++mDepth; }
    cDepthGuard(const cDepthGuard&) = delete;
    cDepthGuard& operator=(const cDepthGuard&) = delete;
    ~cDepthGuard() { --mDepth; }

private:
    unsigned int& mDepth;
};

/// The keywords whose statements the parser knows, in the order they are compared.
enum class Keyword {
    None,
    If,
    While,
    For,
    Return,
    Throw,
    Try,
    Break,
    Continue,
    Switch,
    Struct,
    Enum,
    Include
};

Keyword keywordOf(const kstd::tConstArrayRef<char>& token) {
    static constexpr struct {
        std::string_view mText;
        Keyword mKeyword;
    } cKeywords[] = {{"if", Keyword::If},         {"while", Keyword::While},
                     {"for", Keyword::For},       {"return", Keyword::Return},
                     {"throw", Keyword::Throw},   {"try", Keyword::Try},
                     {"break", Keyword::Break},   {"continue", Keyword::Continue},
                     {"switch", Keyword::Switch}, {"struct", Keyword::Struct},
                     {"enum", Keyword::Enum},     {"#include", Keyword::Include}};
    // Most tokens are names of another length: those are not compared.
    for (const auto& entry : cKeywords) {
        if (token.length() == entry.mText.size() && token == entry.mText.data())
            return entry.mKeyword;
    }
    return Keyword::None;
}

} // namespace

cStatementBase::cStatementBase(cTypeManager& typeMgr, unsigned int depth)
    : mTypeMgr(typeMgr), miDepth(depth) {}

cStatementBase::cList& cStatementBase::list() {
    if (!mpList)
        mpList = std::make_unique<cList>();
    return *mpList;
}

const kstd::tConstArrayRef<char>& cStatementBase::noText() noexcept {
    static const kstd::tConstArrayRef<char> none;
    return none;
}

void cStatementBase::setSource(const kstd::tConstArrayRef<char>& text, unsigned int position) {
    // A statement made in an arena is parsed while that arena is the compile's.
    cStatementArena* const arena = mbInArena ? mTypeMgr.compileArena() : nullptr;
    if (mbTextOwned)
        delete mpSourceText;
    mbTextOwned = arena == nullptr;
    mpSourceText = arena != nullptr ? arena->keepText(mTypeMgr.sharedText(text))
                                    : new kstd::tConstArrayRef<char>(text);
    miSourcePosition = position;
}

cStatementBase::~cStatementBase() {
    if (mbTextOwned)
        delete mpSourceText;
}

kstd::cAsciiString cStatementBase::typeName() const { return "statement-base"; }

kstd::cAsciiString cStatementBase::stateString() const {
    kstd::cAsciiString text;
    if (mpContext == nullptr)
        text = "(no context)";
    else if (mpContext->miState == 0)
        text = "R (children)";
    else
        text = "Finished";
    text += ": ";
    text += typeName();
    text += " (level ";
    text.addUNum32(numContexts());
    text += ")";
    if (mpContext != nullptr && mpContext->miState == 0) {
        text += " child ";
        text.addUNum32(mpContext->miChildIndex);
        if (mpContext->miChildIndex < numChildren()) {
            if (const cStatementBase* child = tryGetChild(mpContext->miChildIndex)) {
                text += " -> ";
                text += child->stateString();
            }
        } else {
            text += " -> (no child)";
        }
    }
    return text;
}

namespace {

/// What a statement costs besides its object: the parent's pointer to it, and on the heap
/// the block's header.
constexpr std::size_t cParentPointerBytes = sizeof(void*);
constexpr std::size_t cHeapHeaderBytes = sizeof(void*);

} // namespace

template <class T>
T* cStatementBase::made(cTypeManager& typeMgr, unsigned int depth, std::size_t& bytes) {
    bytes = sizeof(T) + cParentPointerBytes;
    cStatementArena* const arena = typeMgr.compileArena();
    if (arena == nullptr) {
        bytes += cHeapHeaderBytes;
        return new T(typeMgr, depth);
    }
    T* const statement = ::new (arena->allocate(sizeof(T), alignof(T))) T(typeMgr, depth);
    static_cast<cStatementBase*>(statement)->mbInArena = true;
    return statement;
}

void cStatementBase::operator delete(cStatementBase* statement, std::destroying_delete_t) noexcept {
    const bool inArena = statement->mbInArena;
    statement->~cStatementBase();
    if (!inArena)
        ::operator delete(statement);
}

cCallInjectStatement* cStatementBase::isCallInjectStatement() { return nullptr; }

void cStatementBase::parse(cLexer& lexer, unsigned int& depth) {
    const cLexerContextGuard context(lexer, lexer.mCtxStatement);
    while (!lexer.isEmpty()) {
        bool finished = false;
        kstd::tAutoPtr<cStatementBase> statement = parseSingleStatement(lexer, depth, finished);
        if (finished || statement.get() == nullptr)
            break;
        addChild(statement);
    }
}

kstd::tAutoPtr<cStatementBase>
cStatementBase::parseSingleStatement(cLexer& lexer, unsigned int& depth, bool& finished) {
    finished = false;
    const cDepthGuard guard(depth);
    const kstd::tConstArrayRef<char>& text = lexer.string();
    unsigned int start = lexer.pos();
    // Every level of statements recurses here: a limit keeps the native stack bounded.
    const unsigned int maxNesting = mTypeMgr.sources().maxNesting();
    if (depth > maxNesting)
        cKSLExceptions::throwSENestingTooDeep(start, text, maxNesting);
    // A long text may take longer than the run's time limit to parse: the error names the
    // place the parser reached.
    mTypeMgr.checkDeadline();
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    for (;;) {
        if (!lexer.getNext(token, id))
            return kstd::tAutoPtr<cStatementBase>();
        if (id != cTokenLineComment)
            break;
        {
            const cLexerContextGuard lineEnd(lexer, lexer.mCtxLineEnd);
            kstd::tConstArrayRef<char> rest;
            unsigned int restId = 0;
            (void)lexer.getNext(rest, restId);
        }
        start = lexer.pos();
    }
    // Where the statement's first token starts: the place its runtime errors name.
    const unsigned int first = lexer.pos() >= token.length() ? lexer.pos() - token.length() : start;

    kstd::tAutoPtr<cStatementBase> statement;
    std::size_t bytes = 0;
    if (id == cTokenOpenBrace) {
        ++depth;
        if (depth > maxNesting)
            cKSLExceptions::throwSENestingTooDeep(start, text, maxNesting);
        statement.reset(made<cScopedStatement>(mTypeMgr, depth, bytes));
    } else if (id == cTokenCloseBrace) {
        --depth;
        finished = true;
        return kstd::tAutoPtr<cStatementBase>();
    } else if (id == 0 && keywordOf(token) != Keyword::None) {
        switch (keywordOf(token)) {
        case Keyword::Return:
            statement.reset(made<cReturnStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Throw:
            statement.reset(made<cThrowStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Include:
            statement.reset(made<cIncludedStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Struct:
            statement.reset(made<cDeclarationStructStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Enum:
            statement.reset(made<cDeclarationEnumStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::If:
            statement.reset(made<cFlowControlIfStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Switch:
            statement.reset(made<cFlowControlSwitchCaseStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::While:
            statement.reset(made<cFlowControlWhileStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::For:
            statement.reset(made<cFlowControlForStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Break:
            statement.reset(made<cFlowControlBreakStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Continue:
            statement.reset(made<cFlowControlContinueStatement>(mTypeMgr, depth, bytes));
            break;
        case Keyword::Try:
            statement.reset(made<cTryCatchStatement>(mTypeMgr, depth, bytes));
            break;
        default:
            // Statements of this keyword are not available in this build.
            cKSLExceptions::throwSEUnexpectedKeyword(start, text, kstd::cAsciiString(token));
        }
    } else if (id == 0) {
        if (token.length() == 4 && token == "else")
            cKSLExceptions::throwSEUnexpectedKeyword(lexer.pos(), text, "else");
        lexer.setPos(start);
        bool isType = false;
        {
            const cLexerContextGuard expression(lexer, lexer.mCtxExpression);
            isType = cTypeSpecification::isTypeSpecification(mTypeMgr, lexer);
        }
        if (isType) {
            statement.reset(made<cDeclarationStatement>(mTypeMgr, depth, bytes));
        } else {
            lexer.setPos(start);
            statement.reset(made<cExpressionStatement>(mTypeMgr, depth, bytes));
        }
    } else {
        lexer.setPos(start);
        statement.reset(made<cExpressionStatement>(mTypeMgr, depth, bytes));
    }
    statement->setSource(text, first);
    // The statement and its place among its parent's children; its expressions count
    // themselves as they are compiled.
    mTypeMgr.chargeCompiled(bytes);
    statement->parse(lexer, depth);
    return statement;
}

namespace {

/// Reads an optional type reference and one expression at the lexer's position; every
/// parenthesis and bracket it opens must be closed (errors at p1, where it starts).
void compileBalanced(cTypeManager& typeMgr, cLexer& lexer, cExpressionCompiler::tSequence& rpn,
                     cTypeSpecification& typeSpec, unsigned int p1) {
    if (cTypeSpecification::isTypeSpecification(typeMgr, lexer))
        typeSpec.parse(lexer);
    unsigned int parens = 0;
    unsigned int brackets = 0;
    cExpressionCompiler::compile(lexer, typeMgr, parens, brackets, rpn, true, false);
    rpn.shrink();
    if (parens != 0)
        cKSLExceptions::throwSEExpressionNotClosed(p1, lexer.string());
    if (brackets != 0)
        cKSLExceptions::throwSEExpectingBracketClose(p1, lexer.string());
}

} // namespace

void cStatementBase::compileBracedExpression(cLexer& lexer, tSequence& rpn,
                                             cTypeSpecification& typeSpec) {
    const cLexerContextGuard context(lexer, lexer.mCtxExpression);
    const kstd::tConstArrayRef<char>& text = lexer.string();
    const unsigned int p0 = lexer.pos();
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    if (!lexer.getNext(token, id) || id != cTokenOpenParenthesis)
        cKSLExceptions::throwSEExpectingBraceOpen(p0, text);
    const unsigned int p1 = lexer.pos();
    compileBalanced(mTypeMgr, lexer, rpn, typeSpec, p1);
    if (rpn.empty())
        cKSLExceptions::throwSEUnexpectedEmptyExpression(p1, text);
    const unsigned int p2 = lexer.pos();
    if (!lexer.getNext(token, id) || id != cTokenCloseParenthesis)
        cKSLExceptions::throwSE401ExpectingBraceClose(p2, text);
}

void cStatementBase::compileMaybeEmptyExpression(cLexer& lexer, tSequence& rpn,
                                                 cTypeSpecification& typeSpec, unsigned int& id) {
    const cLexerContextGuard context(lexer, lexer.mCtxExpression);
    const kstd::tConstArrayRef<char>& text = lexer.string();
    const unsigned int p1 = lexer.pos();
    compileBalanced(mTypeMgr, lexer, rpn, typeSpec, p1);
    const unsigned int p2 = lexer.pos();
    kstd::tConstArrayRef<char> token;
    id = 0;
    if (!lexer.getNext(token, id))
        cKSLExceptions::throwSEUnexpectedEndOfExpression(p2, text);
}

void cStatementBase::failContext(const char* condition, unsigned int line) {
    kstd::cSTDExceptions::throwAssertionFailed(condition, cStatementBaseModule, line);
}

bool cStatementBase::pushLeavesRestarted() const {
    for (unsigned int i = 0; i < numChildren(); ++i) {
        if (!mpList->mChildren[i]->isPushRestarted())
            return false;
    }
    return true;
}

void cStatementBase::execPrepareRestart() {
    requireContext(mpContext, "mpContext != 0", __LINE__);
    mpContext->miState = 0;
    mpContext->miChildIndex = 0;
    for (unsigned int i = 0; i < numChildren(); ++i)
        mpList->mChildren[i]->execPrepareRestart();
}

void cStatementBase::execReturn(cExpressionExecuter& executer) {
    requireContext(mpContext, "mpContext != 0", __LINE__);
    mpContext->miState = 1;
    mpContext->miChildIndex = 0;
    for (unsigned int i = 0; i < numChildren(); ++i)
        mpList->mChildren[i]->execReturn(executer);
}

bool cStatementBase::exec(cExpressionExecuter& executer) {
    requireContext(mpContext, "mpContext != 0", __LINE__);
    if (mpContext->miState == 0) {
        if (mpContext->miChildIndex < numChildren()) {
            if (executer.execChild(*mpList->mChildren[mpContext->miChildIndex]) &&
                mpContext != nullptr)
                ++mpContext->miChildIndex;
        }
        if (mpContext != nullptr && mpContext->miChildIndex >= numChildren())
            mpContext->miState = 1;
    }
    return mpContext == nullptr || mpContext->miState == 1;
}

void cStatementBase::storeLinearSequence(tSequence& sequence) {
    if (!mbLinearSequence)
        cKSLExceptions::throwIELinearSequenceNotSupported(typeName());
    for (unsigned int i = 0; i < numChildren(); ++i)
        mpList->mChildren[i]->storeLinearSequence(sequence);
}

cStatementBase* cStatementBase::currentStatement() {
    if (mpContext == nullptr)
        return nullptr;
    return tryGetChild(mpContext->miChildIndex);
}

bool cStatementBase::catchImpl(cExpressionExecuter&, kstd::tSharedObject<cAbstractObject>&) {
    return false;
}

bool cStatementBase::rethrowImpl(cExpressionExecuter&) { return false; }

void cStatementBase::pushRuntimeData(cScope& scope, cAbstractType* type) {
    list().mContexts.emplace_back();
    mpContext = &mpList->mContexts.back();
    for (unsigned int i = 0; i < numChildren(); ++i)
        mpList->mChildren[i]->pushRuntimeData(scope, type);
}

void cStatementBase::popRuntimeData() {
    for (unsigned int i = 0; i < numChildren(); ++i)
        mpList->mChildren[i]->popRuntimeData();
    if (mpList && !mpList->mContexts.empty())
        mpList->mContexts.pop_back();
    mpContext = numContexts() == 0 ? nullptr : &mpList->mContexts.back();
    notifyPop();
}

void cStatementBase::initializeStaticOnly() {
    for (unsigned int i = 0; i < numChildren(); ++i)
        mpList->mChildren[i]->initializeStaticOnly();
}

bool cStatementBase::catchException(cExpressionExecuter& executer,
                                    kstd::tSharedObject<cAbstractObject>& exception) {
    if (mpContext == nullptr)
        return false;
    std::vector<cStatementBase*> chain;
    for (cStatementBase* s = this; s != nullptr; s = s->currentStatement())
        chain.push_back(s);
    while (!chain.empty()) {
        cStatementBase* const inner = chain.back();
        if (inner->catchImpl(executer, exception))
            return true;
        inner->execReturn(executer);
        chain.pop_back();
    }
    return false;
}

bool cStatementBase::rethrowException(cExpressionExecuter& executer) {
    if (mpContext == nullptr)
        return false;
    std::vector<cStatementBase*> chain;
    for (cStatementBase* s = this; s != nullptr; s = s->currentStatement()) {
        chain.push_back(s);
        if (s->mpContext == nullptr)
            break;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->rethrowImpl(executer))
            return true;
    }
    return false;
}

void cStatementBase::debugPrint(unsigned int indent) const {
    {
        kpi::cDebugStdErr& out = kpi::system().debugOut;
        const kp::cLocker::cLock lock(out.mutex().lock());
        kstd::cAsciiString line;
        for (unsigned int i = 0; i < indent; ++i)
            line += ' ';
        line += typeName();
        out.debugMessage(cStatementBaseModule, __LINE__) << line << "\n"
                                                         << kpi::cAbstractOut::clearDebugMessage();
    }
    for (unsigned int i = 0; i < numChildren(); ++i)
        mpList->mChildren[i]->debugPrint(2 * mpList->mChildren[i]->depth());
}

cStatementBase::tPopSignal& cStatementBase::sigNotifyPop() {
    std::unique_ptr<tPopSignal>& signal = list().mpPopSignal;
    if (signal == nullptr) {
        signal = std::make_unique<tPopSignal>();
        signal->setInvocationBehavior(krmi::cAbstractSignal::IgnoreIfUnconnected);
    }
    return *signal;
}

void cStatementBase::notifyPop() {
    if (mpList != nullptr && mpList->mpPopSignal != nullptr)
        (*mpList->mpPopSignal)(*this);
}

void cStatementBase::addChild(kstd::tAutoPtr<cStatementBase> child) {
    list().mChildren.emplace_back(child.release());
}

namespace {

bool isRewrittenItem(const cExpressionCompiler::cRPNItem& item) noexcept {
    using cRPNItem = cExpressionCompiler::cRPNItem;
    switch (item.miItemType) {
    case cRPNItem::itVariable:
    case cRPNItem::itResolvedVariable:
    case cRPNItem::itResolvedMember:
    case cRPNItem::itNewObject:
    case cRPNItem::itCallFrame:
        return true;
    default:
        return false;
    }
}

} // namespace

bool hasRewrittenItems(const cExpressionCompiler::tSequence& sequence) noexcept {
    for (unsigned int i = 0; i < sequence.size(); ++i) {
        if (isRewrittenItem(sequence.rat(i)))
            return true;
    }
    return false;
}

std::vector<std::uint32_t> rewrittenItems(const cExpressionCompiler::tSequence& sequence) {
    std::vector<std::uint32_t> indexes;
    for (unsigned int i = 0; i < sequence.size(); ++i) {
        if (isRewrittenItem(sequence.rat(i)))
            indexes.push_back(i);
    }
    return indexes;
}

bool resetRewrittenItems(cExpressionCompiler::tSequence& copy,
                         const cExpressionCompiler::tSequence& sequence,
                         const std::vector<std::uint32_t>& rewritten) {
    // The evaluation rewrites those items in place, never adds or removes items, and
    // leaves every other item as it was compiled.
    using cRPNItem = cExpressionCompiler::cRPNItem;
    if (copy.size() != sequence.size())
        return false;
    for (const std::uint32_t i : rewritten) {
        cRPNItem& to = copy.rat(i);
        const cRPNItem& from = sequence.rat(i);
        if (to.miItemType == cRPNItem::itResolvedVariable &&
            from.miItemType == cRPNItem::itVariable && !to.hasSideHandles() &&
            !from.hasSideHandles() && !from.mpOperand) {
            // Resolving a variable changed its kind and operand only.
            to.miItemType = cRPNItem::itVariable;
            kstd::tSharedObject<cAbstractObject>().swap(to.mpOperand);
            continue;
        }
        to = from;
    }
    return true;
}

} // namespace ksl
