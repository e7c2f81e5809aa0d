// Recursive POSIX mutex: error-checking comes with the recursive type, so misuse surfaces
// as a failed assertion.
#include "kov_core/pi/platform/dependend/native_posix/cposixmuteximpl.h"

#include "kov_core/std/cstdexceptions.h"

#include <cerrno>

namespace kpi {

namespace {
constexpr const char* cSource = "kov_core/pi/platform/dependend/native_posix/cposixmuteximpl";
}

cPosixMutexImpl::cPosixMutexImpl() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    const int rc = pthread_mutex_init(&mMutex, &attr);
    pthread_mutexattr_destroy(&attr);
    if (rc != 0)
        kstd::cSTDExceptions::throwAssertionFailed("recursive mutex initialised", cSource,
                                                   __LINE__);
}

cPosixMutexImpl::~cPosixMutexImpl() { pthread_mutex_destroy(&mMutex); }

void cPosixMutexImpl::lock() {
    if (pthread_mutex_lock(&mMutex) != 0) // EAGAIN: the recursion count is exhausted
        kstd::cSTDExceptions::throwAssertionFailed("recursion depth within the mutex limit",
                                                   cSource, __LINE__);
}

bool cPosixMutexImpl::tryLock() {
    const int rc = pthread_mutex_trylock(&mMutex);
    if (rc == EBUSY)
        return false;
    if (rc != 0)
        kstd::cSTDExceptions::throwAssertionFailed("recursion depth within the mutex limit",
                                                   cSource, __LINE__);
    return true;
}

void cPosixMutexImpl::unlock() {
    if (pthread_mutex_unlock(&mMutex) != 0) // EPERM
        kstd::cSTDExceptions::throwAssertionFailed("mutex held by the calling thread", cSource,
                                                   __LINE__);
}

} // namespace kpi
