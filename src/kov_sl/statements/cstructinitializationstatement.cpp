// The initialisation statement of a struct value.
#include "kov_sl/statements/cstructinitializationstatement.h"

#include "kov_sl/core/cscope.h"
#include "kov_sl/functions/cabstractfunction.h"
#include "kov_sl/objects/cabstractobject.h"
#include "kov_sl/statements/cexpressionexecuter.h"
#include "kov_sl/types/cstructtype.h"

namespace ksl {

namespace {

using cRPNItem = cExpressionCompiler::cRPNItem;

/// Forgets the lookups that the run cached on self (a call of the constructor member, a
/// member named through this): the sequence belongs to self's type, and a handle of self
/// there would keep self alive for ever. The next run looks them up again.
void forgetSelf(cExpressionCompiler::tSequence& sequence, const cAbstractObject* self) {
    for (unsigned int i = 0; i < sequence.size(); ++i) {
        cRPNItem& item = sequence.rat(i);
        if (item.mpThis.get() != self)
            continue;
        if (item.miItemType == cRPNItem::itResolvedMember) {
            item.miItemType = cRPNItem::itVariable;
            item.mpOperand = kstd::tSharedObject<cAbstractObject>();
        } else if (item.miItemType == cRPNItem::itCallFrame) {
            item.mpFunction = kstd::tSharedObject<cAbstractFunction>();
        }
        item.mpThis = kstd::tSharedObject<cAbstractObject>();
    }
}

} // namespace

cStructInitializationStatement::cStructInitializationStatement(cTypeManager& typeMgr,
                                                               cStructType& structType)
    : cStatementBase(typeMgr, 0), mpStructType(&structType) {}

cStructInitializationStatement::~cStructInitializationStatement() = default;

void cStructInitializationStatement::execPrepareRestart() {
    miState = mbSkip || mbSkipAlways ? 2 : 0;
}

void cStructInitializationStatement::execReturn(cExpressionExecuter&) { miState = 3; }

bool cStructInitializationStatement::exec(cExpressionExecuter& executer) {
    cExpressionExecuter::cStatementLevel& level = executer.currentStatement();
    if (miState == 0) {
        level.startExpression(mpStructType->declarationSequence(), mpStructType->scope(), nullptr);
        miState = 1;
        return false;
    }
    if (miState == 1 && level.isExpressionFinished())
        miState = 2;
    if (miState == 2) {
        forgetSelf(mpStructType->declarationSequence(), level.thisObject().get());
        executer.handleSequencialConstructorReturn(); // sets state 3 through execReturn
    }
    return miState == 3;
}

void cStructInitializationStatement::pushRuntimeData(cScope& scope, cAbstractType*) {
    mpStructType->scope().reparent(&scope);
}

void cStructInitializationStatement::popRuntimeData() {
    if (mbStatic)
        mbSkip = true;
}

} // namespace ksl
