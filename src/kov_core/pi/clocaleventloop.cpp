// The nested-loop marker of work queues.
#include "kov_core/pi/clocaleventloop.h"

#include "kov_core/pi/csystem.h"
#include "kov_core/pi/cworkqueue.h"

namespace kpi {

cLocalEventLoop::cLocalEventLoop() : cLocalEventLoop(nullptr) {}

cLocalEventLoop::cLocalEventLoop(cWorkQueue* queue) : mQueue(queue ? queue : &system().workQueue) {
    ++mQueue->mLocalLoopCount;
}

cLocalEventLoop::~cLocalEventLoop() { --mQueue->mLocalLoopCount; }

void cLocalEventLoop::process() { mQueue->process(); }

} // namespace kpi
