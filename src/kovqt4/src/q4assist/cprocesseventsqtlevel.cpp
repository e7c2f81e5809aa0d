// One nesting level of the Qt events object: its timer, its descriptor watches and the slots
// through which Qt ends its wait.
#include "kovqt4/src/q4assist/cprocesseventsqtlevel.h"

#include "kov_core/pi/cabstractaiodata.h"
#include "kov_core/pi/cwork.h"
#include "kov_core/rmi/cconnectable.h"
#include "kov_core/rmi/tdirectlocalslotcall.h"
#include "kovqt4/src/q4assist/ckq4exceptionhandler.h"
#include "kovqt4/src/q4assist/cprocesseventsqt.h"

#include <QSocketNotifier>
#include <QTimer>
#include <climits>
#include <functional>
#include <unordered_map>

namespace {

/// What a watch watches; the work only as an address (the watch's handle says whether the
/// work still lives).
struct cWatchKey {
    const kpi::cWork* work;
    int fd;
    std::uint32_t activity;

    bool operator==(const cWatchKey&) const = default;
};

struct cWatchKeyHash {
    std::size_t operator()(const cWatchKey& k) const noexcept {
        return std::hash<const void*>()(k.work) ^
               (static_cast<std::size_t>(static_cast<unsigned int>(k.fd)) << 3 | k.activity);
    }
};

QSocketNotifier::Type notifierType(std::uint32_t activity) {
    switch (activity) {
    case kpi::cFDAIOData::Read:
        return QSocketNotifier::Read;
    case kpi::cFDAIOData::Write:
        return QSocketNotifier::Write;
    default:
        return QSocketNotifier::Exception;
    }
}

} // namespace

/// One notifier (owned) for one activity of one descriptor of one work (shared handle).
/// Listens to the work's changes: a work that stops or loses its data has its notifier
/// disabled at once; the next yield deletes the watch.
class cProcessEventsQtLevel::cWatchWorkPair : public krmi::cConnectable {
public:
    cWatchWorkPair(QSocketNotifier* n, const kstd::tSharedObject<kpi::cWork>& w,
                   std::uint32_t activity, std::uint64_t yieldNumber)
        : notifier(n), work(w), key{w.get(), static_cast<int>(n->socket()), activity},
          generation(yieldNumber) {}
    cWatchWorkPair(const cWatchWorkPair&) = delete;
    cWatchWorkPair& operator=(const cWatchWorkPair&) = delete;
    ~cWatchWorkPair() override {
        // The handle may be the work's last: its destructor must not reach this watch.
        if (kpi::cWork* const w = work.get())
            w->sigChanged.disconnect(*this);
        work = kstd::tSharedObject<kpi::cWork>();
        delete notifier;
    }

    piVoid sltWorkChanged(kpi::cWork*) {
        kpi::cWork* const w = work.get();
        if (!w || !w->hasAIOData() || !w->isStarted())
            notifier->setEnabled(false);
        return {};
    }

    QSocketNotifier* notifier;
    kstd::tSharedObject<kpi::cWork> work;
    cWatchKey key;
    /// The yield that last kept the watch.
    std::uint64_t generation;
};

class cProcessEventsQtLevel::cIndex
    : public std::unordered_map<cWatchKey, cProcessEventsQtLevel::cWatchWorkPair*, cWatchKeyHash> {
};

cProcessEventsQtLevel::cProcessEventsQtLevel(cProcessEventsQt& owner)
    : QObject(nullptr), mOwner(owner), mpTimer(new QTimer(this)), mpIndex(new cIndex) {
    // Works are due at whole milliseconds: a coarse timer would often fire before them.
    mpTimer->setTimerType(Qt::PreciseTimer);
    mpTimer->setSingleShot(true);
    connect(mpTimer, &QTimer::timeout, this, &cProcessEventsQtLevel::sltTimeout);
}

cProcessEventsQtLevel::~cProcessEventsQtLevel() {
    for (cWatchWorkPair* const w : mWatches)
        delete w;
    mWatches.clear();
    mpIndex.reset();
    mpTimer->stop();
    delete mpTimer;
}

void cProcessEventsQtLevel::restartTimer(unsigned int ms) {
    mpTimer->stop();
    mpTimer->setSingleShot(true);
    mpTimer->start(ms > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(ms));
    ++mTimerStarts;
}

void cProcessEventsQtLevel::yield(tJobList& works, unsigned int ms) {
    restartTimer(ms);
    ++mGeneration;
    kstd::tList<cWatchWorkPair*> previous;
    previous.swap(mWatches);
    try {
        using Node = tJobList::Node;
        for (Node* n = works.begin().node().node(); n->next(); n = n->next()) {
            const kstd::tSharedObject<kpi::cWork>& handle = n->asElementNode()->value();
            kpi::cWork* const work = handle.get();
            if (!work || work->type() != kpi::cWork::AsynchronousIO || !work->isStarted())
                continue;
            kpi::cAbstractAIOData* const data = work->hasAIOData();
            kpi::cFDAIOData* const fdData = data ? data->isFDAIOData() : nullptr;
            if (!fdData)
                continue;
            const kstd::tVector<kpi::tFdInfo>& fds = fdData->fds();
            for (unsigned int i = 0; i < fds.size(); ++i) {
                for (const std::uint32_t activity :
                     {kpi::cFDAIOData::Read, kpi::cFDAIOData::Write, kpi::cFDAIOData::Exception}) {
                    if (fds[i].events & activity)
                        watch(handle, fds[i].fd, activity);
                }
            }
        }
    } catch (...) {
        // The watches not seen yet stay, so that none is lost.
        mWatches.take(mWatches.end(), previous);
        mReporting = true;
        throw;
    }
    mReporting = true;
    for (cWatchWorkPair* const w : previous) {
        if (w->generation == mGeneration)
            continue;
        const auto it = mpIndex->find(w->key);
        if (it != mpIndex->end() && it->second == w)
            mpIndex->erase(it);
        delete w;
    }
}

