// kpi::cPosixThreadImpl: a thread object on POSIX threads with a 1 MiB stack.
#pragma once

#include "kov_core/pi/cabstractrunnableimpl.h"

#include <pthread.h>

namespace kpi {

/// Runs fn(arg) on a new thread per start(). Owns the thread until stop() has joined it;
/// the destructor joins a thread that is still running.
class cPosixThreadImpl final : public cAbstractRunnableImpl {
public:
    using ThreadFunction = void (*)(void*);

    /// Stores the function and its argument; starts nothing.
    cPosixThreadImpl(ThreadFunction fn, void* arg);
    ~cPosixThreadImpl() override;

    /// Joins an earlier thread of this object, then starts fn(arg) on a new thread with a
    /// stack of 0x100000 bytes. Throws a kstd::cRuntimeException naming "startThread" and
    /// the system error when the thread cannot be created; the object is then not running.
    void start() override;
    /// Waits without a time limit until the thread has ended; nothing when none runs or
    /// when called on that thread itself.
    void stop() override;

private:
    /// The thread's entry: calls fn(arg) of the object given as self.
    static void* threadWork(void* self);

    ThreadFunction mFunction;
    void* mArgument;
    pthread_t mThread{};
    bool mRunning = false;
};

} // namespace kpi
