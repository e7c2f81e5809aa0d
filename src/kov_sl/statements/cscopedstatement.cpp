// The block statement.

#include "kov_sl/statements/cscopedstatement.h"

namespace ksl {

cScopedStatement::cContextData::cContextData(cScope& parent)
    : cScope("cScopedStatement", &parent, cScope::None) {}

cScopedStatement::cContextData::~cContextData() = default;

cScopedStatement::cScopedStatement(cTypeManager& typeMgr, unsigned int depth)
    : cStatementBase(typeMgr, depth) {}

cScopedStatement::~cScopedStatement() = default;

kstd::cAsciiString cScopedStatement::typeName() const { return "scoped statement"; }

bool cScopedStatement::exec(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    switch (context.miState) {
    case 0:
        context.reset();
        context.miState = 1;
        [[fallthrough]];
    case 1:
        // A return inside the block may have finished it already (state 3).
        if (!cStatementBase::exec(executer) || context.miState != 1)
            break;
        context.miState = 2;
        [[fallthrough]];
    case 2:
        context.destruct();
        context.miState = 3;
        break;
    default:
        break;
    }
    return context.miState == 3;
}

void cScopedStatement::execPrepareRestart() {
    current(__LINE__).miState = 0;
    cStatementBase::execPrepareRestart();
}

void cScopedStatement::execReturn(cExpressionExecuter& executer) {
    cContextData& context = current(__LINE__);
    if (context.miState == 1 || context.miState == 2)
        context.destruct();
    context.miState = 3;
    cStatementBase::execReturn(executer);
}

void cScopedStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    if (mSpareContexts.empty()) {
        mContexts.push_back(std::make_unique<cContextData>(scope));
    } else {
        mContexts.push_back(std::move(mSpareContexts.back()));
        mSpareContexts.pop_back();
        mContexts.back()->reparent(&scope);
    }
    mpCurrent = mContexts.back().get();
    cStatementBase::pushRuntimeData(*mpCurrent, type);
}

void cScopedStatement::popRuntimeData() {
    // The statements' activations refer to the scope: end them first.
    std::unique_ptr<cContextData> ended;
    if (!mContexts.empty()) {
        ended = std::move(mContexts.back());
        mContexts.pop_back();
    }
    mpCurrent = mContexts.empty() ? nullptr : mContexts.back().get();
    cStatementBase::popRuntimeData();
    if (ended) {
        ended->recycle(nullptr);
        ended->miState = 0;
        mSpareContexts.push_back(std::move(ended));
    }
}

} // namespace ksl
