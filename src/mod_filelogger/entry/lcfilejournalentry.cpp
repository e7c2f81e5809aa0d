// The library entries of the component library lcFileJournal.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kfilejournal::cComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
