// The library entries of the bridge server component library.
#include "kov_cc/kov_bridge/server/cservermodule.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(cServerModule)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
