// The type names under which buffers cross reference frames and appear as node types.
#pragma once

#include "kov_core/sa/typename.h"

class cVMMPhysical;
class cVMMLogical;

namespace ksa {
KSA_TYPE_NAME("cVMMPhysical", cVMMPhysical);
KSA_TYPE_NAME("cVMMLogical", cVMMLogical);
} // namespace ksa
