// The POSIX events object: one poll() over the descriptors of the waiting I/O works.
#include "kov_core/pi/platform/dependend/native_posix/cposixprocessevents.h"

#include "kov_core/pi/cfdaiodata.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/pi/cworkexceptions.h"
#include "kov_core/std/ctime.h"

#include <cerrno>
#include <climits>

namespace kpi {

namespace {

short pollEvents(std::uint32_t events) {
    short result = 0;
    if (events & cFDAIOData::Read)
        result |= POLLIN;
    if (events & cFDAIOData::Write)
        result |= POLLOUT;
    if (events & cFDAIOData::Exception)
        result |= POLLPRI;
    return result;
}

} // namespace

cPosixProcessEvents::cPosixProcessEvents() = default;

cPosixProcessEvents::~cPosixProcessEvents() = default;

bool cPosixProcessEvents::supportsAIO() const { return true; }

bool cPosixProcessEvents::isAsynchronous() const { return false; }

void cPosixProcessEvents::yield(unsigned int, kstd::tList<kstd::tSharedObject<cWork>>& works,
                                unsigned int ms) {
    mPollFds.clear();
    mOwners.clear();
    using Node = kstd::tList<kstd::tSharedObject<cWork>>::Node;
    for (Node* n = works.begin().node().node(); n->next(); n = n->next()) {
        cWork* const w = n->asElementNode()->value().get();
        if (!w || !w->isStarted() || w->type() != cWork::AsynchronousIO)
            continue;
        cAbstractAIOData* const data = w->hasAIOData();
        cFDAIOData* const fdData = data ? data->isFDAIOData() : nullptr;
        if (!fdData)
            continue;
        const kstd::tVector<tFdInfo>& fds = fdData->fds();
        for (unsigned int i = 0; i < fds.size(); ++i) {
            mPollFds.push_back(pollfd{fds[i].fd, pollEvents(fds[i].events), 0});
            mOwners.push_back(data);
        }
    }

    const kstd::cTime started;
    int timeout = ms > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
    for (;;) {
        const int result = ::poll(mPollFds.data(), mPollFds.size(), timeout);
        if (result >= 0)
            break;
        if (errno != EINTR)
            cWorkExceptions::throwPollFailed(errno);
        const std::uint64_t elapsed = started.diff().toMSec();
        timeout = elapsed >= static_cast<std::uint64_t>(timeout)
                      ? 0
                      : timeout - static_cast<int>(elapsed);
    }
    for (std::size_t i = 0; i < mPollFds.size(); ++i) {
        if (mPollFds[i].revents != 0)
            mOwners[i]->setEvent(true);
    }
    sigFinished();
}

void cPosixProcessEvents::wakeUp() {}

} // namespace kpi
