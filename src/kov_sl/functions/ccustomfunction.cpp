// Functions with a statement body.
#include "kov_sl/functions/ccustomfunction.h"

namespace ksl {

cCustomFunction::cCustomFunction(cScope& declScope, cTypeManager& typeMgr,
                                 const kstd::cAsciiString& name)
    : cAbstractFunction(declScope, typeMgr, name) {}

cCustomFunction::~cCustomFunction() = default;

void cCustomFunction::constructComplexParameters(cExpressionExecuter&, cScope&) {}

} // namespace ksl
