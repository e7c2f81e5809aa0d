// The switch statement.

#include "kov_sl/statements/cflowcontrolswitchcasestatement.h"

#include "kov_core/std/cbugexception.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/ucs/climessage.h"
#include "kov_sl/core/ckslexceptions.h"
#include "kov_sl/core/clexer.h"
#include "kov_sl/core/coperators.h"
#include "kov_sl/core/ctypemanager.h"
#include "kov_sl/core/ctypespecification.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/clexercontextguard.h"
#include "kov_sl/types/cabstracttype.h"

namespace ksl {

namespace {

constexpr const char* cFlowControlSwitchCaseStatementModule = "cflowcontrolswitchcasestatement";

constexpr unsigned int cTokenOpenBrace = 123;
constexpr unsigned int cTokenCloseBrace = 125;
constexpr unsigned int cTokenColon = 58;
/// The evaluation steps a label may take.
constexpr unsigned int cLabelStepLimit = 100;

[[noreturn]] void throwLabelBug(const char* text, unsigned int line) {
    kucs::cLIMessage message;
    message << text;
    throw kstd::cBugException(message, __FILE_NAME__, line);
}

[[noreturn]] void throwLabelTooComplex(unsigned int label) {
    kucs::cLIMessage message;
    message << "$KTR$Case Label %d% expression too complex!" << label;
    throw kstd::cBugException(message, __FILE_NAME__, __LINE__);
}

bool isLabelWord(const kstd::tConstArrayRef<char>& token, unsigned int id) {
    return id == 0 && (token == "case" || token == "default");
}

} // namespace

cFlowControlSwitchCaseStatement::cFlowControlSwitchCaseStatement(cTypeManager& typeMgr,
                                                                 unsigned int depth)
    : cFlowControlConditional(typeMgr, depth, "SwitchCond", "SwitchBody", cScope::Break) {}

cFlowControlSwitchCaseStatement::~cFlowControlSwitchCaseStatement() = default;

kstd::cAsciiString cFlowControlSwitchCaseStatement::typeName() const {
    return "switch / case statement";
}

void cFlowControlSwitchCaseStatement::parse(cLexer& lexer, unsigned int& depth) {
    // Labels end with ":", a key of the expression context.
    const cLexerContextGuard context(lexer, lexer.mCtxExpression);
    const kstd::tConstArrayRef<char>& text = lexer.string();
    {
        cTypeSpecification declared;
        compileBracedExpression(lexer, mCondition.sequence(), declared);
        if (!declared.isEmpty())
            cKSLExceptions::throwSENoDeclarationAllowedWithinSwitchCase(lexer.pos(), text);
        mCondition.compiled();
    }
    lexer.skipCPPComment();
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    if (!lexer.getNext(token, id) || id != cTokenOpenBrace)
        cKSLExceptions::throwSEMissingStartOfBlock(lexer.pos(), text);

    bool hasDefault = false;
    for (;;) {
        lexer.skipCPPComment();
        const unsigned int at = lexer.pos();
        if (!lexer.getNext(token, id))
            cKSLExceptions::throwSEUnexpectedEndOfSwitchBody(lexer.pos(), text);
        if (id == cTokenCloseBrace)
            break;
        if (!isLabelWord(token, id))
            cKSLExceptions::throwSEUnexpectedToken(at, text, kstd::cAsciiString(token));
        cCondition& label = *mLabels.emplace_back(std::make_unique<cCondition>());
        label.miIndex = static_cast<std::uint32_t>(mBranches.size());
        if (token == "default") {
            if (hasDefault)
                cKSLExceptions::throwSEMultipleDefaultInSwitch(at, text);
            hasDefault = true;
            const unsigned int behind = lexer.pos();
            if (!lexer.getNext(token, id) || id != cTokenColon)
                cKSLExceptions::throwSEUnexpectedToken(behind, text, kstd::cAsciiString(token));
        } else {
            if (hasDefault)
                cKSLExceptions::throwSEDefaultMustBeLastInSwitch(at, text);
            cTypeSpecification ignored;
            compileMaybeEmptyExpression(lexer, label.mExpression.sequence(), ignored, id);
            if (label.mExpression.empty())
                cKSLExceptions::throwSEUnexpectedEndOfExpression(at, text);
            label.mExpression.compiled();
        }
        parseClauseStatements(lexer, depth);
    }
}

void cFlowControlSwitchCaseStatement::parseClauseStatements(cLexer& lexer, unsigned int& depth) {
    const kstd::tConstArrayRef<char>& text = lexer.string();
    kstd::tConstArrayRef<char> token;
    unsigned int id = 0;
    for (;;) {
        lexer.skipCPPComment();
        const unsigned int at = lexer.pos();
        if (!lexer.getNext(token, id))
            cKSLExceptions::throwSEUnexpectedEndOfSwitchBody(lexer.pos(), text);
        if (id == cTokenCloseBrace || isLabelWord(token, id)) {
            lexer.setPos(at);
            return;
        }
        // A clause statement begins with a word or "{"; any other token is passed over.
        if (id != 0 && id != cTokenOpenBrace)
            continue;
        lexer.setPos(at);
        const cLexerContextGuard statement(lexer, lexer.mCtxStatement);
        bool finished = false;
        kstd::tAutoPtr<cStatementBase> parsed = parseSingleStatement(lexer, depth, finished);
        if (parsed.get() != nullptr)
            mBranches.emplace_back(parsed.release());
    }
}

unsigned int
cFlowControlSwitchCaseStatement::matchLabel(const kstd::tSharedObject<cAbstractObject>& value,
                                            cScope& scope) {
    if (!mpLabelData)
        mpLabelData = std::make_unique<cExpressionCompiler::cExecData>();
    cExpressionCompiler::cExecData& data = *mpLabelData;
    for (unsigned int i = 0; i < mLabels.size(); ++i) {
        cCondition& label = *mLabels[i];
        if (label.mExpression.empty())
            return i;
        std::unique_ptr<tSequence> copy;
        tSequence& sequence = label.mExpression.forActivation(copy);
        data.clear();
        bool done = false;
        try {
            done = cExpressionCompiler::execute(sequence, data, typeMgr(), scope,
                                                kstd::tSharedObject<cAbstractObject>(),
                                                cLabelStepLimit);
        } catch (...) {
            label.mExpression.release(copy);
            data.stack().pop(data.stack().size());
            throw;
        }
        label.mExpression.release(copy);
        cExpressionCompiler::cCalcStack& stack = data.stack();
        if (!done || data.state() != cExpressionCompiler::cExecData::Finished) {
            stack.pop(stack.size());
            throwLabelTooComplex(i);
        }
        if (stack.empty())
            throwLabelBug("$KTR$No return value after case label expression calculation!",
                          __LINE__);
        if (stack.size() > 1) {
            stack.pop(stack.size());
            throwLabelBug("$KTR$More than one values on case label!", __LINE__);
        }
        kstd::tSharedObject<cAbstractObject> right = stack.top().mpOperand;
        stack.pop();
        if (!right)
            kstd::cSTDExceptions::throwAssertionFailed(
                "dt.stack().top().mpOperand != 0", cFlowControlSwitchCaseStatementModule, __LINE__);
        kstd::tSharedObject<cAbstractObject> left = value;
        typeMgr().convertToComplexest(left, right);
        right->type().applyRLDefinedOperators(cOperators::comparisonEqualToOperator(), left, right);
        if (left && left->isTrue())
            return i;
    }
    return static_cast<unsigned int>(mLabels.size());
}

bool cFlowControlSwitchCaseStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    switch (context.miState) {
    case 0:
        startDeciding(executer, context);
        break;
    case 2: {
        kstd::tSharedObject<cAbstractObject> value;
        if (!takeResult(executer, value))
            break;
        const unsigned int label = matchLabel(value, context.mCondScope);
        select(context, label < mLabels.size() ? mLabels[label]->miIndex
                                               : static_cast<std::uint32_t>(mBranches.size()));
        break;
    }
    case 3:
        if (executer.execChild(*context.mpRunning) && context.miState == 3) {
            const bool broken = context.mBodyScope.isBreak();
            context.mBodyScope.reset();
            ++context.miRunning;
            // Objects declared by a clause statement stay visible to the statements behind it.
            if (broken || context.miRunning >= mBranches.size()) {
                context.mBodyScope.destruct();
                context.mpRunning = nullptr;
                context.miState = 4;
            } else {
                context.mpRunning = mBranches[context.miRunning].get();
            }
        }
        break;
    case 4:
        context.mCondScope.destruct();
        context.miState = 5;
        break;
    default:
        break;
    }
    return context.miState == 5;
}

} // namespace ksl
