// POSIX thread object: one joinable pthread per start, joined by stop.
#include "kov_core/pi/platform/dependend/native_posix/cposixthreadimpl.h"

#include "kov_core/std/coserrorexception.h"

#include <string>

namespace kpi {

namespace {

constexpr std::size_t cStackSize = 0x100000;

[[noreturn]] void throwStartThreadFailed(int code) {
    throw kstd::cOSErrorException("startThread", code, kucs::cString("Unable to create thread!"));
}

} // namespace

cPosixThreadImpl::cPosixThreadImpl(ThreadFunction fn, void* arg) : mFunction(fn), mArgument(arg) {}

cPosixThreadImpl::~cPosixThreadImpl() { stop(); }

void cPosixThreadImpl::start() {
    stop();
    pthread_attr_t attr;
    int rc = pthread_attr_init(&attr);
    if (rc == 0) {
        rc = pthread_attr_setstacksize(&attr, cStackSize);
        if (rc == 0)
            rc = pthread_create(&mThread, &attr, &cPosixThreadImpl::threadWork, this);
        pthread_attr_destroy(&attr);
    }
    if (rc != 0)
        throwStartThreadFailed(rc);
    mRunning = true;
}

void cPosixThreadImpl::stop() {
    // A thread cannot wait for itself; the next stop() from another thread joins it.
    if (!mRunning || pthread_equal(mThread, pthread_self()))
        return;
    pthread_join(mThread, nullptr);
    mThread = pthread_t{};
    mRunning = false;
}

void* cPosixThreadImpl::threadWork(void* self) {
    auto* thread = static_cast<cPosixThreadImpl*>(self);
    thread->mFunction(thread->mArgument);
    return nullptr;
}

} // namespace kpi
