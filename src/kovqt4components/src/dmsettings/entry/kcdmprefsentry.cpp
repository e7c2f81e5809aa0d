// The library entries of the component library KCDMPrefs.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kdmsettings::cComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
