// The library entries of the telnet client component library.
#include "kov_core/kcs/moduleentries.h"
#include "telnet/kctelnetclient/ccomponent.h"

KOV_MODULE_COMPONENT(cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
