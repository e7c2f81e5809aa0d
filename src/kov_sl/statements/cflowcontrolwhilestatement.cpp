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
    switch (context.miState) {
    case 0:
        context.mCondScope.reset();
        [[fallthrough]];
    case 1:
        startPart(executer, context, Condition);
        context.miState = 2;
        break;
    case 2: {
        kstd::tSharedObject<cAbstractObject> result;
        if (!takeResult(executer, result))
            break;
        if (result->isTrue()) {
            context.mBodyScope.reset();
            context.miState = 3;
        } else {
            context.miState = 4;
        }
        break;
    }
    case 3:
        switch (stepBody(executer, context.mBodyScope, context.miState)) {
        case BodyStep::Next:
            context.miState = 1;
            break;
        case BodyStep::Break:
            context.miState = 4;
            break;
        case BodyStep::Running:
        case BodyStep::Left:
            break;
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
