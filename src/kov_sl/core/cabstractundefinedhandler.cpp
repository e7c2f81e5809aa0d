// The interface through which scopes create names on demand.
#include "kov_sl/core/cabstractundefinedhandler.h"

namespace ksl {

cAbstractUndefinedHandler::~cAbstractUndefinedHandler() = default;

} // namespace ksl
