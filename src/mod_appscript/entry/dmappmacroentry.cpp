// The library entries of the component library DMAppMacro.
#include "kov_core/kcs/moduleentries.h"
#include "mod_appscript/ccomponent.h"

KOV_MODULE_COMPONENT(kapp::cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
