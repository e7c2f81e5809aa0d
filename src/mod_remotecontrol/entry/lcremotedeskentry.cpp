// The library entries of the component library lcRemoteDesk.
#include "kov_core/kcs/moduleentries.h"
#include "mod_remotecontrol/ccomponent.h"

KOV_MODULE_COMPONENT(krd::cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
