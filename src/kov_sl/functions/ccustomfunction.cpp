// Functions with a statement body.
#include "kov_sl/functions/ccustomfunction.h"

#include "kov_sl/objects/cabstractobject.h"

namespace ksl {

cCustomFunction::cCustomFunction(cScope& declScope, cTypeManager& typeMgr,
                                 const kstd::cAsciiString& name)
    : cAbstractFunction(declScope, typeMgr, name) {}

cCustomFunction::~cCustomFunction() = default;

void cCustomFunction::constructComplexParameters(cExpressionExecuter&, cScope&) {}

kstd::tSharedObject<cAbstractObject> cCustomFunction::copyReturned(const cAbstractObject& value) {
    return kstd::tSharedObject<cAbstractObject>(value.createCopy());
}

} // namespace ksl
