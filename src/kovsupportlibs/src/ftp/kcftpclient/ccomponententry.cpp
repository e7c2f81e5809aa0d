// The library entry points of KCFTPClient.
#include "ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
