// The library entries of the component library DMProbe.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kdmprobe::cComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
