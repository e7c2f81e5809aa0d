// kp::cAbstractProcess: a process object that works on a process-data object holding its
// flags and context; the data may be the process's own or handed over by the caller.
#pragma once

#include "kov_core/kp/cabstractrunnable.h"

#include <cstdint>
#include <memory>

namespace kp {

class cAbstractPollable;
class cAbstractProcessData;
/// The thread form of a process: a process that runs on a thread of its own returns itself
/// as that thread object from isRunnable().
using cAbstractRunnableMP = cAbstractRunnable;

/// A process on a process-data object. Owns the data it made itself (default constructor)
/// and borrows data handed to it, which must then outlive the process. On destruction the
/// data's context becomes FreeContext again, so another process may use it. A concrete
/// process supplies step(); the pollable and runnable forms tell themselves apart through
/// isPollable() and isRunnable().
class cAbstractProcess {
public:
    /// Which kind of process uses a process-data object.
    enum Context : std::int32_t {
        FreeContext = 0,     ///< no process uses the data
        PollableContext = 1, ///< a pollable process uses it
        DefaultContext = 2   ///< the preferred context of fresh data
    };

    /// Makes and owns fresh data (kp::cBasicProcessData) and uses it.
    cAbstractProcess();
    /// Uses data without owning it; data must outlive the process.
    explicit cAbstractProcess(cAbstractProcessData& data);
    cAbstractProcess& operator=(const cAbstractProcess&) = delete;
    /// Sets the data's context to FreeContext without locks, then frees the owned data.
    virtual ~cAbstractProcess();

    /// One step of the process's work.
    virtual void step() = 0;
    /// This process as a pollable process, or null.
    [[nodiscard]] virtual cAbstractPollable* isPollable() = 0;
    /// This process as a thread object, or null.
    [[nodiscard]] virtual cAbstractRunnableMP* isRunnable() = 0;
    /// Asks the process to break off its work; wait tells whether the caller waits for it.
    virtual void interrupt(bool wait) = 0;

    /// The running flag of the data.
    [[nodiscard]] bool isRunning() const;
    /// The finished flag of the data.
    [[nodiscard]] bool isFinished() const;

protected:
    /// Shares other's data without owning it: the copy borrows it even when other owns
    /// it, so other's data must outlive the copy.
    cAbstractProcess(const cAbstractProcess& other);

    /// The data in use.
    [[nodiscard]] cAbstractProcessData& processData() noexcept { return *mData; }

private:
    std::unique_ptr<cAbstractProcessData> mOwnedData;
    cAbstractProcessData* mData;
};

} // namespace kp
