// The parts that conditional statements and loops share.

#include "kov_sl/statements/cflowcontrolstatement.h"

#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

// cFlowSequence

void cFlowSequence::compiled() {
    mRewritten = rewrittenItems(mSequence);
    mSites.attach(mSequence, mRewritten);
}

cFlowSequence::tSequence& cFlowSequence::takeCopy(std::unique_ptr<tSequence>& slot) {
    if (!mSpares.empty()) {
        slot = std::move(mSpares.back());
        mSpares.pop_back();
    } else {
        slot = std::make_unique<tSequence>(mSequence);
    }
    return *slot;
}

void cFlowSequence::release(std::unique_ptr<tSequence>& slot) noexcept {
    if (!slot)
        return;
    if (resetRewrittenItems(*slot, mSequence, mRewritten))
        mSpares.push_back(std::move(slot));
    slot.reset();
}

// cFlowControlStatement

cFlowControlStatement::cFlowScopes::cFlowScopes(const char* condName, const char* bodyName,
                                                cScope& parent,
                                                cScope::BreakContinueAllowed bodyAllowed)
    : mCondScope(condName, &parent, cScope::None), mBodyScope(bodyName, &mCondScope, bodyAllowed) {}

bool cFlowControlStatement::cFlowScopes::leave(std::int32_t& state, std::int32_t running,
                                               std::int32_t finished) {
    if (state == 0 || state == finished)
        return false;
    // Also before the governed statement runs: an object declared in the condition must
    // not outlive the run.
    mBodyScope.destruct();
    mCondScope.destruct();
    const bool wasRunning = state == running;
    state = finished;
    return wasRunning;
}

bool cFlowControlStatement::cFlowScopes::release() {
    if (!mCondScope.types().empty() || !mBodyScope.types().empty())
        return false;
    mBodyScope.clear();
    mCondScope.clear();
    return true;
}

void cFlowControlStatement::cFlowScopes::rebind(cScope& parent) {
    mCondScope.reparent(&parent);
    mBodyScope.reparent(&mCondScope);
    mCondScope.reset();
    mBodyScope.reset();
}

cFlowControlStatement::cFlowControlStatement(cTypeManager& typeMgr, unsigned int depth)
    : cStatementBase(typeMgr, depth) {}

const char* cFlowControlStatement::conditionalStateText(const std::int32_t* state) noexcept {
    static const char* const texts[] = {"Construct Cond.", "Evalutating",       "Deciding",
                                        "Wait4Statement",  "DestructCondScope", "Finished"};
    if (state == nullptr)
        return "(no context)";
    if (*state < 0 || *state > 5)
        return "?";
    return texts[*state];
}

bool cFlowControlStatement::takeResult(cExpressionExecuter& executer,
                                       kstd::tSharedObject<cAbstractObject>& result) {
    cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
    if (!level.isExpressionFinished())
        return false;
    result = level.expressionResult();
    level.clearExpression();
    if (!result)
        failEmptyResult();
    return true;
}

void cFlowControlStatement::failEmptyResult() { cKSLExceptions::throwIEUnexpectedEmptyResult(); }

kstd::tAutoPtr<cStatementBase> cFlowControlStatement::parseGoverned(cLexer& lexer,
                                                                    unsigned int& depth) {
    const unsigned int before = depth;
    bool finished = false;
    kstd::tAutoPtr<cStatementBase> statement = parseSingleStatement(lexer, depth, finished);
    if (statement.get() == nullptr)
        cKSLExceptions::throwSEStatementExpected(lexer.pos(), lexer.string());
    if (depth != before)
        cKSLExceptions::throwSEMissingEndOfBlock(lexer.pos(), lexer.string());
    return statement;
}

void cFlowControlStatement::parseCondition(cLexer& lexer, cFlowSequence& condition) {
    cTypeSpecification declared;
    compileBracedExpression(lexer, condition.sequence(), declared);
    if (!declared.isEmpty())
        cExpressionCompiler::fixupDeclaration(lexer.pos(), lexer.string(), condition.sequence(),
                                              declared, typeMgr());
    condition.compiled();
}

kstd::cAsciiString cFlowControlStatement::stateLine(const char* stateText, unsigned int levels,
                                                    const cStatementBase* running) const {
    kstd::cAsciiString text(stateText);
    text += ": ";
    text += typeName();
    text += " (level ";
    text.addUNum32(levels);
    text += ")";
    if (running != nullptr) {
        text += " -> ";
        text += running->stateString();
    }
    return text;
}

} // namespace ksl
