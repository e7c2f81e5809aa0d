// The library entries of the component library lcSerialNoSource.
#include "kov_core/kcs/moduleentries.h"
#include "mod_serialnumberprovider/ccomponent.h"

KOV_MODULE_COMPONENT(ksnp::cComponent)

KOV_MODULE_VERSIONS(0, 1, 2, 0)
