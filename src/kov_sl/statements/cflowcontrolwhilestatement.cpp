// The while loop.

#include "kov_sl/statements/cflowcontrolwhilestatement.h"

#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

cFlowControlWhileStatement::cFlowControlWhileStatement(cTypeManager& typeMgr, unsigned int depth)
    : cFlowControlLoop(typeMgr, depth, "WhileCond", "WhileBody", 3, 5) {}

cFlowControlWhileStatement::~cFlowControlWhileStatement() = default;

kstd::cAsciiString cFlowControlWhileStatement::typeName() const { return "while -> do statement"; }

void cFlowControlWhileStatement::parse(cLexer& lexer, unsigned int& depth) {
    parseCondition(lexer, mParts[Condition]);
    addChild(parseGoverned(lexer, depth));
}

bool cFlowControlWhileStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    // Every state that need not wait for the condition goes on in the same step.
    if (context.miState == 0) {
        if (runDirectly(executer, context)) {
            context.mCondScope.destruct();
            context.miState = 5;
            return true;
        }
        if (context.mbDirect)
            return false;
    }
    if (context.miState == 0 || context.miState == 1) {
        startPart(executer, context, Condition);
        context.miState = 2;
        return false;
    }
    if (context.miState == 2) {
        bool truth = false;
        if (!takeTruth(executer, truth))
            return false;
        if (truth) {
            context.mBodyScope.reset();
            context.miState = 3;
        } else {
            context.miState = 4;
        }
    }
    if (context.miState == 3) {
        switch (stepBody(executer, context.mBodyScope, context.miState)) {
        case BodyStep::Next:
            startPart(executer, context, Condition);
            context.miState = 2;
            return false;
        case BodyStep::Break:
            context.miState = 4;
            break;
        case BodyStep::Running:
        case BodyStep::Left:
            return context.miState == 5;
        }
    }
    if (context.miState == 4) {
        context.mCondScope.destruct();
        context.miState = 5;
    }
    return context.miState == 5;
}

} // namespace ksl
