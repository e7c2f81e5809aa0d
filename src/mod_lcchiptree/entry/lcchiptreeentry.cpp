// The library entries of the component library lcChipTree.
#include "kov_core/kcs/moduleentries.h"
#include "mod_lcchiptree/ccomponent.h"

KOV_MODULE_COMPONENT(kchiptree::cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
