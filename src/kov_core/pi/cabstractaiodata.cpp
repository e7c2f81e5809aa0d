// The asynchronous-I/O data base: event flag and the checked file-descriptor view.
#include "kov_core/pi/cabstractaiodata.h"

#include "kov_core/pi/cworkexceptions.h"

namespace kpi {

cAbstractAIOData::~cAbstractAIOData() = default;

cFDAIOData* cAbstractAIOData::isFDAIOData() { return nullptr; }

cFDAIOData& cAbstractAIOData::fdAIOData() {
    cFDAIOData* const fd = isFDAIOData();
    if (!fd)
        cWorkExceptions::throwNoFDAIOData();
    return *fd;
}

} // namespace kpi
