// The library entries of the bridge client component library.
#include "kov_cc/kov_bridge/client/cclientmodule.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(cClientModule)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
