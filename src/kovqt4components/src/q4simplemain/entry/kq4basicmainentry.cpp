// The library entries of the component library KQ4BasicMain.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kq4simplemain::cComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
