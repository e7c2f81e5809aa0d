// The library entries of the component library scriptKit.
#include "kov_core/kcs/moduleentries.h"
#include "mod_lcscriptkit/ccomponent.h"

KOV_MODULE_COMPONENT(kscript::cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
