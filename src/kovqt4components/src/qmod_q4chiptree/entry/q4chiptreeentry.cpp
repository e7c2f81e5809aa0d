// The library entries of the component library q4ChipTree.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kq4chiptree::cComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
