// kpi::cAbstractRunnableImpl: the platform half of a thread object.
#pragma once

namespace kpi {

/// A platform thread that runs one function with one argument.
class cAbstractRunnableImpl {
public:
    virtual ~cAbstractRunnableImpl() = default;
    /// Starts a new thread for the function; an earlier thread of this object is waited for
    /// first.
    virtual void start() = 0;
    /// Waits without a time limit until the thread has ended; nothing when none runs.
    virtual void stop() = 0;

protected:
    cAbstractRunnableImpl() = default;
    cAbstractRunnableImpl(const cAbstractRunnableImpl&) = delete;
    cAbstractRunnableImpl& operator=(const cAbstractRunnableImpl&) = delete;
};

} // namespace kpi
