// kpi::cLocalEventLoop: the marker of a nested (modal) loop on a work queue; while one is
// alive, works that change wake the queue's events object.
#pragma once

namespace kpi {

class cWorkQueue;

/// Raises the local loop count of its queue for its lifetime. Borrows the queue, which
/// must outlive it. Not copyable.
class cLocalEventLoop {
public:
    /// Marks the main queue of kpi::system().
    cLocalEventLoop();
    /// Marks queue, or the main queue of kpi::system() when queue is null.
    explicit cLocalEventLoop(cWorkQueue* queue);
    cLocalEventLoop(const cLocalEventLoop&) = delete;
    cLocalEventLoop& operator=(const cLocalEventLoop&) = delete;
    /// Lowers the queue's local loop count again.
    virtual ~cLocalEventLoop();

    /// One step of the marked queue (cWorkQueue::process()).
    void process();

private:
    cWorkQueue* mQueue;
};

} // namespace kpi
