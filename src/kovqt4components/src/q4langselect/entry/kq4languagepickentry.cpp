// The library entries of the component library KQ4LanguagePick.
#include "../ccomponent.h"
#include "kov_core/kcs/moduleentries.h"

KOV_MODULE_COMPONENT(kq4langselect::cComponent)

KOV_MODULE_VERSIONS(1, 0, 2, 0)
