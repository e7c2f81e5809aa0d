// The entries of the hex view plug-in.
#include "lib_q4hexedit/viewplugin/element/cqhexviewfactory.h"

KOV_VIEW_PLUGIN(cQHexViewFactory)
