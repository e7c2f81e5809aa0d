// kpi::cPosixMutexImpl: the recursive lock on a POSIX recursive mutex.
#pragma once

#include "kov_core/pi/cabstractmuteximpl.h"

#include <pthread.h>

namespace kpi {

/// Owns one pthread mutex of type PTHREAD_MUTEX_RECURSIVE. Releasing a mutex that the
/// calling thread does not hold is reported as a failed assertion instead of undefined
/// behaviour.
class cPosixMutexImpl final : public cAbstractMutexImpl {
public:
    cPosixMutexImpl();
    ~cPosixMutexImpl() override;

    void lock() override;
    [[nodiscard]] bool tryLock() override;
    void unlock() override;

private:
    pthread_mutex_t mMutex;
};

} // namespace kpi
