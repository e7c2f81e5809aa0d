// The library entries of the component library KQ4KMVFormDesigner.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kq4formdesigner::cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
