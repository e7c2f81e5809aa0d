// kp::cAbstractPollable: the process that its caller drives by polling step().
#pragma once

#include "kov_core/kp/cabstractprocess.h"

namespace kp {

/// A process on caller-given data that it claims for itself (context PollableContext).
/// Borrows the data, which must outlive it. Copies share the data: destroying any of them
/// frees the data's context.
class cAbstractPollable : public cAbstractProcess {
public:
    /// Claims data: sets its context to PollableContext without locks. Data that another
    /// process uses (context not FreeContext) throws cBugException "Never use process data
    /// for more than one process!" and stays unchanged.
    explicit cAbstractPollable(cAbstractProcessData& data);
    cAbstractPollable(const cAbstractPollable& other);
    ~cAbstractPollable() override;

    /// This process.
    [[nodiscard]] cAbstractPollable* isPollable() override;
    /// Null: a pollable has no thread.
    [[nodiscard]] cAbstractRunnableMP* isRunnable() override;
    /// Nothing: a pollable only works while it is polled.
    void interrupt(bool wait) override;
};

} // namespace kp