void cProcessEventsQtLevel::watch(const kstd::tSharedObject<kpi::cWork>& work, int fd,
                                  std::uint32_t activity) {
    const cWatchKey key{work.get(), fd, activity};
    const auto it = mpIndex->find(key);
    if (it != mpIndex->end()) {
        cWatchWorkPair* const w = it->second;
        if (w->work.get() == work.get()) {
            // The same descriptor and activity listed twice: one notifier serves both.
            if (w->generation == mGeneration)
                return;
            w->generation = mGeneration;
            w->notifier->setEnabled(true);
            mWatches.insert(mWatches.end(), w);
            return;
        }
        // The watch of a work that ended at the same address: the sweep deletes it.
        mpIndex->erase(it);
    }
    auto notifier = std::make_unique<QSocketNotifier>(fd, notifierType(activity), this);
    QSocketNotifier* const n = notifier.get();
    // Between a time-out and the next yield a notifier that fires (a nested loop runs, the
    // descriptor stays active) is switched off, so that it does not fire again and again.
    switch (activity) {
    case kpi::cFDAIOData::Read:
        connect(n, &QSocketNotifier::activated, this, [this, n](QSocketDescriptor socket) {
            if (mReporting)
                sltFdReadActivity(static_cast<int>(socket));
            else
                n->setEnabled(false);
        });
        break;
    case kpi::cFDAIOData::Write:
        connect(n, &QSocketNotifier::activated, this, [this, n](QSocketDescriptor socket) {
            if (mReporting)
                sltFdWriteActivity(static_cast<int>(socket));
            else
                n->setEnabled(false);
        });
        break;
    default:
        connect(n, &QSocketNotifier::activated, this, [this, n](QSocketDescriptor socket) {
            if (mReporting)
                sltFdExActivity(static_cast<int>(socket));
            else
                n->setEnabled(false);
        });
        break;
    }
    auto w = std::make_unique<cWatchWorkPair>(n, work, activity, mGeneration);
    notifier.release();
    mpIndex->emplace(key, w.get());
    try {
        mWatches.insert(mWatches.end(), w.get());
    } catch (...) {
        mpIndex->erase(key);
        throw;
    }
    cWatchWorkPair& added = *w.release();
    work.get()->sigChanged.connect(krmi::slotCall(added, &cWatchWorkPair::sltWorkChanged), 1);
}

void cProcessEventsQtLevel::wakeUp() {
    if (mWakeUpPending)
        return;
    mWakeUpPending = true;
    restartTimer(0);
}

bool cProcessEventsQtLevel::processFDActivity(int fd, kpi::cFDAIOData::Type activity) {
    bool hit = false;
    for (cWatchWorkPair* const w : mWatches) {
        if (w->key.activity != activity || w->notifier->socket() != fd)
            continue;
        kpi::cWork* const work = w->work.get();
        if (!work)
            continue;
        if (kpi::cAbstractAIOData* const data = work->hasAIOData()) {
            data->setEvent(true);
            hit = true;
        }
    }
    return hit;
}

std::vector<cProcessEventsQtLevel::cWatchInfo> cProcessEventsQtLevel::watches() const {
    std::vector<cWatchInfo> result;
    for (const cWatchWorkPair* const w : mWatches)
        result.push_back(cWatchInfo{w->work.get(), static_cast<int>(w->notifier->socket()),
                                    w->key.activity, w->notifier->isEnabled()});
    return result;
}

void cProcessEventsQtLevel::sltTimeout() {
    mWakeUpPending = false;
    // No activity is reported until the next yield; the notifiers stay on (switching them
    // all off and on costs more than the pass), and one that fires meanwhile is switched off.
    mReporting = false;
    try {
        // The queue runs its pass inside; it normally yields again before returning.
        mOwner.sigFinished();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent("cProcessEventsQtLevel::sltTimeout");
    }
}

void cProcessEventsQtLevel::fdActivity(int fd, kpi::cFDAIOData::Type activity, const char* where) {
    if (!mReporting)
        return;
    try {
        if (processFDActivity(fd, activity))
            wakeUp();
    } catch (...) {
        cKQ4ExceptionHandler::handleCurrent(where);
    }
}

void cProcessEventsQtLevel::sltFdReadActivity(int fd) {
    fdActivity(fd, kpi::cFDAIOData::Read, "cProcessEventsQtLevel::sltFdReadActivity");
}

void cProcessEventsQtLevel::sltFdWriteActivity(int fd) {
    fdActivity(fd, kpi::cFDAIOData::Write, "cProcessEventsQtLevel::sltFdWriteActivity");
}

void cProcessEventsQtLevel::sltFdExActivity(int fd) {
    fdActivity(fd, kpi::cFDAIOData::Exception, "cProcessEventsQtLevel::sltFdExActivity");
}
