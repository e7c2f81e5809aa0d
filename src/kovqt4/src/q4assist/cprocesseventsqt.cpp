// The Qt events object: one level object per nesting level of the work queue.
#include "kovqt4/src/q4assist/cprocesseventsqt.h"

#include "kovqt4/src/q4assist/cprocesseventsqtlevel.h"

#include <QCoreApplication>
#include <memory>

cProcessEventsQt::cProcessEventsQt() {
    mLevels.setGuardMode(kstd::tPtrVector<cProcessEventsQtLevel>::DeleteObject);
}

cProcessEventsQt::~cProcessEventsQt() = default;

bool cProcessEventsQt::supportsAIO() const { return true; }

bool cProcessEventsQt::isAsynchronous() const { return true; }

void cProcessEventsQt::yield(unsigned int level,
                             kstd::tList<kstd::tSharedObject<kpi::cWork>>& works, unsigned int ms) {
    while (level >= mLevels.size()) {
        auto added = std::make_unique<cProcessEventsQtLevel>(*this);
        mLevels.append(added.get());
        added.release();
    }
    // The vector deletes the deeper levels with their timers, watches and notifiers.
    while (mLevels.size() > level + 1)
        mLevels.remove(mLevels.size() - 1, kstd::tPtrVector<cProcessEventsQtLevel>::Notify);
    mLevels[level]->yield(works, ms);
}

void cProcessEventsQt::wakeUp() {
    if (mLevels.size() != 0)
        mLevels[mLevels.size() - 1]->wakeUp();
}

void cProcessEventsQt::poll() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
