// The pollable process: claiming its data, and the answers of a process without a thread.
#include "kov_core/kp/cabstractpollable.h"

#include "kov_core/kp/cabstractprocessdata.h"
#include "kov_core/kp/cprocessexceptions.h"

namespace kp {

namespace {

/// data, after checking that no process uses it; runs before the base takes the data, so
/// a failure leaves the data as it was.
cAbstractProcessData& unused(cAbstractProcessData& data) {
    if (data.context() != cAbstractProcess::FreeContext)
        cProcessExceptions::throwProcessDataInUse();
    return data;
}

} // namespace

cAbstractPollable::cAbstractPollable(cAbstractProcessData& data) : cAbstractProcess(unused(data)) {
    data.setContext(PollableContext, nullptr, nullptr);
}

cAbstractPollable::cAbstractPollable(const cAbstractPollable& other) = default;

cAbstractPollable::~cAbstractPollable() = default;

cAbstractPollable* cAbstractPollable::isPollable() { return this; }

cAbstractRunnableMP* cAbstractPollable::isRunnable() { return nullptr; }

void cAbstractPollable::interrupt(bool) {}

} // namespace kp
