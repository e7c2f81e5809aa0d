// The entries of the 2D plot view plug-in library.
#include "kovqt4uicontrols/src/2dplot/element/cqkmv2dplotfactory.h"

KOV_VIEW_PLUGIN(cQKMV2dPlotFactory)
