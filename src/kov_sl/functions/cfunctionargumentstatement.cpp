// ksl::cFunctionArgumentStatement: the per-call argument scopes of a script function.
#include "kov_sl/functions/cfunctionargumentstatement.h"

#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_sl/core/cscope.h"

namespace ksl {

cFunctionArgumentStatement::cFunctionArgumentStatement(cTypeManager& typeMgr, unsigned int position,
                                                       kstd::tAutoPtr<cStatementBase> body)
    : cStatementBase(typeMgr, position) {
    addChild(std::move(body));
}

cFunctionArgumentStatement::~cFunctionArgumentStatement() = default;

kstd::cAsciiString cFunctionArgumentStatement::typeName() const {
    return "function argument statement";
}

void cFunctionArgumentStatement::pushRuntimeData(cScope& scope, cAbstractType* type) {
    kstd::tSharedObject<cScope> context;
    if (mSpareContexts.empty()) {
        context = kstd::tSharedObject<cScope>(new cScope("FunctionArgs", &scope, cScope::None));
    } else {
        context = std::move(mSpareContexts.back());
        mSpareContexts.pop_back();
        context->reparent(&scope);
    }
    mArgContexts.push_back(context);
    mpArgContext = context;
    cStatementBase::pushRuntimeData(*context, type);
}

void cFunctionArgumentStatement::popRuntimeData() {
    cStatementBase::popRuntimeData();
    kstd::tSharedObject<cScope> ended;
    if (!mArgContexts.empty()) {
        ended = std::move(mArgContexts.back());
        mArgContexts.pop_back();
    }
    mpArgContext = mArgContexts.empty() ? kstd::tSharedObject<cScope>() : mArgContexts.back();
    if (ended && ended.unique()) {
        ended->recycle(nullptr);
        mSpareContexts.push_back(std::move(ended));
    }
}

cScope& cFunctionArgumentStatement::scope() const {
    KSTD_ASSERT(mpArgContext.get() != 0, "kov_sl/functions/cfunctionargumentstatement");
    return *mpArgContext;
}

} // namespace ksl
