// Descriptor records of asynchronous-I/O works.
#include "kov_core/pi/cfdaiodata.h"

template class kstd::tVector<kpi::tFdInfo>;

namespace kpi {

cFDAIOData::cFDAIOData() { mFds.setNumElementsAhead(10); }

cFDAIOData::cFDAIOData(const cFDAIOData& other) = default;

cFDAIOData& cFDAIOData::operator=(const cFDAIOData& other) {
    if (this != &other) {
        kstd::tVector<tFdInfo> copy(other.mFds);
        cAbstractAIOData::operator=(other);
        mFds.swap(copy);
    }
    return *this;
}

cFDAIOData::~cFDAIOData() = default;

cFDAIOData* cFDAIOData::isFDAIOData() { return this; }

void cFDAIOData::addFd(int fd, unsigned int events) {
    tFdInfo info;
    info.fd = fd;
    info.events = events;
    mFds.append(info);
}

} // namespace kpi
