// The runnable's state machine and thread entry. An exception from run() is reported on the
// debug output rather than ending the process.
#include "kov_core/kp/cabstractrunnable.h"

#include "kov_core/kp/clocker.h"
#include "kov_core/pi/cabstractrunnableimpl.h"
#include "kov_core/pi/cdebugstderr.h"
#include "kov_core/pi/cplatform.h"
#include "kov_core/pi/csystem.h"
#include "kov_core/std/casciistring.h"
#include "kov_core/std/cstdexceptions.h"
#include "kov_core/std/tautoptr.h"

#include <exception>

namespace kp {

struct cAbstractRunnable::cPrivate {
    State state = NotStarted;
    cLocker lock;
    kstd::tAutoPtr<kpi::cAbstractRunnableImpl> thread;
};

namespace {

/// Writes one record about an exception that left run() to the system's debug output.
void reportEscapedException(const char* typeName, const char* text) {
    kpi::cAbstractOut& out = kpi::system().debugOut;
    cLocker::cLock lock(&out.mutex());
    out.debugMessage("kov_core/kp/cabstractrunnable", __LINE__)
        << "Exception left the thread's run(): " << typeName << ": " << text
        << kpi::cAbstractOut::endl
        << kpi::cAbstractOut::clearDebugMessage();
}

} // namespace

cAbstractRunnable::cAbstractRunnable() : mPrivate(std::make_unique<cPrivate>()) {}

cAbstractRunnable::~cAbstractRunnable() { stop(); }

void cAbstractRunnable::start() {
    if (mPrivate->thread) {
        mPrivate->thread->stop();
        mPrivate->thread.reset();
    }
    setState(StartRequested);
    mPrivate->thread = kpi::cPlatform::createThread(&cAbstractRunnable::threadEntry, this);
    mPrivate->thread->start();
}

void cAbstractRunnable::stop() {
    {
        cLocker::cLock lock(&mPrivate->lock);
        // A finished thread keeps Finished, so the state after stop() does not depend on
        // whether the thread ended before or after the request.
        if (mPrivate->state != Finished)
            mPrivate->state = StopInProgress;
    }
    if (mPrivate->thread)
        mPrivate->thread->stop();
}

cAbstractRunnable::State cAbstractRunnable::state() const {
    cLocker::cLock lock(&mPrivate->lock);
    return mPrivate->state;
}

bool cAbstractRunnable::isRunning() const { return state() == Running; }

bool cAbstractRunnable::isActive() const {
    const State s = state();
    return s == StartRequested || s == Running || s == StopInProgress;
}

bool cAbstractRunnable::isStopInProgress() const { return state() == StopInProgress; }

void cAbstractRunnable::run() {}

void cAbstractRunnable::setState(State state) {
    cLocker::cLock lock(&mPrivate->lock);
    mPrivate->state = state;
}

void cAbstractRunnable::threadEntry(void* self) {
    auto* runnable = static_cast<cAbstractRunnable*>(self);
    {
        cLocker::cLock lock(&runnable->mPrivate->lock);
        // A stop() that came before the thread got going must stay visible to run().
        if (runnable->mPrivate->state == StartRequested)
            runnable->mPrivate->state = Running;
    }
    try {
        runnable->run();
    } catch (const kstd::cAbstractException& e) {
        kstd::cAsciiString text;
        e.toMessage().untranslated(text);
        reportEscapedException(e.typeName().c_str(), text.c_str());
    } catch (const std::exception& e) {
        reportEscapedException("std::exception", e.what());
    } catch (...) {
        reportEscapedException("unknown", "an exception of unknown type");
    }
    runnable->setState(Finished);
}

} // namespace kp
