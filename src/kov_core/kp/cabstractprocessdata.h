// kp::cAbstractProcessData: the flags (running, finished, canceled) and the context of a
// process, kept apart from the process so that it can be handed from one process to the next.
#pragma once

#include "kov_core/kp/cabstractprocess.h"

namespace kp {

class cLocker;

/// The state one process works on. Borrows its lockers: the one given to the constructor
/// (kept, not used here) and the two context locks set with the context, the first of
/// which guards the flags when it is set. Copies and assignments copy every member, the
/// locker pointers included.
class cAbstractProcessData {
public:
    /// Context FreeContext without context locks, preferred context DefaultContext, no
    /// flag set. locker may be null.
    explicit cAbstractProcessData(cLocker* locker);
    cAbstractProcessData(const cAbstractProcessData& other);
    cAbstractProcessData& operator=(const cAbstractProcessData& other);
    virtual ~cAbstractProcessData();

    /// The kind of process that uses the data (FreeContext when none does).
    [[nodiscard]] cAbstractProcess::Context context() const noexcept { return mContext; }
    [[nodiscard]] cAbstractProcess::Context preferredContext() const noexcept {
        return mPreferredContext;
    }
    void setPreferredContext(cAbstractProcess::Context context) noexcept {
        mPreferredContext = context;
    }

    /// The flags, each read under the first context lock when there is one.
    [[nodiscard]] bool isRunning() const;
    [[nodiscard]] bool isFinished() const;
    [[nodiscard]] bool isCanceled() const;
    /// Under the first context lock: finished set, running cleared.
    void setFinished();
    /// Under the first context lock: canceled set.
    void cancel();
    /// Under the first context lock: running set, finished and canceled cleared. Writes
    /// three debug messages to the system's debug output on the way.
    virtual void restart();

private:
    friend class cAbstractProcess;
    friend class cAbstractPollable;

    /// Sets the context and both context locks (null: none).
    void setContext(cAbstractProcess::Context context, cLocker* flagLock,
                    cLocker* secondLock) noexcept;

    cLocker* mLocker;
    cLocker* mFlagLock = nullptr;
    cLocker* mSecondLock = nullptr;
    cAbstractProcess::Context mContext = cAbstractProcess::FreeContext;
    cAbstractProcess::Context mPreferredContext = cAbstractProcess::DefaultContext;
    bool mCanceled = false;
    bool mFinished = false;
    bool mRunning = false;
};

} // namespace kp
