// The indentation guard of the system's debug output.
#include "kov_core/pi/cdebuglevel.h"

#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/csystem.h"

cDebugLevel::cDebugLevel() { kpi::system().debugOut << kpi::cAbstractOut::indent(); }

cDebugLevel::~cDebugLevel() { kpi::system().debugOut << kpi::cAbstractOut::unindent(); }
