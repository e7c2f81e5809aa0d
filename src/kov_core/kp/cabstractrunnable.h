// kp::cAbstractRunnable: a thread object whose work a subclass supplies by overriding run().
#pragma once

#include <cstdint>
#include <memory>

namespace kp {

/// A thread object: start() runs run() on a new platform thread, stop() asks it to end
/// and waits for it. Owns its state lock and its platform thread object. The state is
/// read and written under the lock, which is never held while run() runs or while
/// stop() waits.
///
/// run() is virtual: a subclass whose thread may still be running when it is destroyed
/// must call stop() in its own destructor, before its members go away.
class cAbstractRunnable {
public:
    enum State : std::int32_t {
        NotStarted = 0,
        StartRequested = 1,
        Running = 2,
        StopInProgress = 3,
        Finished = 4
    };

    /// State NotStarted, no thread.
    cAbstractRunnable();
    /// stop(), then releases the thread object and the lock.
    virtual ~cAbstractRunnable();
    cAbstractRunnable(const cAbstractRunnable&) = delete;
    cAbstractRunnable& operator=(const cAbstractRunnable&) = delete;

    /// Waits for an earlier thread of this object, sets StartRequested and runs run() on
    /// a new thread. A thread-creation failure passes out; the state stays StartRequested.
    void start();
    /// Sets StopInProgress unless the thread has already finished, then waits without a
    /// time limit until run() has returned. Afterwards the state is Finished when a thread
    /// was started, else StopInProgress.
    void stop();

    [[nodiscard]] State state() const;
    /// state() == Running.
    [[nodiscard]] bool isRunning() const;
    /// state() is StartRequested, Running or StopInProgress.
    [[nodiscard]] bool isActive() const;

protected:
    /// The work of the thread; the base does nothing. An exception that leaves it is
    /// written to the system's debug output and ends the thread normally (Finished).
    virtual void run();
    /// state() == StopInProgress; a run() that loops polls it and returns once it is true.
    [[nodiscard]] bool isStopInProgress() const;

private:
    struct cPrivate;
    /// The thread's entry: runs run() of the runnable given as self.
    static void threadEntry(void* self);
    void setState(State state);

    std::unique_ptr<cPrivate> mPrivate;
};

} // namespace kp
