// The library entries of the component library lcInfo.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kinfo::cComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
