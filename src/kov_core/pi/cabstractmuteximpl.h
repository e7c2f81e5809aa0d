// kpi::cAbstractMutexImpl: the platform half of the framework's recursive lock.
#pragma once

namespace kpi {

/// A recursive mutex of the platform: the thread that holds it may take it again and must
/// release it as often as it took it.
class cAbstractMutexImpl {
public:
    virtual ~cAbstractMutexImpl() = default;
    /// Blocks until the calling thread holds the mutex.
    virtual void lock() = 0;
    /// Takes the mutex when that is possible without waiting; returns whether it did.
    [[nodiscard]] virtual bool tryLock() = 0;
    /// Releases one hold of the calling thread.
    virtual void unlock() = 0;

protected:
    cAbstractMutexImpl() = default;
    cAbstractMutexImpl(const cAbstractMutexImpl&) = delete;
    cAbstractMutexImpl& operator=(const cAbstractMutexImpl&) = delete;
};

} // namespace kpi
